#pragma once
// The container of event records: one collection per writable kind, and the passes
// over all of them (generate, sign, validate), in the fixed order R1000, R1050,
// R1070, R2010, R2020, R2030, R2040, R2050, R2055, R2060, R2070, R2098, R2099,
// R3010, R4010, R4020, R4040, R4080, R4099, R9000.

#include "reinf/eventos/EventoExclusao.h"
#include "reinf/eventos/Eventos2000.h"
#include "reinf/eventos/Eventos4000.h"
#include "reinf/eventos/EventosTabela.h"

#include <QList>
#include <QPair>
#include <functional>

namespace reinf {

// An item of a collection: the kind and the one record it owns.
template <typename TRegistro, TTipoEvento Tipo> class TReinfCollectionItem {
public:
    explicit TReinfCollectionItem(TDonoEventos *componente)
        : FRegistro(std::make_unique<TRegistro>(componente)) {}
    TTipoEvento TipoEvento = Tipo;
    TRegistro &registro() const { return *FRegistro; }

private:
    std::unique_ptr<TRegistro> FRegistro;
};

#define REINF_ITEM(Num, Registro, Campo)                                                           \
    class TR##Num##CollectionItem : public TReinfCollectionItem<Registro, TTipoEvento::teR##Num> { \
    public:                                                                                        \
        using TReinfCollectionItem::TReinfCollectionItem;                                          \
        Registro &Campo() const { return registro(); }                                             \
    };

REINF_ITEM(1000, TevtInfoContri, evtInfoContri)
REINF_ITEM(1050, TevtTabLig, evtTabLig)
REINF_ITEM(1070, TevtTabProcesso, evtTabProcesso)
REINF_ITEM(2010, TevtServTom, evtServTom)
REINF_ITEM(2020, TevtServPrest, evtServPrest)
REINF_ITEM(2030, TevtAssocDespRec, evtAssocDespRec)
REINF_ITEM(2040, TevtAssocDespRep, evtAssocDespRep)
REINF_ITEM(2050, TevtComProd, evtComProd)
REINF_ITEM(2055, TevtAqProd, evtAqProd)
REINF_ITEM(2060, TevtCPRB, evtCPRB)
REINF_ITEM(2070, TevtPgtosDivs, evtPgtosDivs)
REINF_ITEM(2098, TevtReabreEvPer, evtReabreEvPer)
REINF_ITEM(2099, TevtFechaEvPer, evtFechaEvPer)
REINF_ITEM(3010, TevtEspDesportivo, evtEspDesportivo)
REINF_ITEM(4010, TevtRetPF, evtRetPF)
REINF_ITEM(4020, TevtRetPJ, evtRetPJ)
REINF_ITEM(4040, TevtBenefNId, evtBenefNId)
REINF_ITEM(4080, TevtRetRec, evtRetRec)
REINF_ITEM(4099, TevtFech, evtFech)
REINF_ITEM(9000, TevtExclusao, evtExclusao)
#undef REINF_ITEM

// Owning list of items that knows the component.
template <typename TItem> class TReinfCollection {
public:
    explicit TReinfCollection(TDonoEventos *componente) : FComponente(componente) {}
    TItem &New() { return FItens.New(FComponente); }
    TItem &Add() { return New(); }
    TItem &Items(int i) const { return const_cast<TLista<TItem> &>(FItens).Items(i); }
    TItem &operator[](int i) const { return Items(i); }
    int Count() const { return FItens.Count(); }
    void Clear() { FItens.Clear(); }
    TReinfEvento &evento(int i) const { return Items(i).registro(); }

private:
    TDonoEventos *FComponente;
    TLista<TItem> FItens;
};

using TR1000Collection = TReinfCollection<TR1000CollectionItem>;
using TR1050Collection = TReinfCollection<TR1050CollectionItem>;
using TR1070Collection = TReinfCollection<TR1070CollectionItem>;
using TR2010Collection = TReinfCollection<TR2010CollectionItem>;
using TR2020Collection = TReinfCollection<TR2020CollectionItem>;
using TR2030Collection = TReinfCollection<TR2030CollectionItem>;
using TR2040Collection = TReinfCollection<TR2040CollectionItem>;
using TR2050Collection = TReinfCollection<TR2050CollectionItem>;
using TR2055Collection = TReinfCollection<TR2055CollectionItem>;
using TR2060Collection = TReinfCollection<TR2060CollectionItem>;
using TR2070Collection = TReinfCollection<TR2070CollectionItem>;
using TR2098Collection = TReinfCollection<TR2098CollectionItem>;
using TR2099Collection = TReinfCollection<TR2099CollectionItem>;
using TR3010Collection = TReinfCollection<TR3010CollectionItem>;
using TR4010Collection = TReinfCollection<TR4010CollectionItem>;
using TR4020Collection = TReinfCollection<TR4020CollectionItem>;
using TR4040Collection = TReinfCollection<TR4040CollectionItem>;
using TR4080Collection = TReinfCollection<TR4080CollectionItem>;
using TR4099Collection = TReinfCollection<TR4099CollectionItem>;
using TR9000Collection = TReinfCollection<TR9000CollectionItem>;

class TReinfEventos {
public:
    explicit TReinfEventos(TDonoEventos *componente);

    TR1000Collection R1000;
    TR1050Collection R1050;
    TR1070Collection R1070;
    TR2010Collection R2010;
    TR2020Collection R2020;
    TR2030Collection R2030;
    TR2040Collection R2040;
    TR2050Collection R2050;
    TR2055Collection R2055;
    TR2060Collection R2060;
    TR2070Collection R2070;
    TR2098Collection R2098;
    TR2099Collection R2099;
    TR3010Collection R3010;
    TR4010Collection R4010;
    TR4020Collection R4020;
    TR4040Collection R4040;
    TR4080Collection R4080;
    TR4099Collection R4099;
    TR9000Collection R9000;

    TContribuinte TipoContribuinte = tcPessoaJuridica;

    int Count() const;
    void Clear();
    // Calls `f(record, index in its collection)` for every record in pass order.
    void paraCada(const std::function<void(TReinfEvento &, int)> &f) const;
    // A new record of `tipo` appended to its collection (nullptr for a kind that
    // has no collection, such as the returns).
    TReinfEvento *novo(TTipoEvento tipo);
};

class TEventos {
public:
    explicit TEventos(TDonoEventos *componente);

    TReinfEventos ReinfEventos;
    // (identifier, XML) of every file written by SaveToFiles.
    QList<QPair<QString, QString>> Gerados;

    int Count() const { return ReinfEventos.Count(); }
    void Clear();

    void Gerar();     // GerarXML of every record
    void Assinar();   // the signing step of every record
    void Validar();   // every record except R-2070; stops at the first failure
    void GerarXMLs(); // the three passes in this order
    void SaveToFiles();

    // Loading (the library itself does not use it): each "<Reinf …</Reinf>" part
    // becomes a record of its kind, assigned to XML (and so signed and validated).
    void LoadFromString(const QString &texto);
    void LoadFromFile(const QString &arquivo);
    // One event from ini text: the kind comes from the section named after the
    // event element ("[evtServTom]"). Returns the new record.
    TReinfEvento &LoadFromIni(const QString &texto);
    // The same from ini text already read: the ini then tells what was not read.
    TReinfEvento &LoadFromIni(const TIniReinf &ini);

private:
    void copiarTipoContribuinte();
    TDonoEventos *FComponente;
};

} // namespace reinf
