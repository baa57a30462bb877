#pragma once
// "Mensagens de Retorno": for one event kind of an assessment, the events that were
// not accepted or are still processing, with the messages the Receita returned and
// the XML sent and received, which the user can save or open.

#include "reinf/core/GenericReinf.h"
#include "ui/framework/Formularios.h"

#include <QStyledItemDelegate>
#include <functional>
#include <vector>

class QPlainTextEdit;
class QFileDialog;
class QPushButton;

namespace reinf::ui {

// One message of the returned XML: where it points (localErroAviso) and its text.
struct TOcorrenciaRetorno {
    QString local;
    QString descricao;
};
// The occurrences of a returned XML, in order. A text that cannot be read as XML
// gives the occurrences read before the fault.
std::vector<TOcorrenciaRetorno> lerOcorrenciasRetorno(const QString &xmlRetorno);

// The messages of an R-2010 answer per invoice: the invoice index N of
// ".../nfs[N]/infoTpServ" (1 for the first invoice of the event), in order of first
// appearance, and last the messages that name no invoice, with index 0. Each
// message numbers its lines "1 - ", "2 - ", … separated by a carriage return.
struct TMensagemNota {
    int indice = 0;
    QString mensagem;
};
std::vector<TMensagemNota> mensagensPorNota(const QString &xmlRetorno);

// Text whose UTF-8 bytes were once read as single-byte characters, put right;
// any other text is returned as it is.
QString corrigirUtf8(const QString &texto);

// Paints a cell's text with a small "..." button at its right; a click on the
// button calls `aoClicar` with the dataset row.
class TBotaoCelula : public QStyledItemDelegate {
    Q_OBJECT
public:
    TBotaoCelula(class TGrade *grade, std::function<void(int linha)> aoClicar);
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &i) const override;
    bool editorEvent(QEvent *e, QAbstractItemModel *modelo, const QStyleOptionViewItem &opcao,
                     const QModelIndex &i) override;
    static QRect retanguloBotao(const QRect &celula);

private:
    TGrade *FGrade;
    std::function<void(int)> FAoClicar;
};

class TF_ReinfRetorno : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_ReinfRetorno(EnumTipoEvento pTipoEvento, double pIdApuracao, QWidget *parent = nullptr);

    TQueryEditavel *cdsRetorno;
    TGrade *grdRetorno;
    // The whole message of the current row.
    QPlainTextEdit *memMensagem;
    // "Liberar conferência": enabled on a row of an event marked for a person.
    QPushButton *btnLiberarConferencia;
    // Column indexes of the grid.
    enum Coluna { colSituacao, colNome, colDocumento, colMensagem, colXmlEnvio, colXmlRetorno };

    EnumTipoEvento tipoEvento() const { return FTipoEvento; }
    // Empties the rows and reads them again (what showing the screen does).
    void carregar();
    // The "XML Envio" (envio = true) or "XML Retorno" button of a row.
    void botaoXml(int linha, bool envio);
    // Clears the mark of the current row's event, once the user confirms that the event
    // was looked at the Receita, and reads the rows again.
    void liberarConferencia();
    void retraduzir();

protected:
    void showEvent(QShowEvent *e) override;

private:
    // A row of the event `evento` is on (its situation, name, XML, id and mark).
    void adicionarLinha(TQuery &evento, const QString &documento, const QString &mensagem);
    bool linhaParaConferir(int linha) const;
    void carregarServicosTomados(TQuery &q);
    EnumTipoEvento FTipoEvento;
    double FIdApuracao;
    bool FConhecido = false;
};

// "R-2010" and the like, for captions; "" for the kinds the viewer does not show.
QString codigoEventoRetorno(EnumTipoEvento tipo);

// How "Visualizar" opens the written file with its program; tests replace it.
// Returns false when nothing could open it.
extern std::function<bool(const QString &arquivo)> abrirArquivoExterno;

} // namespace reinf::ui
