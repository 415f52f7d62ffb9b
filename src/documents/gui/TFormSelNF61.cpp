/*
 * Lists consumer notes in the grid inherited from TFormListaBase and lets the user pick one. The
 * constructor sets the column titles and formats, hides the period and id columns, and wires the
 * number search and the buttons. FormActivate reloads the list from the database connection. A
 * search normalizes the typed number, finds its source row and moves the grid there. "&Ok" or a
 * double click copies the current row's key fields into escolhida_ and closes with mrOk, which
 * Escolhe turns into the returned note.
 */
#include "documents/gui/TFormSelNF61.h"

#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"
#include "common/gui/TGridProxy.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "db/TClaMemTable.h"
#include "db/TDMZep.h"
#include "documents/TClaNotaConsumidor.h"
#include "documents/gui/ZepAvisoTela.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace {

// Column indexes in the list's source model; only the first seven get titles below, and cMESANOAPU
// and cID are hidden.
enum Coluna { cMODELO, cSERIE, cSUBSERIE, cNUMNF, cDTEMISSAO, cUF, cVLRTOTAL, cMESANOAPU, cID };

} // namespace

TFormSelNF61::TFormSelNF61(QWidget* parent) : TFormListaBase(NotaConsumidor::CriaLista(), Posse::DaTela, parent) {
    setObjectName(QStringLiteral("FormSelNF61"));
    setWindowTitle(QStringLiteral("Localizar Nota Fiscal - Consumidor"));
    resize(720, 460);
    // Seven titles for columns 0 to 6 (cMODELO to cVLRTOTAL); the two hidden columns get no title
    // here.
    const QStringList titulos = {"Modelo", "Série", "Sub-Série", "Nro. NF", "Emissão", "UF", "Total da NF"};
    for (int c = 0; c < titulos.size(); ++c)
        Proxy()->setTitulo(c, titulos.at(c));
    // The cell text is read as an integer and passed to FormatMoney; text that is not a number
    // becomes 0 through QString::toLongLong.
    Proxy()->setFormato(cVLRTOTAL, [](const QString& centavos) { return FormatMoney(centavos.toLongLong()); });
    // Year-month-day ISO text is reordered to day/month/year; text that is not a valid ISO date
    // gives an invalid QDate and so an empty cell.
    Proxy()->setFormato(cDTEMISSAO, [](const QString& iso) {
        return QDate::fromString(iso, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
    });
    DBGrid1->setColumnHidden(cMESANOAPU, true);
    DBGrid1->setColumnHidden(cID, true);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    Label4 = new QLabel(QStringLiteral("&Número da Nota Fiscal :"), this);
    EditNumNF = new QLineEdit(this);
    EditNumNF->setObjectName(QStringLiteral("EditNumNF"));
    EditNumNF->setMaxLength(9);
    AjustaLarguraEdit(EditNumNF);
    Label4->setBuddy(EditNumNF);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Localiza Nota Fiscal"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto* topo = new QHBoxLayout;
    topo->addWidget(Label4);
    topo->addWidget(EditNumNF);
    topo->addWidget(SpeedButton1);
    topo->addStretch(1);
    AdicionaTopo(topo);

    BitBtnOK = CriaBotao(this, "BitBtnOK", QStringLiteral("&Ok"));
    ButtonCancelar = CriaBotao(this, "ButtonCancelar", QStringLiteral("&Cancelar"));
    AdicionaBotoes({BitBtnOK, ButtonCancelar});

    // Enter in the number box runs the same search as the button.
    connect(EditNumNF, &QLineEdit::returnPressed, this, &TFormSelNF61::SpeedButton1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormSelNF61::SpeedButton1Click);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormSelNF61::BitBtnOKClick);
    connect(ButtonCancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFormSelNF61::FormActivate() {
    // The loader's result goes through Sucesso, and ListaRecarregada runs whether or not the load
    // succeeded.
    Sucesso(NotaConsumidor::CarregaLista(DMZep().IBCConnection(), Lista()));
    ListaRecarregada();
}

void TFormSelNF61::SpeedButton1Click() {
    QString numero;
    // NumeroBusca checks the typed text and writes the normalized number into `numero`; on a
    // refusal Passa shows its warning, if it has text, and the focus returns to the box.
    if (!Passa(NotaConsumidor::NumeroBusca(EditNumNF->text(), numero))) {
        EditNumNF->setFocus();
        return;
    }
    // The box shows the normalized number, so the user sees what was searched.
    EditNumNF->setText(numero);
    // Localiza receives the proxy's current row order with the number and returns a source-model
    // row, negative when there is no match.
    const int row = NotaConsumidor::Localiza(Lista(), Proxy()->ordemLinhas(), numero);
    if (row < 0) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Nota fiscal não encontrada"));
        return;
    }
    // The source row is mapped through the proxy to the row the grid shows, since sorting can
    // place it elsewhere.
    PosicionaGrade(Proxy()->mapFromSource(Lista().index(row, 0)).row());
}

void TFormSelNF61::BitBtnOKClick() {
    // Without a current row nothing is picked and the dialog stays open.
    if (LinhaAtual() < 0)
        return;
    TNotaConsumidorEscolhida nota;
    nota.chave.numnf = TextoAtual(QStringLiteral("NUMNF"));
    nota.chave.modelo = TextoAtual(QStringLiteral("MODELO"));
    nota.chave.serie = TextoAtual(QStringLiteral("SERIE"));
    nota.chave.mesAno = TextoAtual(QStringLiteral("MESANOAPU"));
    nota.chave.subserie = TextoAtual(QStringLiteral("SUBSERIE"));
    // The date is read from the list as a QDate, while the other fields come as text from
    // TextoAtual.
    nota.chave.emissao = Lista().value(LinhaAtual(), QStringLiteral("DTEMISSAO")).toDate();
    nota.id = TextoAtual(QStringLiteral("ID"));
    escolhida_ = nota;
    done(mrOk);
}

std::optional<TNotaConsumidorEscolhida> TFormSelNF61::Escolhe() {
    // Cleared first, so a pick from an earlier showing cannot be returned after a cancel.
    escolhida_ = {};
    // A result other than mrOk, or an OK that left an empty id, both yield nothing.
    if (ShowFormModalResult(*this) != mrOk || escolhida_.id.isEmpty())
        return std::nullopt;
    return escolhida_;
}
