/*
 * Lets the user add and delete rows through an edit screen that the subclass creates, on top of
 * the shared list. The page must first accept the action in gravarEVerificarResponsavel; the
 * screen then works directly on Qr, whose handlers fill in the keys and check the row before it is
 * posted. After a change, the page is told through apuracaoAlterada.
 */
#include "ui/reinf/ListaInformadaDIRF.h"

#include "host/Rotinas.h"
#include "ui/framework/Grade.h"
#include "ui/reinf/AbaDIRF.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR4040.h"

#include <QVBoxLayout>

namespace reinf::ui {

TListaInformadaDIRF::TListaInformadaDIRF(TAbaDIRF &pPagina, const QString &pEvento,
                                         bool pExcluirPrimeiro)
    : TListaDIRF(pPagina, pEvento) {
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    QVBoxLayout *direita = montarGrade(lay);
    grd->setSomenteLeitura(true);
    btnIncluir = new QToolButton(this);
    btnIncluir->setObjectName(QStringLiteral("btnIncluirR") + pEvento);
    btnIncluir->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    btnExcluir = new QToolButton(this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluirR") + pEvento);
    btnExcluir->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    new TMenuGrade(grd, btnIncluir, nullptr, btnExcluir);
    direita->addWidget(pExcluirPrimeiro ? btnExcluir : btnIncluir);
    direita->addWidget(pExcluirPrimeiro ? btnIncluir : btnExcluir);
    direita->addStretch(1);
    montarRodape(lay);
    grd->setDataSet(Qr);
    ligar(btnIncluir, [this] { incluir(); });
    ligar(btnExcluir, [this] { excluir(); });

    // The handlers and button actions reach pure virtual functions, so none of them may run before
    // the subclass is constructed. The period is asked of the page at each post.
    Qr->BeforePost = [this](TQueryEditavel &ds) {
        verificarAntesGravar(ds, FPagina.inicioPeriodo(), FPagina.fimPeriodo());
    };
    Qr->OnNewRecord = [this](TQueryEditavel &ds) {
        // The key comes from a sequence named after the event: for "4040" it is
        // DRAVO_FIS.SQ_REINF_4040.
        ds.FieldByName(chave()).setValue(QVariant(
            qint64(ProximoValorSequencia(QStringLiteral("DRAVO_FIS.SQ_REINF_") + FEvento))));
        ds.FieldByName(QStringLiteral("ID_REINF_APURACAO"))
            .setValue(QVariant(qint64(contexto().IdApuracao())));
        for (const char *c : valoresIniciais())
            ds.FieldByName(QString::fromLatin1(c)).setValue(QStringLiteral("0"));
    };
    Qr->AfterOpen = [](TQueryEditavel &ds) { formatarValores(ds); };
}

void TListaInformadaDIRF::habilitar(bool pLiberada) {
    btnIncluir->setEnabled(pLiberada);
    btnExcluir->setEnabled(pLiberada);
}

void TListaInformadaDIRF::traduzir() {
    TListaDIRF::traduzir();
    btnIncluir->setToolTip(tr("Incluir"));
    btnExcluir->setToolTip(tr("Excluir"));
}

void TListaInformadaDIRF::incluir() {
    if (!FPagina.gravarEVerificarResponsavel())
        return;
    if (!Qr->Active())
        abrir();
    // Taken before abrir, which closes the dataset. The position counts from zero: with five rows
    // afterwards, 4 is restored, while -1 (no current row) leaves the list where it opened.
    const int posicao = Qr->RecNo();
    criarTela()->NovoRegistro(Qr);
    abrir();
    if (Qr->RecordCount() > 1 && posicao >= 0 && posicao < Qr->RecordCount())
        Qr->setRecNo(posicao);
    emit FPagina.apuracaoAlterada();
}

void TListaInformadaDIRF::excluir() {
    if (!Qr->Active() || Qr->RecNo() < 0)
        return;
    // The page is told of a change only when the screen reports that the row was deleted.
    if (criarTela()->ExcluiRegistro(Qr))
        emit FPagina.apuracaoAlterada();
}

} // namespace reinf::ui
