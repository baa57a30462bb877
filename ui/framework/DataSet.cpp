/*
 * Holds the rows of a query, or of a table kept only in memory, and caches edits until they are
 * written back. Open() creates rows that point into FQuery; Edit(), Insert() and Append() start
 * work on one row in FBuffer, which Post() stores in the row and Cancel() drops. Posted changes
 * wait in FLinhas and FExcluidas with a status. ApplyUpdates() sends them as SQL, after which
 * CommitUpdates() settles them in the cache; CancelUpdates() undoes them instead. A detail set
 * reopens when its master opens or moves.
 */
#include "ui/framework/DataSet.h"

#include "ui/framework/Formatos.h"

namespace reinf::ui {

namespace {
const QString TEXTO_FECHADO =
    QStringLiteral("Operação não permitida: o conjunto de dados está fechado.");
} // namespace

TQueryEditavel::TQueryEditavel(TDatabase *db, QObject *parent) : QObject(parent), FDb(db) {}

TQueryEditavel::~TQueryEditavel() {
    // Cut here because QObject drops connections only in its own destructor, after the members of
    // this class are gone.
    for (auto &c : FConexaoMaster)
        disconnect(c);
}

// Creates the query on first use. db is a reference, so the default database chosen here is also
// stored in FDb and later statements use the same one.
static TQuery &consulta(std::unique_ptr<TQuery> &q, TDatabase *&db) {
    if (!q) {
        if (!db)
            db = &bancoPadrao();
        q = std::make_unique<TQuery>(db);
    }
    return *q;
}

void TQueryEditavel::setSQL(const QString &sql) {
    // The fields and rows on hand belong to the previous SQL, so they go first.
    Close();
    FSql = sql;
    consulta(FQuery, FDb).setSQL(sql);
}

// Asking for the count or calling FindParam() does not create the query; Params() and
// ParamByName() do.
int TQueryEditavel::ParamCount() const {
    return FQuery ? FQuery->ParamCount() : 0;
}
TParam &TQueryEditavel::Params(int i) {
    return consulta(FQuery, FDb).Params(i);
}
TParam *TQueryEditavel::FindParam(const QString &nome) {
    return FQuery ? FQuery->FindParam(nome) : nullptr;
}
TParam &TQueryEditavel::ParamByName(const QString &nome) {
    return consulta(FQuery, FDb).ParamByName(nome);
}

void TQueryEditavel::Open() {
    if (Active())
        Close();
    disparar(BeforeOpen);
    TQuery &q = consulta(FQuery, FDb);
    // Parameters named like a master field take its current value, and the others keep what the
    // caller set. An active master without a current row gives null.
    if (FMaster && FMaster->Active())
        for (int i = 0; i < q.ParamCount(); ++i)
            if (TField *f = FMaster->FindField(q.Params(i).Name()))
                q.Params(i).setValue(FMaster->RecNo() >= 0 ? f->Value() : QVariant());
    q.Open();
    FMemoria = false;
    std::vector<std::unique_ptr<TField>> campos;
    const int n = q.FieldCount();
    for (int i = 0; i < n; ++i)
        campos.push_back(
            std::make_unique<TField>(this, i, q.Fields(i).FieldName(), q.Fields(i).DataType()));
    // keep the display settings of fields that were there before
    std::vector<TCampoInfo> infos(static_cast<size_t>(n));
    // Settings are matched by position, not by name. Surplus ones are dropped and added columns
    // get defaults.
    for (int i = 0; i < n && i < int(FInfos.size()); ++i)
        infos[size_t(i)] = FInfos[size_t(i)];
    FInfos = std::move(infos);
    definirCampos(std::move(campos));
    const int linhas = q.RecordCount();
    FLinhas.clear();
    FLinhas.resize(size_t(linhas));
    // A row starts as a bare index into the query; valorBase() reads its values on demand.
    for (int i = 0; i < linhas; ++i)
        FLinhas[size_t(i)].origem = i;
    FExcluidas.clear();
    // The state is complete before the first signal because receivers read it at once:
    // reabrirPorMaster() in a detail set checks Active() and then takes values from the current
    // row.
    FEstado = TDataSetState::dsBrowse;
    FRecNo = linhas > 0 ? 0 : -1;
    FBof = true;
    FEof = linhas == 0;
    emit aberto();
    emit estadoAlterado(FEstado);
    emit registroMovido(FRecNo);
    disparar(AfterOpen);
    disparar(AfterScroll);
}

void TQueryEditavel::abrirMemoria(const std::vector<std::pair<QString, TFieldType>> &campos) {
    if (Active())
        Close();
    FMemoria = true;
    FCamposMemoria = campos;
    std::vector<std::unique_ptr<TField>> fs;
    for (int i = 0; i < int(campos.size()); ++i)
        fs.push_back(
            std::make_unique<TField>(this, i, campos[size_t(i)].first, campos[size_t(i)].second));
    // Unlike Open(), this discards earlier display settings, so callers set Info() after opening,
    // as abrirTabelaCriterios() does.
    FInfos.assign(campos.size(), TCampoInfo{});
    definirCampos(std::move(fs));
    FLinhas.clear();
    FExcluidas.clear();
    FEstado = TDataSetState::dsBrowse;
    FRecNo = -1;
    FBof = FEof = true;
    emit aberto();
    emit estadoAlterado(FEstado);
    disparar(AfterOpen);
}

// Unposted edits and cached changes are discarded, not written; a caller that wants them must call
// ApplyUpdates() before. Closing a closed set does nothing.
void TQueryEditavel::Close() {
    if (!Active())
        return;
    disparar(BeforeClose);
    FEstado = TDataSetState::dsInactive;
    FLinhas.clear();
    FExcluidas.clear();
    FBuffer.clear();
    FRecNo = -1;
    FBof = FEof = true;
    limparCampos();
    if (FQuery)
        FQuery->Close();
    emit fechado();
    emit estadoAlterado(FEstado);
    disparar(AfterClose);
}

void TQueryEditavel::Refresh() {
    // Read before Open() resets it. The position is restored by row number, not by key, and if too
    // few rows come back the set stays where Open() left it. An in-memory table has no source to
    // read again.
    const int pos = FRecNo;
    if (FMemoria)
        return;
    Open();
    if (pos >= 0 && pos < RecordCount())
        mover(pos);
}

void TQueryEditavel::exigirAberto() const {
    if (!Active())
        throw Erro(TEXTO_FECHADO);
}

void TQueryEditavel::exigirEditavel() const {
    exigirAberto();
    if (!CanModify)
        throw Erro(QStringLiteral("Não é possível alterar um conjunto de dados somente leitura."));
}

void TQueryEditavel::mudarEstado(TDataSetState e) {
    if (FEstado == e)
        return;
    FEstado = e;
    emit estadoAlterado(e);
}

// The caller must have checked the range and posted any edit. While controls are disabled the
// signal is held back and EnableControls() sends one for the final position; AfterScroll is fired
// either way.
void TQueryEditavel::mover(int linha) {
    FRecNo = linha;
    FBof = FEof = false;
    if (FControlesDesligados == 0)
        emit registroMovido(linha);
    disparar(AfterScroll);
}

void TQueryEditavel::setRecNo(int r) {
    exigirAberto();
    if (r < 0 || r >= RecordCount())
        throw Erro(QStringLiteral("Registro %1 fora dos limites").arg(r + 1));
    // Staying on the same row neither posts a pending edit nor fires AfterScroll.
    if (r == FRecNo)
        return;
    CheckBrowseMode();
    mover(r);
}

void TQueryEditavel::EnableControls() {
    // Disabling nests: the signals go out only when the counter reaches zero, and a surplus call
    // does nothing.
    if (FControlesDesligados > 0 && --FControlesDesligados == 0) {
        emit dadosRecarregados();
        emit registroMovido(FRecNo);
    }
}

// ---------------------------------------------------------------- values

QVariant TQueryEditavel::valorBase(const Linha &l, int campo) const {
    // The base is the value as last read or committed. CommitUpdates() stores it in the row for
    // changed rows; otherwise it comes from the query, whose own cursor moves here although this
    // method is const.
    if (l.base)
        return (*l.base)[size_t(campo)];
    if (l.origem >= 0 && FQuery) {
        FQuery->setRecNo(l.origem);
        return FQuery->valorCampo(campo);
    }
    return {};
}

QVariant TQueryEditavel::valorAtual(const Linha &l, int campo) const {
    // Posted changes win over the base. The buffer of an unposted edit is not seen here, only in
    // valorLinha().
    if (l.atual)
        return (*l.atual)[size_t(campo)];
    return valorBase(l, campo);
}

std::vector<QVariant> TQueryEditavel::valoresAtuais(const Linha &l) const {
    std::vector<QVariant> v(static_cast<size_t>(FieldCount()));
    for (int i = 0; i < FieldCount(); ++i)
        v[size_t(i)] = valorAtual(l, i);
    return v;
}

QVariant TQueryEditavel::valorLinha(int linha, int campo) const {
    if (linha < 0 || linha >= RecordCount() || campo < 0 || campo >= FieldCount())
        return {};
    // The row being edited answers from its buffer, so Locate() and textoExibicao() see values not
    // yet posted.
    if (linha == FRecNo && (FEstado == TDataSetState::dsEdit || FEstado == TDataSetState::dsInsert))
        return FBuffer[size_t(campo)];
    return valorAtual(FLinhas[size_t(linha)], campo);
}

QVariant TQueryEditavel::valorCampo(int indice) const {
    return valorLinha(FRecNo, indice);
}

QVariant TQueryEditavel::valorAntigoCampo(int indice) const {
    if (FRecNo < 0 || indice < 0 || indice >= FieldCount())
        return {};
    // Skips both the buffer and posted changes, so it still gives the old value after a Post(),
    // until CommitUpdates() moves the base.
    return valorBase(FLinhas[size_t(FRecNo)], indice);
}

bool TQueryEditavel::blobModificado(int indice) const {
    // Post() and Cancel() leave the flags as they are, so they count only during an edit or
    // insertion.
    if (FEstado != TDataSetState::dsEdit && FEstado != TDataSetState::dsInsert)
        return false;
    return indice >= 0 && indice < int(FBlobAlterado.size()) && FBlobAlterado[size_t(indice)];
}

void TQueryEditavel::definirCampo(int indice, const QVariant &valor) {
    exigirEditavel();
    if (FEstado != TDataSetState::dsEdit && FEstado != TDataSetState::dsInsert)
        throw Erro(QStringLiteral("O registro não está em modo de edição ou inclusão"));
    TField &f = Fields(indice);
    TCampoInfo &info = Info(indice);
    QVariant v = valor;
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty() &&
        f.DataType() != TFieldType::ftString && f.DataType() != TFieldType::ftMemo)
        v = QVariant(); // an empty text is no number and no date
    // Validation comes before the buffer is written, so an exception from it keeps the old value.
    // OnChange comes last, when the new value can already be read through the field.
    if (info.OnValidate)
        info.OnValidate(f, v);
    FBuffer[size_t(indice)] = v;
    if (f.IsBlob())
        FBlobAlterado[size_t(indice)] = true;
    emit campoAlterado(indice);
    if (FControlesDesligados == 0)
        emit linhaAlterada(FRecNo);
    if (info.OnChange)
        info.OnChange(f);
}

TUpdateStatus TQueryEditavel::statusLinha(int linha) const {
    if (linha < 0 || linha >= RecordCount())
        return TUpdateStatus::usUnmodified;
    return FLinhas[size_t(linha)].status;
}

TCampoInfo &TQueryEditavel::Info(int campo) {
    return FInfos.at(size_t(campo));
}
const TCampoInfo &TQueryEditavel::Info(int campo) const {
    return FInfos.at(size_t(campo));
}
TCampoInfo &TQueryEditavel::Info(const QString &campo) {
    return Info(FieldByName(campo).Index());
}

QString TQueryEditavel::tituloCampo(int campo) const {
    const TCampoInfo &i = Info(campo);
    return i.DisplayLabel.isEmpty() ? Fields(campo).FieldName() : i.DisplayLabel;
}

QString TQueryEditavel::textoExibicao(int linha, int campo) const {
    const QVariant v = valorLinha(linha, campo);
    if (v.isNull() || !v.isValid())
        return {};
    const TCampoInfo &info = Info(campo);
    switch (Fields(campo).DataType()) {
    case TFieldType::ftInteger:
    case TFieldType::ftFloat:
        return formatarNumero(TDecimal::deVariant(v), info.DisplayFormat);
    case TFieldType::ftDate:
    case TFieldType::ftDateTime: {
        // A plain date becomes midnight of that day so that one formatter serves both types; a
        // date held as text is read as ISO.
        QDateTime d = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        if (v.typeId() == QMetaType::QString)
            d = QDateTime::fromString(v.toString(), Qt::ISODate);
        return formatarData(d, info.DisplayFormat);
    }
    case TFieldType::ftBoolean:
        return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case TFieldType::ftBlob:
        return QStringLiteral("(BLOB)");
    default: {
        const QString s = v.toString();
        if (!info.EditMask.isEmpty())
            return TMascara(info.EditMask).textoDoValor(s);
        return s;
    }
    }
}

// ---------------------------------------------------------------- editing

void TQueryEditavel::Edit() {
    exigirEditavel();
    if (FEstado == TDataSetState::dsEdit || FEstado == TDataSetState::dsInsert)
        return;
    // With no current row there is nothing to copy, so editing becomes an insertion.
    if (FRecNo < 0) {
        Insert();
        return;
    }
    disparar(BeforeEdit);
    // The edit works on a copy of the current values, which lets Cancel() drop it without touching
    // the row.
    FBuffer = valoresAtuais(FLinhas[size_t(FRecNo)]);
    FBlobAlterado.assign(size_t(FieldCount()), false);
    mudarEstado(TDataSetState::dsEdit);
    disparar(AfterEdit);
}

void TQueryEditavel::novaLinha(int posicao) {
    exigirEditavel();
    CheckBrowseMode();
    disparar(BeforeInsert);
    Linha l;
    l.status = TUpdateStatus::usInserted;
    l.atual = std::make_unique<std::vector<QVariant>>(size_t(FieldCount()));
    // The row enters the list before it is posted, so from here on Cancel() has to take it out
    // again.
    FLinhas.insert(FLinhas.begin() + posicao, std::move(l));
    FRecNo = posicao;
    FBof = FEof = false;
    FBuffer.assign(size_t(FieldCount()), QVariant());
    FBlobAlterado.assign(size_t(FieldCount()), false);
    FEstado = TDataSetState::dsInsert;
    emit linhaInserida(posicao);
    emit estadoAlterado(FEstado);
    emit registroMovido(posicao);
    // If OnNewRecord raises, the new row is removed and the caller gets the same exception, with
    // the set back in browse state.
    try {
        disparar(OnNewRecord);
    } catch (...) {
        Cancel();
        throw;
    }
    disparar(AfterInsert);
}

void TQueryEditavel::Insert() {
    novaLinha(FRecNo < 0 ? 0 : FRecNo);
}
void TQueryEditavel::Append() {
    exigirEditavel();
    // Posting here, before novaLinha() would do it, means RecordCount() is read after the handlers
    // of that post have run.
    CheckBrowseMode();
    novaLinha(RecordCount());
}

void TQueryEditavel::Post() {
    if (FEstado != TDataSetState::dsEdit && FEstado != TDataSetState::dsInsert)
        return;
    // Sent while the set is still in edit or insert state, so values that receivers write through
    // definirCampo() pass the checks below and are saved.
    emit atualizarRegistro();
    disparar(BeforePost);
    for (int i = 0; i < FieldCount(); ++i) {
        // A missing required value raises before the row is touched. Buffer and state remain, so
        // the record can be completed and posted again.
        const TCampoInfo &info = Info(i);
        if (info.Required && FBuffer[size_t(i)].isNull())
            throw Erro(QStringLiteral("O campo '%1' precisa ser informado.").arg(tituloCampo(i)));
    }
    Linha &l = FLinhas[size_t(FRecNo)];
    if (FEstado == TDataSetState::dsEdit) {
        bool mudou = false;
        const std::vector<QVariant> antes = valoresAtuais(l);
        // An edit that changes nothing leaves the status alone, and ApplyUpdates() sends no
        // command for it. A blob that was set counts as changed even if its value compares equal.
        for (size_t i = 0; i < antes.size(); ++i)
            if (antes[i] != FBuffer[i] || FBlobAlterado[i])
                mudou = true;
        if (mudou) {
            l.atual = std::make_unique<std::vector<QVariant>>(FBuffer);
            // An inserted row edited again stays usInserted: it still needs the insert command,
            // not the update.
            if (l.status == TUpdateStatus::usUnmodified)
                l.status = TUpdateStatus::usModified;
        }
    } else {
        l.atual = std::make_unique<std::vector<QVariant>>(FBuffer);
    }
    FBuffer.clear();
    mudarEstado(TDataSetState::dsBrowse);
    emit linhaAlterada(FRecNo);
    disparar(AfterPost);
}

void TQueryEditavel::Cancel() {
    if (FEstado != TDataSetState::dsEdit && FEstado != TDataSetState::dsInsert)
        return;
    disparar(BeforeCancel);
    const bool insercao = FEstado == TDataSetState::dsInsert;
    FBuffer.clear();
    FEstado = TDataSetState::dsBrowse;
    if (insercao) {
        const int r = FRecNo;
        FLinhas.erase(FLinhas.begin() + r);
        emit linhaRemovida(r);
        // The following row moves into the gap, or the new last row becomes current: cancelling a
        // row appended at index 3 leaves three rows and gives min(3, 2) = 2.
        FRecNo = FLinhas.empty() ? -1 : std::min(r, RecordCount() - 1);
        FEof = FRecNo < 0;
        emit registroMovido(FRecNo);
    } else {
        emit linhaAlterada(FRecNo);
    }
    emit estadoAlterado(FEstado);
    disparar(AfterCancel);
}

void TQueryEditavel::Delete() {
    exigirEditavel();
    if (FEstado == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (FRecNo < 0)
        throw Erro(QStringLiteral("Não há registro para excluir."));
    // The unposted edit is dropped first, so the delete starts from browse state and the buffer is
    // empty.
    if (FEstado == TDataSetState::dsEdit)
        Cancel();
    disparar(BeforeDelete);
    const int r = FRecNo;
    Linha l = std::move(FLinhas[size_t(r)]);
    FLinhas.erase(FLinhas.begin() + r);
    // A row inserted since the last commit leaves no trace. Others are kept, with their base
    // values for the delete command and their position for CancelUpdates().
    if (l.status != TUpdateStatus::usInserted) {
        l.status = TUpdateStatus::usDeleted;
        l.posicaoExcluida = r;
        FExcluidas.push_back(std::move(l));
    }
    emit linhaRemovida(r);
    FRecNo = FLinhas.empty() ? -1 : std::min(r, RecordCount() - 1);
    FEof = FRecNo < 0;
    emit registroMovido(FRecNo);
    disparar(AfterDelete);
    disparar(AfterScroll);
}

void TQueryEditavel::CheckBrowseMode() {
    if (FEstado == TDataSetState::dsEdit || FEstado == TDataSetState::dsInsert)
        Post();
}

bool TQueryEditavel::Locate(const QString &campo, const QVariant &valor) {
    exigirAberto();
    const int c = FieldByName(campo).Index();
    const QString procurado = valor.toString();
    for (int r = 0; r < RecordCount(); ++r) {
        const QVariant v = valorLinha(r, c);
        // Text is compared first, then decimals if both sides can be read as numbers, so two
        // spellings of one number can match. A null valor finds nulls and empty texts alike, since
        // both read as empty text.
        bool igual = v.toString() == procurado;
        if (!igual && !v.isNull() && !valor.isNull()) {
            TDecimal a, b;
            if (TDecimal::ler(v.toString(), a) && TDecimal::ler(procurado, b))
                igual = a == b;
        }
        if (igual) {
            // If the match is already the current row, a pending edit stays open and no move is
            // signalled.
            if (r != FRecNo) {
                CheckBrowseMode();
                mover(r);
            }
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- cached updates

bool TQueryEditavel::UpdatesPending() const {
    // Unposted edits do not count, as the status of an edited row changes only in Post();
    // ApplyUpdates() therefore posts before it asks.
    if (!FExcluidas.empty())
        return true;
    for (int r = 0; r < RecordCount(); ++r) {
        // the row being inserted is not in the cache until it is posted
        if (r == FRecNo && FEstado == TDataSetState::dsInsert)
            continue;
        if (FLinhas[size_t(r)].status != TUpdateStatus::usUnmodified)
            return true;
    }
    return false;
}

void TQueryEditavel::executarAtualizacao(const QString &sql, const Linha &l, bool exclusao) {
    TQuery q(FDb ? FDb : &bancoPadrao());
    q.setSQL(sql);
    for (int i = 0; i < q.ParamCount(); ++i) {
        TParam &p = q.Params(i);
        QString nome = p.Name();
        bool antigo = false;
        // With fields named ID, the parameter OLD_ID takes the base value and ID the current one,
        // so an update can find the row by its old key and write a new one. The prefix is
        // case-sensitive.
        if (nome.startsWith(QLatin1String("OLD_"))) {
            nome = nome.mid(4);
            antigo = true;
        }
        TField *f = FindField(nome);
        if (!f)
            throw Erro(
                QStringLiteral("Parâmetro '%1' sem campo correspondente no conjunto de dados")
                    .arg(p.Name()));
        // A delete uses base values throughout, because posted edits of that row were never
        // written and its key may differ from the stored one.
        p.setValue(antigo || exclusao ? valorBase(l, f->Index()) : valorAtual(l, f->Index()));
    }
    q.ExecSQL();
    // No affected row means the condition matched nothing, so it raises instead of losing the
    // change silently. Inserts are exempt from this test.
    if (l.status != TUpdateStatus::usInserted && q.RowsAffected() == 0)
        throw Erro(
            QStringLiteral("O registro não foi encontrado no banco de dados: ele foi alterado "
                           "ou excluído por outro usuário."));
}

void TQueryEditavel::ApplyUpdates() {
    exigirAberto();
    CheckBrowseMode();
    if (!UpdatesPending())
        return;
    if (FMemoria)
        return; // an in-memory table has nothing to write to
    if (!UpdateObject)
        throw Erro(
            QStringLiteral("Nenhum objeto de atualização definido para gravar as alterações."));
    auto exigir = [](const QString &sql, const char *qual) {
        if (sql.trimmed().isEmpty())
            throw Erro(QStringLiteral("O objeto de atualização não tem o comando de %1.")
                           .arg(QString::fromUtf8(qual)));
    };
    // Deletions go first, so a new or changed row can reuse a key they free. The statuses are not
    // touched and no transaction is opened here: after an exception the cache still lists the
    // changes, and the caller can roll back and try again.
    for (const Linha &l : FExcluidas) {
        exigir(UpdateObject->DeleteSQL, "exclusão");
        executarAtualizacao(UpdateObject->DeleteSQL, l, true);
    }
    for (const Linha &l : FLinhas) {
        if (l.status == TUpdateStatus::usModified) {
            exigir(UpdateObject->ModifySQL, "alteração");
            executarAtualizacao(UpdateObject->ModifySQL, l, false);
        } else if (l.status == TUpdateStatus::usInserted) {
            exigir(UpdateObject->InsertSQL, "inclusão");
            executarAtualizacao(UpdateObject->InsertSQL, l, false);
        }
    }
}

// Works on the cache only and sends nothing to the database. Posted values become the new base, so
// later OLD_ parameters and CancelUpdates() refer to them; call it once the changes from
// ApplyUpdates() are accepted.
void TQueryEditavel::CommitUpdates() {
    FExcluidas.clear();
    for (Linha &l : FLinhas) {
        if (l.status == TUpdateStatus::usUnmodified)
            continue;
        if (l.atual)
            l.base = std::move(l.atual);
        l.atual.reset();
        l.status = TUpdateStatus::usUnmodified;
    }
}

void TQueryEditavel::CancelUpdates() {
    if (!Active())
        return;
    // Ends an open edit first, which also takes an unposted new row out of the list before it is
    // rebuilt.
    Cancel();
    std::vector<Linha> novas;
    novas.reserve(FLinhas.size() + FExcluidas.size());
    for (Linha &l : FLinhas) {
        if (l.status == TUpdateStatus::usInserted)
            continue;
        // Dropping the posted values is enough, since reads then fall back to the base.
        if (l.status == TUpdateStatus::usModified) {
            l.atual.reset();
            l.status = TUpdateStatus::usUnmodified;
        }
        novas.push_back(std::move(l));
    }
    // deleted rows go back where they were, the last deletion first
    for (auto it = FExcluidas.rbegin(); it != FExcluidas.rend(); ++it) {
        Linha l = std::move(*it);
        // The recorded position may have counted inserted rows that are gone now, so it is limited
        // to the end of the list.
        const int pos = std::clamp(l.posicaoExcluida, 0, int(novas.size()));
        l.status = TUpdateStatus::usUnmodified;
        l.atual.reset();
        novas.insert(novas.begin() + pos, std::move(l));
    }
    FExcluidas.clear();
    FLinhas = std::move(novas);
    // The cursor keeps its row number within the new limits; it does not follow the row it was on.
    FRecNo = FLinhas.empty() ? -1 : std::clamp(FRecNo, 0, RecordCount() - 1);
    FEof = FRecNo < 0;
    emit dadosRecarregados();
    emit registroMovido(FRecNo);
}

// ---------------------------------------------------------------- master-detail

void TQueryEditavel::setMaster(TQueryEditavel *master) {
    // Without this the previous master would go on reopening the set. Nothing is opened here: the
    // set waits for the next signal of the new master.
    for (auto &c : FConexaoMaster)
        disconnect(c);
    FMaster = master;
    if (!master)
        return;
    FConexaoMaster[0] =
        connect(master, &TQueryEditavel::registroMovido, this, [this](int) { reabrirPorMaster(); });
    FConexaoMaster[1] = connect(master, &TQueryEditavel::fechado, this, [this] { Close(); });
    FConexaoMaster[2] =
        connect(master, &TQueryEditavel::aberto, this, [this] { reabrirPorMaster(); });
}

void TQueryEditavel::reabrirPorMaster() {
    // Open(), Insert() and others signal a move even while the master's controls are disabled, so
    // that case is tested here; EnableControls() signals again at the end.
    if (!FMaster || !FMaster->Active() || FMaster->ControlsDisabled())
        return;
    Open();
}

// ---------------------------------------------------------------- criteria table

void abrirTabelaCriterios(TQueryEditavel &tabela) {
    tabela.abrirMemoria({{QStringLiteral("CONECTOR"), TFieldType::ftString},
                         {QStringLiteral("CAMPO"), TFieldType::ftString},
                         {QStringLiteral("OPERADOR"), TFieldType::ftString},
                         {QStringLiteral("VALOR1"), TFieldType::ftString},
                         {QStringLiteral("VALOR2"), TFieldType::ftString}});
    // Widths in the order of the columns above.
    const int larguras[] = {2, 30, 15, 40, 40};
    for (int i = 0; i < 5; ++i)
        tabela.Info(i).DisplayWidth = larguras[i];
}

void copiarCriterios(TQueryEditavel &origem, TQueryEditavel &destino) {
    // This empties destino at once, so the two must be different tables. A closed origem leaves
    // destino open without rows.
    abrirTabelaCriterios(destino);
    if (!origem.Active())
        return;
    // Posts a row still being edited, so that it passes the checks in Post() before it is copied.
    origem.CheckBrowseMode();
    for (int r = 0; r < origem.RecordCount(); ++r) {
        destino.Append();
        // Columns are paired by position, and the shorter list sets the limit.
        for (int c = 0; c < origem.FieldCount() && c < destino.FieldCount(); ++c)
            destino.Fields(c).setValue(origem.valorLinha(r, c));
        destino.Post();
    }
    // Turns the appended rows into unmodified ones, so a fresh copy has no updates pending.
    // Appending left the cursor on the last row, hence the move to the first.
    destino.CommitUpdates();
    if (destino.RecordCount() > 0)
        destino.setRecNo(0);
}

} // namespace reinf::ui
