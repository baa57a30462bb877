#pragma once
// The dataset every form stands on: the rows of a query (or of nothing, for
// in-memory tables) held in the client, edited in browse / edit / insert states
// and written back only when the cached updates are applied through an update
// object (insert, modify and delete statements; ":FIELD" is the new value,
// ":OLD_FIELD" the value read from the database).
//
// Reading stays on TQuery: the rows that were never edited are read straight
// from the query's result; an edited row keeps its own values beside it.

#include "host/Banco.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace reinf::ui {

// How a field is shown and edited.
struct TCampoInfo {
    QString DisplayLabel;  // grid title; the field name when empty
    QString DisplayFormat; // number or date format (see Formatos.h)
    QString EditMask;      // edit mask (see TMascara)
    int DisplayWidth = 0;  // characters; 0 = by kind
    bool Visible = true;
    bool ReadOnly = false;
    bool Required = false;
    // Runs before a value is stored; raise to refuse it.
    std::function<void(TField &, const QVariant &novo)> OnValidate;
    // Runs after a value was stored.
    std::function<void(TField &)> OnChange;
};

// The update object: the statements that write one cached change.
class TUpdateSQL {
public:
    QString InsertSQL;
    QString ModifySQL;
    QString DeleteSQL;
};

enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

class TQueryEditavel : public QObject, public TDataSet {
    Q_OBJECT
public:
    explicit TQueryEditavel(TDatabase *db = nullptr, QObject *parent = nullptr);
    ~TQueryEditavel() override;

    // --- statement
    TDatabase &Database() const { return *FDb; }
    void setSQL(const QString &sql);
    const QString &SQL() const { return FSql; }
    int ParamCount() const;
    TParam &Params(int i);
    TParam *FindParam(const QString &nome);
    TParam &ParamByName(const QString &nome);

    TUpdateSQL *UpdateObject = nullptr;
    // Whether the dataset may be edited at all (false: every edit call raises).
    bool CanModify = true;

    // --- opening
    // Runs the statement and takes its rows; the cached changes are forgotten.
    void Open();
    // Opens without a database: no rows, the given fields.
    void abrirMemoria(const std::vector<std::pair<QString, TFieldType>> &campos);
    void Close();
    // Re-runs the statement keeping the current record position when possible.
    void Refresh();
    bool EmMemoria() const { return FMemoria; }

    // --- TDataSet
    TDataSetState State() const override { return FEstado; }
    int RecordCount() const override { return int(FLinhas.size()); }
    int RecNo() const override { return FRecNo; }
    void setRecNo(int r) override;
    QVariant valorCampo(int indice) const override;
    QVariant valorAntigoCampo(int indice) const override;
    void definirCampo(int indice, const QVariant &valor) override;
    bool blobModificado(int indice) const override;

    // Values of any row without moving the cursor (the current row in edit or
    // insert state gives its edit buffer).
    QVariant valorLinha(int linha, int campo) const;
    // The value as the grids show it (display format, mask).
    QString textoExibicao(int linha, int campo) const;
    QString textoExibicao(const TField &campo) const {
        return textoExibicao(FRecNo, campo.Index());
    }
    TUpdateStatus statusLinha(int linha) const;
    TUpdateStatus UpdateStatus() const { return statusLinha(FRecNo); }

    TCampoInfo &Info(int campo);
    const TCampoInfo &Info(int campo) const;
    TCampoInfo &Info(const QString &campo);
    QString tituloCampo(int campo) const;

    // --- editing
    void Edit();
    void Insert(); // before the current row
    void Append(); // after the last row
    void Post();
    void Cancel();
    void Delete();
    // Posts when in edit or insert state.
    void CheckBrowseMode();
    bool Locate(const QString &campo, const QVariant &valor);

    // --- cached updates
    bool UpdatesPending() const;
    // Writes every cached change through the update object, in the order
    // deletions, then the rows from the first to the last. Raises on the first
    // failure; the cache is left as it was (call CommitUpdates after a commit).
    void ApplyUpdates();
    // The applied changes become the rows' own values.
    void CommitUpdates();
    // Discards every cached change.
    void CancelUpdates();

    // --- master-detail: the parameters named like fields of the master take the
    // master's current values, and the dataset re-opens when the master moves.
    void setMaster(TQueryEditavel *master);
    TQueryEditavel *Master() const { return FMaster; }

    // Events, Delphi style: raising from a Before* event cancels the operation.
    using Evento = std::function<void(TQueryEditavel &)>;
    Evento BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Evento BeforeInsert, OnNewRecord, AfterInsert;
    Evento BeforeEdit, AfterEdit;
    Evento BeforePost, AfterPost;
    Evento BeforeCancel, AfterCancel;
    Evento BeforeDelete, AfterDelete;
    Evento AfterScroll;

    // Grids and editors stop following the dataset while a loop walks it.
    void DisableControls() { ++FControlesDesligados; }
    void EnableControls();
    bool ControlsDisabled() const { return FControlesDesligados > 0; }

signals:
    void aberto();
    void fechado();
    void dadosRecarregados();
    void linhaInserida(int linha);
    void linhaRemovida(int linha);
    void linhaAlterada(int linha);
    void registroMovido(int linha);
    void estadoAlterado(reinf::TDataSetState estado);
    void campoAlterado(int campo);
    // Editors write what they hold into the fields (before a post).
    void atualizarRegistro();

private:
    struct Linha {
        int origem = -1;                              // row of the query's result, -1 for a new row
        std::unique_ptr<std::vector<QVariant>> base;  // committed values (after an apply)
        std::unique_ptr<std::vector<QVariant>> atual; // cached values
        TUpdateStatus status = TUpdateStatus::usUnmodified;
        int posicaoExcluida = -1;
    };
    QVariant valorBase(const Linha &l, int campo) const;
    QVariant valorAtual(const Linha &l, int campo) const;
    std::vector<QVariant> valoresAtuais(const Linha &l) const;
    void exigirAberto() const;
    void exigirEditavel() const;
    void mudarEstado(TDataSetState e);
    void mover(int linha);
    void novaLinha(int posicao);
    void executarAtualizacao(const QString &sql, const Linha &l, bool exclusao);
    void reabrirPorMaster();
    void disparar(const Evento &e) {
        if (e)
            e(*this);
    }

    TDatabase *FDb;
    std::unique_ptr<TQuery> FQuery;
    QString FSql;
    bool FMemoria = false;
    TDataSetState FEstado = TDataSetState::dsInactive;
    std::vector<Linha> FLinhas;
    std::vector<Linha> FExcluidas;
    std::vector<TCampoInfo> FInfos;
    std::vector<QVariant> FBuffer;
    std::vector<bool> FBlobAlterado;
    int FRecNo = -1;
    TQueryEditavel *FMaster = nullptr;
    QMetaObject::Connection FConexaoMaster[3];
    int FControlesDesligados = 0;
    std::vector<std::pair<QString, TFieldType>> FCamposMemoria;
};

// The criteria table of the filter dialog: CONECTOR (2), CAMPO (30), OPERADOR (15),
// VALOR1 (40), VALOR2 (40), all text, empty.
void abrirTabelaCriterios(TQueryEditavel &tabela);
// Close and reopen the target, then append one row per source row copying the
// fields by position.
void copiarCriterios(TQueryEditavel &origem, TQueryEditavel &destino);

} // namespace reinf::ui
