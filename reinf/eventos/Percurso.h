#pragma once
// Each event layout is written once, as a walk over its record (`corpo` functions
// of the layout files), and run by two walkers: TEscritor writes the XML, TLeitorIni
// fills the record from ini text. Both offer the same calls:
//
//   se(cond)                      a condition of the layout (the reader ignores it)
//   grupo(tag, f)                 a group always present
//   grupoSe(cond, tag, f)         a group written only when `cond`; read only when
//                                 its ini section exists
//   lista(tag, lista, max, d, f)  one group per item
//   texto/inteiro/decimal/decimal1/data/codigo(tag, campo, …)
//
// The ini sections: a group outside any repeated group has the section of its own
// name ("[ideEstab]"); an item of a repeated group the section of its name and
// number from 1 ("[nfs1]"), and any group inside it is named by the path from that
// item ("[nfs1/infoTpServ2]", "[idePgto1/infoPgto1/infoRRA/despProcJud]").

#include "reinf/eventos/Configuracao.h"
#include "reinf/eventos/Excecoes.h"
#include "reinf/eventos/GeradorXml.h"
#include "reinf/eventos/IniReinf.h"
#include "reinf/eventos/Lista.h"

#include <QDate>

namespace reinf {

struct TContextoLayout {
    TVersaoReinf versao = v1_03_00;
    TContribuinte tipoContribuinte = tcPessoaJuridica;
    TTipoAmbiente ambiente = taProducao;
};

class TEscritor {
public:
    static constexpr bool Escrita = true;
    TEscritor(TGeradorXml &g, TContextoLayout contexto) : FG(g), FC(contexto) {}

    TVersaoReinf versao() const { return FC.versao; }
    TContribuinte tipoContribuinte() const { return FC.tipoContribuinte; }
    TTipoAmbiente ambiente() const { return FC.ambiente; }
    TGeradorXml &gerador() { return FG; }

    bool se(bool c) const { return c; }
    template <typename F> void grupo(const char *tag, F &&f) {
        FG.abrir(tag);
        f();
        FG.fechar();
    }
    template <typename F> void grupoSe(bool c, const char *tag, F &&f) {
        if (c)
            grupo(tag, f);
    }
    template <typename T, typename F>
    void lista(const char *tag, TLista<T> &l, int maximo, const char *descricao, F &&f) {
        if (maximo > 0)
            FG.verificarOcorrencias(tag, l.Count(), maximo, descricao);
        for (T &item : l)
            grupo(tag, [&] { f(item); });
    }

    void texto(const char *tag, const QString &v, int min, int max, TOcorrencia oc,
               const char *d = nullptr) {
        FG.texto(tag, v, min, max, oc, d);
    }
    template <typename I>
    void inteiro(const char *tag, const I &v, int min, int max, TOcorrencia oc,
                 const char *d = nullptr) {
        FG.inteiro(tag, static_cast<qint64>(v), min, max, oc, d);
    }
    void decimal(const char *tag, const TValor &v, int min, int max, TOcorrencia oc,
                 const char *d = nullptr) {
        FG.decimal(tag, v, min, max, oc, d);
    }
    void decimal1(const char *tag, const double &v, int min, int max, TOcorrencia oc,
                  const char *d = nullptr) {
        FG.decimal1(tag, v, min, max, oc, d);
    }
    void data(const char *tag, const QDate &v, TOcorrencia oc, const char *d = nullptr) {
        FG.data(tag, v, oc, d);
    }
    template <typename E>
    void codigo(const char *tag, const E &v, int min, int max, TOcorrencia oc,
                const char *d = nullptr) {
        FG.codigo(tag, reinf::codigo(v), min, max, oc, d);
    }

private:
    TGeradorXml &FG;
    TContextoLayout FC;
};

class TLeitorIni {
public:
    static constexpr bool Escrita = false;
    explicit TLeitorIni(const TIniReinf &ini) : FIni(ini) {}

    TVersaoReinf versao() const { return v2_01_02; }
    TContribuinte tipoContribuinte() const { return tcPessoaJuridica; }
    TTipoAmbiente ambiente() const { return taProducao; }
    const TIniReinf &ini() const { return FIni; }
    const QString &secao() const { return FSecao; }

    bool se(bool) const { return true; }
    template <typename F> void grupo(const char *tag, F &&f) {
        const QString s = FSecao, p = FPrefixo;
        FSecao = FPrefixo + QLatin1String(tag);
        if (!FPrefixo.isEmpty())
            FPrefixo = FSecao + QLatin1Char('/');
        f();
        FSecao = s;
        FPrefixo = p;
    }
    template <typename F> void grupoSe(bool, const char *tag, F &&f) {
        if (FIni.temSecao(FPrefixo + QLatin1String(tag)))
            grupo(tag, f);
    }
    template <typename T, typename F>
    void lista(const char *tag, TLista<T> &l, int, const char *, F &&f) {
        const QString s = FSecao, p = FPrefixo;
        for (int i = 1;; ++i) {
            const QString secao = p + QLatin1String(tag) + QString::number(i);
            if (!FIni.temSecao(secao))
                break;
            T &item = l.New();
            FSecao = secao;
            FPrefixo = secao + QLatin1Char('/');
            f(item);
        }
        FSecao = s;
        FPrefixo = p;
    }

    void texto(const char *tag, QString &v, int, int, TOcorrencia oc, const char * = nullptr) {
        if (presente(tag, oc))
            v = FIni.valor(FSecao, QLatin1String(tag));
    }
    template <typename I>
    void inteiro(const char *tag, I &v, int, int, TOcorrencia oc, const char * = nullptr) {
        if (!presente(tag, oc))
            return;
        bool ok = false;
        const qlonglong n = valor(tag).toLongLong(&ok);
        if (!ok)
            invalido(tag, "um número inteiro");
        v = static_cast<I>(n);
    }
    void decimal(const char *tag, TValor &v, int, int, TOcorrencia oc, const char * = nullptr) {
        if (!presente(tag, oc))
            return;
        const auto d = TValor::deTexto(valor(tag));
        if (!d)
            invalido(tag, "um valor com até duas casas decimais");
        v = *d;
    }
    void decimal1(const char *tag, double &v, int, int, TOcorrencia oc, const char * = nullptr) {
        if (!presente(tag, oc))
            return;
        QString t = valor(tag);
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok)
            invalido(tag, "um número decimal");
        v = d;
    }
    void data(const char *tag, QDate &v, TOcorrencia oc, const char * = nullptr) {
        if (!presente(tag, oc))
            return;
        const QString t = valor(tag);
        if (t.isEmpty()) {
            v = QDate();
            return;
        }
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid())
            invalido(tag, "uma data AAAA-MM-DD");
        v = d;
    }
    template <typename E>
    void codigo(const char *tag, E &v, int, int, TOcorrencia oc, const char * = nullptr) {
        if (!presente(tag, oc))
            return;
        const auto e = deCodigo<E>(valor(tag));
        if (!e)
            invalido(tag, "um código da tabela do leiaute");
        v = *e;
    }

    bool tem(const char *tag) const { return FIni.tem(FSecao, QLatin1String(tag)); }
    // Whether the key is there; a mandatory one that is not is noted on the ini.
    bool presente(const char *tag, TOcorrencia oc) const {
        if (tem(tag))
            return true;
        if (oc == ocObrigatorio)
            FIni.registrarAusente(FSecao, QLatin1String(tag));
        return false;
    }
    QString valor(const char *tag) const { return FIni.valor(FSecao, QLatin1String(tag)); }
    [[noreturn]] void invalido(const char *tag, const char *esperado) const {
        throw EIniReinfException(
            QStringLiteral("Valor inválido em [%1] %2=%3: esperado %4.")
                .arg(FSecao, QLatin1String(tag), valor(tag), QString::fromUtf8(esperado)));
    }
    // Runs `f` with the section `secao` as the current one (the event's own section).
    template <typename F> void naSecao(const QString &secao, F &&f) {
        const QString s = FSecao;
        FSecao = secao;
        f();
        FSecao = s;
    }

private:
    const TIniReinf &FIni;
    QString FSecao;
    QString FPrefixo; // non-empty inside a repeated group
};

} // namespace reinf
