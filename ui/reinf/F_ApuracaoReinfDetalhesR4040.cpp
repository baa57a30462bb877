/*
 * Edits one payment row through controls bound to columns of the list that the caller passes in.
 * The base class brings the shared fields and the grid, and the constructor adds the net value,
 * the description and the accounting date in further grid rows. Leaving the net value fills the IR
 * base through brutoDoLiquido. The checks before a post are static: they read the row itself and
 * use the global pointer just to find a field to focus, so they need no open screen.
 */
#include "ui/reinf/F_ApuracaoReinfDetalhesR4040.h"

#include "ui/framework/Formatos.h"

namespace reinf::ui {

// A QPointer turns null by itself when the screen is destroyed, so the checks never see a dangling
// address. The constructor sets it, so the screen built last is the one it names.
QPointer<TF_ApuracaoReinfDetalhesR4040> F_ApuracaoReinfDetalhesR4040;

// Works in whole cents to keep binary fractions out of the result. The sign is taken off first and
// put back last, so negative amounts round by the same rule as positive ones.
QString brutoDoLiquido(const QString &pValorLiquido) {
    TDecimal d;
    if (!TDecimal::ler(pValorLiquido, d))
        return {};
    QString t = d.texto(2); // "650.00", "-1.50"
    const bool negativo = t.startsWith('-');
    if (negativo)
        t.remove(0, 1);
    // Dropping the point turns the text into cents, "650.00" to 65000, which holds only because
    // texto(2) gives exactly two decimals. An amount too long for 64 bits fails the conversion
    // below and returns empty.
    t.remove('.');
    bool ok = false;
    const qint64 centavos = t.toLongLong(&ok);
    if (!ok)
        return {};
    // centavos / 0.65 = centavos * 100 / 65, rounded half away from zero
    const __int128 r = (__int128(centavos) * 200 + 65) / 130;
    // The remainder is padded to two digits, so 1005 cents gives "10.05" and not "10.5". As an
    // example of the rounding, "1.00" gives (20000 + 65) / 130 = 154, hence "1.54".
    QString s = QString::number(qint64(r / 100)) + '.' +
                QStringLiteral("%1").arg(qint64(r % 100), 2, 10, QLatin1Char('0'));
    // Zero never gets a minus sign.
    if (negativo && r != 0)
        s.prepend('-');
    return s;
}

// ---------------------------------------------------------------- R-4040

TF_ApuracaoReinfDetalhesR4040::TF_ApuracaoReinfDetalhesR4040(TQueryEditavel *pLista,
                                                             double pCodigoEmpresaApuracao,
                                                             QWidget *parent)
    : TF_ApuracaoReinfDetalhesRetencao(pLista, pCodigoEmpresaApuracao, 19, 12052, parent) {
    setObjectName(QStringLiteral("F_ApuracaoReinfDetalhesR4040"));
    F_ApuracaoReinfDetalhesR4040 = this;
    // The base class's date edit serves this event's own date column; the R-4080 screen binds the
    // same edit to another one.
    Edt_DataRecebimento->ligar(pLista, QStringLiteral("DATA_FATO_GERADOR"));
    Edt_ValorLiquido = new TDBCurrencyEdit(Corpo);
    // The object names of the controls are the strings that verificarAntesGravar passes to point
    // at a field, so rename both together.
    Edt_ValorLiquido->setObjectName(QStringLiteral("Edt_ValorLiquido"));
    Edt_ValorLiquido->setMaximumWidth(140);
    Edt_ValorLiquido->ligar(pLista, QStringLiteral("VALOR_LIQUIDO"));
    Edt_ValorLiquido->OnExit = [this] { Edt_ValorLiquidoExit(); };
    Memo_DescricaoPagamento = new TDBMemo(Corpo);
    Memo_DescricaoPagamento->setObjectName(QStringLiteral("Memo_DescricaoPagamento"));
    Memo_DescricaoPagamento->setMaximumHeight(70);
    Memo_DescricaoPagamento->ligar(pLista, QStringLiteral("DESCRICAO_PAGAMENTO"));
    limitarTexto(Memo_DescricaoPagamento, 200);
    edtDataEncerramento = new TDBDateEdit(Corpo);
    edtDataEncerramento->setObjectName(QStringLiteral("edtDataEncerramento"));
    edtDataEncerramento->ligar(pLista, QStringLiteral("DATA_ENCERRAMENTO"));

    lblValorLiquido = rotulo(QStringLiteral("lblValorLiquido"), 4);
    FGrade->addWidget(Edt_ValorLiquido, 4, 1, Qt::AlignLeft);
    lblDescricaoPagamento = rotulo(QStringLiteral("lblDescricaoPagamento"), 7);
    FGrade->addWidget(Memo_DescricaoPagamento, 7, 1);
    lblDataEncerramento = rotulo(QStringLiteral("lblDataEncerramento"), 8);
    FGrade->addWidget(linhaData(edtDataEncerramento), 8, 1);
    // The empty row below the last field takes the spare height, so the fields stay together at
    // the top.
    FGrade->setRowStretch(9, 1);
    // Each call places its second widget right after its first, so the pairs must stay chained in
    // this order. The new fields are thereby woven in between those of the base class.
    setTabOrder(Edit_CodigoEmpresa, Edit_CodigoNaturezaRendimento);
    setTabOrder(Edit_CodigoNaturezaRendimento, Edt_DataRecebimento);
    setTabOrder(Edt_DataRecebimento, Edt_ValorLiquido);
    setTabOrder(Edt_ValorLiquido, Edit_ValorBaseIR);
    setTabOrder(Edit_ValorBaseIR, Edit_ValorIR);
    setTabOrder(Edit_ValorIR, Memo_DescricaoPagamento);
    setTabOrder(Memo_DescricaoPagamento, edtDataEncerramento);
    // Comes after all labels exist, since traduzir writes to them. The call is made here because a
    // virtual call inside the base constructor would not reach this class's version.
    traduzir();
    resize(760, 400);
}

// The base captions go first, so that the event's own text for the shared date label is the one
// that stays.
void TF_ApuracaoReinfDetalhesR4040::traduzir() {
    TF_ApuracaoReinfDetalhesRetencao::traduzir();
    setWindowTitle(tr("Detalhes Pagamentos/Créditos a Beneficiário não Identificados"));
    lblData->setText(tr("Data Fato Gerador"));
    lblValorLiquido->setText(tr("Valor Líquido"));
    lblDescricaoPagamento->setText(tr("Descrição Pagamento"));
    lblDataEncerramento->setText(tr("Data Escr. Contábil"));
}

QString TF_ApuracaoReinfDetalhesR4040::avisoGrupoNatureza() const {
    return tr("Atenção! A Natureza informada para este evento não pertente ao Grupo 19 - "
              "Pagamento a Beneficiário não Identificado – Retenção no recebimento!");
}

// Overwrites the IR base each time the field is left while the row is being edited. A base typed
// by hand afterwards stays until the net value is left again.
void TF_ApuracaoReinfDetalhesR4040::Edt_ValorLiquidoExit() {
    TQueryEditavel &ds = *FLista;
    if (!ds.Active() || !editando(ds))
        return;
    const TDecimal liquido =
        TDecimal::deVariant(ds.FieldByName(QStringLiteral("VALOR_LIQUIDO")).Value());
    // Without a positive net value there is nothing to gross up, and the base keeps what it has.
    if (liquido.zero() || liquido.negativo())
        return;
    ds.FieldByName(QStringLiteral("VALOR_BASE_IR")).setValue(brutoDoLiquido(liquido.texto(6)));
    Edit_ValorBaseIR->exibir();
}

void TF_ApuracaoReinfDetalhesR4040::verificarAntesGravar(TQueryEditavel &pLista,
                                                         const QDate &pInicioPeriodo,
                                                         const QDate &pFimPeriodo) {
    // The pointer may be null here, when the list is posted with no screen open.
    const TVerificacaoRetencao v(pLista, F_ApuracaoReinfDetalhesR4040.data());
    v.exigir(!v.vazio("CODIGO_EMPRESA"), tr("Atenção! O Campo Empresa Deve ser informado!"),
             "Edit_CodigoEmpresa");
    v.exigir(!v.vazio("CODIGO_NATUREZA_RENDIMENTO"),
             tr("Atenção! O Campo Natureza Rendimento Deve ser informado!"),
             "Edit_CodigoNaturezaRendimento");
    v.exigir(!v.vazio("DATA_FATO_GERADOR"),
             tr("Atenção! O Campo Data Fato Gerador Deve ser informado!"), "Edt_DataRecebimento");
    const QDate fato = pLista.FieldByName(QStringLiteral("DATA_FATO_GERADOR")).AsDate();
    // Both ends of the period count as inside. The emptiness check stands before this one so that
    // a missing date gets its own message and not the one about the period.
    v.exigir(fato >= pInicioPeriodo && fato <= pFimPeriodo,
             tr("Atenção! A Data Fato Gerador deve estar compreendida no período de apuração.!"),
             "Edt_DataRecebimento");
    v.exigirValor("VALOR_LIQUIDO", tr("Atenção! O Campo Valor Líquido Deve ser informado!"),
                  tr("Atenção! O Campo Valor Líquido Deve ser maior que zero!"),
                  "Edt_ValorLiquido");
    v.exigirValor("VALOR_BASE_IR", tr("Atenção! O Campo Valor Base IR Deve ser informado!"),
                  tr("Atenção! O Campo Valor Base IR Deve ser maior que zero!"),
                  "Edit_ValorBaseIR");
    v.exigirValor("VALOR_IR", tr("Atenção! O Campo Valor IR Deve ser informado!"),
                  tr("Atenção! O Campo Valor IR Deve ser maior que zero!"), "Edit_ValorIR");
    v.exigir(!v.vazio("DESCRICAO_PAGAMENTO"),
             tr("Atenção! O Campo Descrição Pagamento Deve ser informado!"),
             "Memo_DescricaoPagamento");
    // This date is optional: null passes, and the null test must come first because an empty date
    // would fail the range.
    const TField &encerramento = pLista.FieldByName(QStringLiteral("DATA_ENCERRAMENTO"));
    v.exigir(encerramento.IsNull() ||
                 (encerramento.AsDate() <= pFimPeriodo && encerramento.AsDate() >= pInicioPeriodo),
             tr("Atenção! O Campo Data Escrituração Contábil deve estar compreendida no "
                "Período da Apuração!"),
             "edtDataEncerramento");
}

} // namespace reinf::ui
