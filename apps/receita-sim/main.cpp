// receita-sim: the simulator of the Receita's EFD-Reinf service on loopback
// HTTPS. Prints "porta=<n>" once it answers.
//
//   receita-sim --certificado servidor.pem --chave servidor.key --ca ca.pem
//               --schemas schemas/reinf [--controle arquivo] [--estado arquivo]
//               [--porta n]
//   receita-sim --estado arquivo --aceitos
//       one line per event the service accepted, in the order received:
//       contributor, kind, event id and receipt, separated by tabs

#include "apps/receita-sim/EstadoServico.h"
#include "apps/receita-sim/SimuladorReceita.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {
receita_sim::TServidorSimulador *Servidor = nullptr;
void parar(int) {
    if (Servidor)
        Servidor->parar();
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto valor = [&](const char *nome, const QString &padrao = {}) {
        const qsizetype i = args.indexOf(QString::fromLatin1(nome));
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : padrao;
    };
    receita_sim::TConfiguracaoSimulador conf;
    conf.ArquivoEstado = valor("--estado");
    if (args.contains(QStringLiteral("--aceitos"))) {
        if (conf.ArquivoEstado.isEmpty()) {
            std::fprintf(stderr, "uso: receita-sim --estado arquivo --aceitos\n");
            return 2;
        }
        if (!QFile::exists(conf.ArquivoEstado))
            return 0; // nothing received yet
        try {
            receita_sim::TEstadoServico estado(conf.ArquivoEstado);
            for (const auto &a : estado.todosAceitos())
                std::printf("%s\t%s\t%s\t%s\n", qPrintable(a.contribuinte), qPrintable(a.tipo),
                            qPrintable(a.id), qPrintable(a.recibo));
        } catch (const receita_sim::EEstadoServico &e) {
            std::fprintf(stderr, "receita-sim: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    conf.ArquivoCA = valor("--ca");
    conf.PastaSchemas = valor("--schemas");
    conf.ArquivoControle = valor("--controle");
    const QString cert = valor("--certificado"), chave = valor("--chave");
    if (cert.isEmpty() || chave.isEmpty() || conf.ArquivoCA.isEmpty() ||
        conf.PastaSchemas.isEmpty()) {
        std::fprintf(stderr, "uso: receita-sim --certificado servidor.pem --chave servidor.key "
                             "--ca ca.pem --schemas pasta [--controle arquivo] [--estado arquivo] "
                             "[--porta n]\n");
        return 2;
    }
    std::unique_ptr<receita_sim::TServidorSimulador> servidor;
    try {
        servidor = std::make_unique<receita_sim::TServidorSimulador>(conf, cert, chave);
    } catch (const receita_sim::EEstadoServico &e) {
        // A state file that is not one of the simulator's (or cannot be opened).
        std::fprintf(stderr, "receita-sim: %s\n", e.what());
        return 1;
    }
    Servidor = servidor.get();
    std::signal(SIGTERM, parar);
    std::signal(SIGINT, parar);
    const int rc = servidor->executar(valor("--porta", "0").toInt(), [](int porta) {
        std::printf("porta=%d\n", porta);
        std::fflush(stdout);
    });
    if (rc != 0) {
        std::fprintf(stderr, "receita-sim: não foi possível iniciar o servidor HTTPS\n");
        return 1;
    }
    return 0;
}
