/*
 * Runs the generate, sign, validate, save and load steps over the event collections. One macro
 * lists the collections, and counting, clearing, visiting and creating records all expand it, so
 * they agree on the set and its order. The passes copy the contributor type from the settings and
 * then visit each record through paraCada. Loading goes the other way: it detects the kind of the
 * input, asks novo for a record in the matching collection and lets that record read its data.
 */
#include "reinf/eventos/EventosReinf.h"

#include "reinf/eventos/DonoEventos.h"
#include "reinf/eventos/IniReinf.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace reinf {

// Each collection keeps this same pointer without owning it and hands it to the records it
// creates, so the component must outlive the container.
TReinfEventos::TReinfEventos(TDonoEventos *c)
    : R1000(c), R1050(c), R1070(c), R2010(c), R2020(c), R2030(c), R2040(c), R2050(c), R2055(c),
      R2060(c), R2070(c), R2098(c), R2099(c), R3010(c), R4010(c), R4020(c), R4040(c), R4080(c),
      R4099(c), R9000(c) {}

// The order here is the order of every pass. A new collection must be added to this list too:
// without it the code still compiles, but Count, Clear, paraCada and novo pass over it.
#define REINF_TODAS(X)                                                                             \
    X(R1000)                                                                                       \
    X(R1050)                                                                                       \
    X(R1070)                                                                                       \
    X(R2010) X(R2020) X(R2030) X(R2040) X(R2050) X(R2055) X(R2060) X(R2070) X(R2098) X(R2099)      \
        X(R3010) X(R4010) X(R4020) X(R4040) X(R4080) X(R4099) X(R9000)

int TReinfEventos::Count() const {
    int n = 0;
#define X(c) n += c.Count();
    REINF_TODAS(X)
#undef X
    return n;
}

void TReinfEventos::Clear() {
#define X(c) c.Clear();
    REINF_TODAS(X)
#undef X
}

// The index restarts at 0 in each collection, so it identifies a record only together with its
// kind. An exception from f ends the whole pass, leaving later records unvisited.
void TReinfEventos::paraCada(const std::function<void(TReinfEvento &, int)> &f) const {
#define X(c)                                                                                       \
    for (int i = 0; i < c.Count(); ++i)                                                            \
        f(c.evento(i), i);
    REINF_TODAS(X)
#undef X
}

TReinfEvento *TReinfEventos::novo(TTipoEvento tipo) {
    switch (tipo) {
// te##c pastes the member name onto the enum prefix: R2010 becomes TTipoEvento::teR2010. Member
// names must therefore match the enum.
#define X(c)                                                                                       \
    case TTipoEvento::te##c:                                                                       \
        return &c.New().registro();
        REINF_TODAS(X)
#undef X
    default:
        return nullptr;
    }
}

TEventos::TEventos(TDonoEventos *componente) : ReinfEventos(componente), FComponente(componente) {}

void TEventos::Clear() {
    ReinfEventos.Clear();
    Gerados.clear();
}

// Called at the start of each pass so that a changed setting takes effect; a value set directly on
// ReinfEventos is overwritten.
void TEventos::copiarTipoContribuinte() {
    ReinfEventos.TipoContribuinte = FComponente->configuracoes().Geral.TipoContribuinte;
}

void TEventos::Gerar() {
    copiarTipoContribuinte();
    ReinfEventos.paraCada([](TReinfEvento &e, int) { e.GerarXML(); });
}

void TEventos::Assinar() {
    copiarTipoContribuinte();
    ReinfEventos.paraCada([](TReinfEvento &e, int) { e.Assinar(); });
}

void TEventos::Validar() {
    copiarTipoContribuinte();
    ReinfEventos.paraCada([](TReinfEvento &e, int) {
        if (e.TipoEvento() != TTipoEvento::teR2070)
            e.Validar();
    });
}

// Each pass finishes for all records before the next begins, so a failure while validating leaves
// every record already generated and signed.
void TEventos::GerarXMLs() {
    Gerar();
    Assinar();
    Validar();
}

void TEventos::SaveToFiles() {
    Gerados.clear();
    const auto &conf = FComponente->configuracoes();
    QString pasta = conf.Arquivos.PathSalvar;
    // A configured PathSalvar is used as it stands. Otherwise the folder is built from PathReinf,
    // the contributor and the day, such as PathReinf/IdContribuinte/20240315.
    if (pasta.isEmpty())
        pasta = QDir(conf.Arquivos.PathReinf)
                    .filePath(conf.Geral.IdContribuinte + QLatin1Char('/') +
                              QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    if (!QDir().mkpath(pasta))
        throw EComponenteReinfException(
            QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
    ReinfEventos.paraCada([&](TReinfEvento &e, int i) {
        // the characters of the identifier after its "ID": digits, and the letters of an
        // alphanumeric CNPJ root, so that two roots never share a file name
        QString caracteres;
        for (QChar c : e.Id.mid(e.Id.startsWith(QLatin1String("ID")) ? 2 : 0))
            if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
                caracteres.append(c);
        // The index keeps names apart when two records of one kind have the same identifier; the
        // kind separates equal indexes of different collections.
        const QString nome = caracteres + QLatin1Char('-') + TipoEventoToStr(e.TipoEvento()) +
                             QLatin1Char('-') + QString::number(i) + QStringLiteral(".xml");
        e.SaveToFile(QDir(pasta).filePath(nome));
        // Added after the file is saved, so if saving throws, the list names only files already
        // written.
        Gerados.append({e.Id, e.XML()});
    });
}

void TEventos::LoadFromString(const QString &texto) {
    static const QString fim = QStringLiteral("</Reinf>");
    qsizetype inicio = 0;
    while (true) {
        const qsizetype p = texto.indexOf(fim, inicio);
        if (p < 0)
            break;
        // Cuts from the end of the previous document through the closing tag, 8 characters long:
        // with the tag at 100, the first part is 0 to 107 and the search resumes at 108. Text
        // after the last closing tag is ignored.
        const QString parte = texto.mid(inicio, p + fim.size() - inicio).trimmed();
        inicio = p + fim.size();
        const auto tipo = tipoEventoDoXml(parte);
        // Unknown kinds and kinds without a collection both end in the exception below; documents
        // loaded before it stay in the container.
        TReinfEvento *e = tipo ? ReinfEventos.novo(*tipo) : nullptr;
        if (!e)
            throw EComponenteReinfException(
                QStringLiteral("O texto contém um documento sem evento EFD-Reinf conhecido."));
        e->setXML(parte);
    }
    // Saves the whole container, including records that were there before this call.
    if (FComponente->configuracoes().Geral.Salvar)
        SaveToFiles();
}

void TEventos::LoadFromFile(const QString &arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EComponenteReinfException(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                                            .arg(arquivo, f.errorString()));
    LoadFromString(QString::fromUtf8(f.readAll()));
}

TReinfEvento &TEventos::LoadFromIni(const QString &texto) {
    return LoadFromIni(TIniReinf::deTexto(texto));
}

// Kinds are tried in enum order and the first section found wins, so an ini with two event
// sections yields one record.
TReinfEvento &TEventos::LoadFromIni(const TIniReinf &ini) {
    for (int i = 0; i < QuantidadeTiposEvento; ++i) {
        const auto tipo = static_cast<TTipoEvento>(i);
        if (!ini.temSecao(QLatin1String(dadosTipoEvento(tipo).elemento)))
            continue;
        TReinfEvento *e = ReinfEventos.novo(tipo);
        if (!e)
            continue;
        // The record is already in its collection here, so an exception while reading leaves it
        // there partly filled.
        e->LerIni(ini);
        return *e;
    }
    throw EIniReinfException(QStringLiteral(
        "O ini não tem a seção de nenhum evento (por exemplo [evtServTom] para o R-2010)."));
}

} // namespace reinf
