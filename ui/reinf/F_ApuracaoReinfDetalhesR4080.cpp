/*
 * Edits one receipt row with tax withheld, adding the paying source, gross value and note to the
 * fields of the base class. The source is chosen by code, typed or picked in the search, and both
 * ways end in Edit_CodigoEntidadeExit, which looks the code up and writes code, id and name to the
 * row together. The static checks later want both code and id, so a row filled in elsewhere must
 * carry the two. Unlike the R-4040 screen, nothing here calculates the IR base from another
 * amount.
 */
#include "ui/reinf/F_ApuracaoReinfDetalhesR4080.h"

#include "ui/framework/Formatos.h"
#include "ui/framework/Mensagens.h"
#include "ui/framework/Pesquisa.h"

namespace reinf::ui {

// Becomes null when the screen is destroyed, which is how verificarAntesGravar can tell whether
// there is a screen to focus on.
QPointer<TF_ApuracaoReinfDetalhesR4080> F_ApuracaoReinfDetalhesR4080;

TF_ApuracaoReinfDetalhesR4080::TF_ApuracaoReinfDetalhesR4080(TQueryEditavel *pLista,
                                                             double pCodigoEmpresaApuracao,
                                                             QWidget *parent)
    : TF_ApuracaoReinfDetalhesRetencao(pLista, pCodigoEmpresaApuracao, 20, 0, parent) {
    setObjectName(QStringLiteral("F_ApuracaoReinfDetalhesR4080"));
    F_ApuracaoReinfDetalhesR4080 = this;
    // The shared date edit shows the receipt date here, and traduzir gives its label the matching
    // caption.
    Edt_DataRecebimento->ligar(pLista, QStringLiteral("DATA_RECEBIMENTO"));

    Edit_CodigoEntidade = new TDBEdit(Corpo);
    Edit_CodigoEntidade->setObjectName(QStringLiteral("Edit_CodigoEntidade"));
    Edit_CodigoEntidade->setMaximumWidth(80);
    SpB_CodigoEntidade = new QToolButton(Corpo);
    SpB_CodigoEntidade->setObjectName(QStringLiteral("SpB_CodigoEntidade"));
    SpB_CodigoEntidade->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // Without a focus policy the button stays out of the tab order, and a click on it does not
    // take the focus from the code edit, so the click alone does not set off that edit's exit
    // check.
    SpB_CodigoEntidade->setFocusPolicy(Qt::NoFocus);
    Edit_NomeEntidade = new TDBEdit(Corpo);
    Edit_NomeEntidade->setObjectName(QStringLiteral("Edit_NomeEntidade"));
    // The name is display only: it is filled from the register when a code is accepted and cannot
    // be typed.
    Edit_NomeEntidade->setReadOnly(true);
    Edit_NomeEntidade->setFocusPolicy(Qt::NoFocus);
    // Setting text leaves the cursor at the end, which would scroll a long name to its tail; going
    // back to 0 shows its beginning.
    connect(Edit_NomeEntidade, &QLineEdit::textChanged, Edit_NomeEntidade,
            [this] { Edit_NomeEntidade->setCursorPosition(0); });
    Edit_CodigoEntidade->ligar(pLista, QStringLiteral("CODIGO_ENTIDADE"));
    Edit_NomeEntidade->ligar(pLista, QStringLiteral("NOME"));
    Edit_CodigoEntidade->OnExit = [this] { Edit_CodigoEntidadeExit(); };
    connect(SpB_CodigoEntidade, &QToolButton::clicked, this,
            [this] { executar([this] { SpB_CodigoEntidadeClick(); }); });
    ligarF3(Edit_CodigoEntidade, SpB_CodigoEntidade);

    Edt_ValorBruto = new TDBCurrencyEdit(Corpo);
    Edt_ValorBruto->setObjectName(QStringLiteral("Edt_ValorBruto"));
    Edt_ValorBruto->setMaximumWidth(140);
    Edt_ValorBruto->ligar(pLista, QStringLiteral("VALOR_BRUTO"));
    Memo_Observacao = new TDBMemo(Corpo);
    Memo_Observacao->setObjectName(QStringLiteral("Memo_Observacao"));
    Memo_Observacao->setMaximumHeight(70);
    Memo_Observacao->ligar(pLista, QStringLiteral("OBSERVACAO"));
    limitarTexto(Memo_Observacao, 200);

    // The source goes in grid row 1, the gross value in row 4 and the note in row 7, among the
    // rows of the base class. A new field needs a row that neither class uses.
    lblFonte = rotulo(QStringLiteral("lblFonte"), 1);
    FGrade->addWidget(linhaCodigo(Edit_CodigoEntidade, SpB_CodigoEntidade, Edit_NomeEntidade), 1,
                      1);
    lblValorBruto = rotulo(QStringLiteral("lblValorBruto"), 4);
    FGrade->addWidget(Edt_ValorBruto, 4, 1, Qt::AlignLeft);
    lblObservacao = rotulo(QStringLiteral("lblObservacao"), 7);
    FGrade->addWidget(Memo_Observacao, 7, 1);
    FGrade->setRowStretch(8, 1);
    // The chain puts the source between two fields of the base class, company and income nature,
    // and follows the order in which verificarAntesGravar tests the fields.
    setTabOrder(Edit_CodigoEmpresa, Edit_CodigoEntidade);
    setTabOrder(Edit_CodigoEntidade, Edit_CodigoNaturezaRendimento);
    setTabOrder(Edit_CodigoNaturezaRendimento, Edt_DataRecebimento);
    setTabOrder(Edt_DataRecebimento, Edt_ValorBruto);
    setTabOrder(Edt_ValorBruto, Edit_ValorBaseIR);
    setTabOrder(Edit_ValorBaseIR, Edit_ValorIR);
    setTabOrder(Edit_ValorIR, Memo_Observacao);
    // Must follow the creation of the labels and of the search button, because traduzir sets the
    // texts and the tooltip on them.
    traduzir();
    resize(760, 400);
}

void TF_ApuracaoReinfDetalhesR4080::traduzir() {
    TF_ApuracaoReinfDetalhesRetencao::traduzir();
    setWindowTitle(tr("Detalhes Retenção no Recebimento"));
    lblFonte->setText(tr("Fonte Pagadora"));
    lblData->setText(tr("Data Recebimento"));
    lblValorBruto->setText(tr("Valor Bruto"));
    lblObservacao->setText(tr("Observação"));
    SpB_CodigoEntidade->setToolTip(tr("Pesquisar fonte pagadora (F3)"));
}

// The group number in the text is the 20 that the constructor hands to the base class; change both
// together.
QString TF_ApuracaoReinfDetalhesR4080::avisoGrupoNatureza() const {
    return tr("Atenção! A Natureza informada para este evento não pertente ao Grupo 20 - "
              "Rendimentos a Pessoa Jurídica – Retenção no recebimento!");
}

// The search lists active legal entities alone, the same two conditions that the exit check tests,
// so a picked row normally passes it.
void TF_ApuracaoReinfDetalhesR4080::SpB_CodigoEntidadeClick() {
    Edit_CodigoEntidade->setFocus();
    const QVariant r = F_PesquisaGlobal5->Open(
        QStringLiteral("select codigo_entidade \"Código Entidade\", nome \"Razão Social\", "
                       "fantasia \"Nome Fantasia\" from (select id_entidade, codigo_entidade, "
                       "nome, fantasia from dravo_ven.entidade where tipo_entidade = 'J' and "
                       "ativa = 1) tbm"),
        1, 2, 3, TPgStyle::pgWordSearch);
    // A null result means nothing was chosen, and the row stays as it was.
    if (r.isNull())
        return;
    // The order matters: the code goes to the row, the edit then shows it, and the exit check
    // reads the edit's text. That check is called by hand because the focus is still in the edit
    // and no exit has taken place.
    definir(*FLista, QStringLiteral("CODIGO_ENTIDADE"), r);
    Edit_CodigoEntidade->exibir();
    Edit_CodigoEntidadeExit();
}

// Turns the typed code into a stored source. It reads the text of the edit, not the field, and
// either writes code, id and name or warns and raises EAbort.
void TF_ApuracaoReinfDetalhesR4080::Edit_CodigoEntidadeExit() {
    TQueryEditavel &ds = *FLista;
    if (!ds.Active())
        return;
    const QString texto = Edit_CodigoEntidade->text().trimmed();
    // A blank code is allowed while editing: id and name are cleared without a warning, and the
    // missing source is reported only by the checks before the post.
    if (texto.isEmpty()) {
        definir(ds, QStringLiteral("ID_ENTIDADE_FONTE_PAGADORA"), QVariant());
        definir(ds, QStringLiteral("NOME"), QVariant());
        return;
    }
    bool numero = false;
    const qint64 codigo = texto.toLongLong(&numero);
    // The query does not filter by type or status, so that the warning can say whether the code is
    // unknown, not a legal entity or inactive.
    TQuery q;
    q.setSQL(QStringLiteral("select id_entidade, codigo_entidade, nome, fantasia, "
                            "tipo_entidade, ativa from dravo_ven.entidade where "
                            "codigo_entidade = :codigo_entidade"));
    QString aviso;
    // Text that is no whole number, such as "12A", never reaches the database. The test of numero
    // further down comes before IsEmpty, so the unopened query is not asked for its rows.
    if (numero) {
        q.ParamByName(QStringLiteral("codigo_entidade")).setAsFloat(double(codigo));
        q.Open();
    }
    if (!numero || q.IsEmpty())
        aviso = tr("Atenção! Fonte Pagadora ") + texto + tr(" inválida ou não cadastrada.");
    else if (q.FieldByName(QStringLiteral("tipo_entidade")).AsString() != QLatin1String("J"))
        aviso = tr("Atenção! Fonte Pagadora ") + '"' +
                q.FieldByName(QStringLiteral("nome")).AsString() + '"' +
                tr(" não é do tipo Pessoa Jurídica!");
    else if (q.FieldByName(QStringLiteral("ativa")).AsInteger() == 0)
        aviso = tr("Atenção! Fonte Pagadora ") + '"' +
                q.FieldByName(QStringLiteral("nome")).AsString() + '"' + tr(" Inativa!");
    // The name is cleared so that a refused code does not stand beside the name of another entity.
    // The focus goes back after the message is closed, and EAbort ends the handler before the
    // writes below.
    if (!aviso.isEmpty()) {
        MessageDlg(aviso, TMsgDlgType::mtWarning, mbOK, this);
        definir(ds, QStringLiteral("NOME"), QVariant());
        focar(Edit_CodigoEntidade);
        throw EAbort();
    }
    // The parsed number is written, not the text, so "007" is stored as 7. Id and name come from
    // the same query row and therefore agree with it.
    definir(ds, QStringLiteral("CODIGO_ENTIDADE"), QVariant(codigo));
    definir(ds, QStringLiteral("ID_ENTIDADE_FONTE_PAGADORA"),
            q.FieldByName(QStringLiteral("id_entidade")).Value());
    definir(ds, QStringLiteral("NOME"), q.FieldByName(QStringLiteral("nome")).Value());
}

// Follows the fields from top to bottom, so the first message concerns the uppermost field at
// fault. The note has no check and may stay empty.
void TF_ApuracaoReinfDetalhesR4080::verificarAntesGravar(TQueryEditavel &pLista,
                                                         const QDate &pInicioPeriodo,
                                                         const QDate &pFimPeriodo) {
    const TVerificacaoRetencao v(pLista, F_ApuracaoReinfDetalhesR4080.data());
    v.exigir(!v.vazio("CODIGO_EMPRESA"), tr("Atenção! O Campo Empresa Deve ser informado!"),
             "Edit_CodigoEmpresa");
    // the paying source counts by its stored id as well: a code typed and
    // refused leaves no id behind
    v.exigir(!v.vazio("CODIGO_ENTIDADE") &&
                 !pLista.FieldByName(QStringLiteral("ID_ENTIDADE_FONTE_PAGADORA")).IsNull(),
             tr("Atenção! O Campo Fonte Pagadora Deve ser informado!"), "Edit_CodigoEntidade");
    v.exigir(!v.vazio("CODIGO_NATUREZA_RENDIMENTO"),
             tr("Atenção! O Campo Natureza Rendimento Deve ser informado!"),
             "Edit_CodigoNaturezaRendimento");
    // Tested ahead of the period, since an empty date would also fail the range and give a
    // misleading message.
    v.exigir(!v.vazio("DATA_RECEBIMENTO"),
             tr("Atenção! O Campo Data Recebimento Deve ser informado!"), "Edt_DataRecebimento");
    const QDate recebimento = pLista.FieldByName(QStringLiteral("DATA_RECEBIMENTO")).AsDate();
    // The first and last day of the period are both accepted.
    v.exigir(recebimento >= pInicioPeriodo && recebimento <= pFimPeriodo,
             tr("Atenção! A Data do Recebimento deve estar compreendida no período de "
                "apuração.!"),
             "Edt_DataRecebimento");
    // Two messages are passed for each amount, one for a missing value and one for a value that is
    // not above zero. The amounts are checked one by one and not compared with each other.
    v.exigirValor("VALOR_BRUTO", tr("Atenção! O Campo Valor Bruto Deve ser informado!"),
                  tr("Atenção! O Campo Valor Bruto Deve ser maior que zero!"), "Edt_ValorBruto");
    v.exigirValor("VALOR_BASE_IR", tr("Atenção! O Campo Valor Base IR Deve ser informado!"),
                  tr("Atenção! O Campo Valor Base IR Deve ser maior que zero!"),
                  "Edit_ValorBaseIR");
    v.exigirValor("VALOR_IR", tr("Atenção! O Campo Valor IR Deve ser informado!"),
                  tr("Atenção! O Campo Valor IR Deve ser maior que zero!"), "Edit_ValorIR");
}

} // namespace reinf::ui
