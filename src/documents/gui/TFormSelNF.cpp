/*
 * Builds and drives the fiscal-note list window on top of the list base. The constructor titles
 * and formats the grid columns, adds the number search, the entry/exit filter and the buttons, and
 * wires them. FormActivate loads the list and copies its keys into the data module's notes table
 * before the grid is refreshed. Filtering and search go through the grid proxy, which maps between
 * list rows and shown rows. "&Ok" copies the current row's key and id into escolhida_, and
 * Escolhe() hands them back only for an OK result with a real id.
 */
#include "documents/gui/TFormSelNF.h"

#include "ZepBuildInfo.h"
#include "common/TClaPath.h"
#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"
#include "common/gui/TGridProxy.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "db/TClaMemTable.h"
#include "db/TDMZep.h"
#include "documents/gui/ZepAvisoTela.h"
#include "export/gui/ZepExportaGrade.h"
#include "view/gui/TFormViewText.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace {

// Column positions in the list; the constructor titles columns by the index of Lista().campos(),
// so this order must follow those fields. cMESANOAPU and cID are hidden but stay in the model so
// BitBtnOKClick can read them.
enum Coluna { cMODELO, cSERIE, cNUMNF, cCNPJ, cIE, cDTEMISSAO, cUF, cCFOP, cVLRTOTAL, cMESANOAPU, cID };
// Only the length typed in the box; the search may write back a longer number.
constexpr int kTamanhoNumero = 6;

// Falls back to the system temp folder when there is no TClaPath instance.
QString pastaTemp() {
    const TClaPath* path = TClaPath::Instance();
    return path ? path->TempPath : QDir::tempPath();
}

} // namespace

TFormSelNF::TFormSelNF(QWidget* parent) : TFormListaBase(TClaListaNF::CriaLista(), Posse::DaTela, parent) {
    setObjectName(QStringLiteral("FormSelNF"));
    setWindowTitle(QStringLiteral("Localizar Nota Fiscal"));
    resize(820, 480);

    const auto& campos = Lista().campos();
    for (int c = 0; c < campos.size(); ++c)
        Proxy()->setTitulo(c, TClaListaNF::Titulo(campos[c].nome));
    // The value column holds cents as text, which FormatMoney turns into money for display only.
    Proxy()->setFormato(cVLRTOTAL, [](const QString& centavos) { return FormatMoney(centavos.toLongLong()); });
    // Stored as ISO yyyy-MM-dd text and shown day first; text that does not parse gives an invalid
    // date and an empty cell.
    Proxy()->setFormato(cDTEMISSAO, [](const QString& iso) {
        return QDate::fromString(iso, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
    });
    DBGrid1->setColumnHidden(cMESANOAPU, true);
    DBGrid1->setColumnHidden(cID, true);
    DBGrid1->setColumnWidth(cCNPJ, 120);
    DBGrid1->setColumnWidth(cIE, 130);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    Label4 = new QLabel(QStringLiteral("&Número da Nota Fiscal :"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    EditNumNF = new QLineEdit(this);
    EditNumNF->setObjectName(QStringLiteral("EditNumNF"));
    EditNumNF->setMaxLength(kTamanhoNumero);
    AjustaLarguraEdit(EditNumNF);
    Label4->setBuddy(EditNumNF);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Localiza Nota Fiscal"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    rTodas = new QRadioButton(QStringLiteral("&Todas"), this);
    rTodas->setObjectName(QStringLiteral("rTodas"));
    rEntradas = new QRadioButton(QStringLiteral("&Entradas"), this);
    rEntradas->setObjectName(QStringLiteral("rEntradas"));
    rSaidas = new QRadioButton(QStringLiteral("&Saídas"), this);
    rSaidas->setObjectName(QStringLiteral("rSaidas"));
    rTodas->setChecked(true);

    auto* topo = new QHBoxLayout;
    topo->addWidget(Label4);
    topo->addWidget(EditNumNF);
    topo->addWidget(SpeedButton1);
    topo->addSpacing(24);
    topo->addWidget(rTodas);
    topo->addWidget(rEntradas);
    topo->addWidget(rSaidas);
    topo->addStretch(1);
    AdicionaTopo(topo);

    btnRelatorio = CriaBotao(this, "btnRelatorio", QStringLiteral("&Relatório"));
    BtnXls = CriaBotao(this, "BtnXls", QStringLiteral("E&xportar"),
                       QStringLiteral("Grava a lista numa planilha (.xlsx, .xls) ou num texto (.csv)"));
    BitBtnOK = CriaBotao(this, "BitBtnOK", QStringLiteral("&Ok"));
    ButtonCancelar = CriaBotao(this, "ButtonCancelar", QStringLiteral("&Cancelar"));
    AdicionaBotoes({btnRelatorio, BtnXls, BitBtnOK, ButtonCancelar});

    // Enter in the box runs the same search as the button.
    connect(EditNumNF, &QLineEdit::returnPressed, this, &TFormSelNF::SpeedButton1Click);
    // The search writes the nine-character number back; typing again keeps the box's own length.
    connect(EditNumNF, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (texto.size() <= kTamanhoNumero)
            EditNumNF->setMaxLength(kTamanhoNumero);
    });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormSelNF::SpeedButton1Click);
    // Each radio filters only when it becomes checked, so the button being unchecked does not
    // filter a second time.
    connect(rTodas, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Filtra(TClaListaNF::Filtro::Todas);
    });
    connect(rEntradas, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Filtra(TClaListaNF::Filtro::Entradas);
    });
    connect(rSaidas, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Filtra(TClaListaNF::Filtro::Saidas);
    });
    connect(btnRelatorio, &QPushButton::clicked, this, &TFormSelNF::btnRelatorioClick);
    connect(BtnXls, &QPushButton::clicked, this, &TFormSelNF::BtnXlsClick);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormSelNF::BitBtnOKClick);
    connect(ButtonCancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Runs on every activation. The keys are copied and the grid refreshed whatever Sucesso reports
// about the load.
void TFormSelNF::FormActivate() {
    Sucesso(TClaListaNF::Carrega(DMZep().IBCConnection(), Lista()));
    TClaListaNF::CopiaChaves(Lista(), DMZep().TBNotas());
    ListaRecarregada();
}

void TFormSelNF::Filtra(TClaListaNF::Filtro filtro) {
    // "Todas" clears the row filter; the others keep the rows whose CFOP text TClaListaNF::Aceita
    // accepts for that filter. The grid then returns to the first shown row.
    if (filtro == TClaListaNF::Filtro::Todas)
        Proxy()->setFiltroLinha({});
    else
        Proxy()->setFiltroLinha(
            [this, filtro](int row) { return TClaListaNF::Aceita(filtro, Lista().text(row, QStringLiteral("CFOP"))); });
    PosicionaGrade(0);
}

void TFormSelNF::SpeedButton1Click() {
    if (BitBtnOK->hasFocus())
        return;
    QString numero;
    // A number that does not pass is cleared and the box refocused for a new try.
    if (!Passa(TClaListaNF::NumeroBusca(EditNumNF->text(), numero))) {
        EditNumNF->clear();
        EditNumNF->setFocus();
        return;
    }
    // Raised first because setText would cut the normalized number to the six-character limit.
    EditNumNF->setMaxLength(qMax(kTamanhoNumero, int(numero.size())));
    EditNumNF->setText(numero);
    // Looks in the proxy's current order and returns a list row, or -1; mapFromSource turns it
    // into the shown row.
    const int row = TClaListaNF::Localiza(Lista(), Proxy()->ordemLinhas(), numero);
    if (row < 0) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Nota fiscal não encontrada"));
        return;
    }
    PosicionaGrade(Proxy()->mapFromSource(Lista().index(row, 0)).row());
}

void TFormSelNF::btnRelatorioClick() {
    // An empty shown list produces no report.
    const QList<int> ordem = Proxy()->ordemLinhas();
    if (ordem.isEmpty())
        return;
    // The report is written to a temp text file and opened in the viewer; a write failure shows
    // the path and stops.
    const QString arquivo = QDir(pastaTemp()).filePath(QStringLiteral("arquivo.txt"));
    SetPrintLayout(PageOrientation::Landscape, 64, 10, 200, 200);
    if (!TClaListaNF::EscreveRelatorio(Lista(), ordem, arquivo, QStringLiteral(ZEP_HOME_UF))) {
        ShowMessageKind(DialogKind::Error, QStringLiteral("Erro gravando o arquivo : ") + arquivo);
        return;
    }
    TFormViewText viewer(this);
    if (viewer.Inicialize(arquivo))
        ShowFormModalResult(viewer);
}

void TFormSelNF::BtnXlsClick() {
    ExportaGrade(DBGrid1, TClaListaNF::ColunasExportacao(Lista()));
}

void TFormSelNF::BitBtnOKClick() {
    // Without a current row nothing is chosen and the dialog stays open.
    if (LinhaAtual() < 0)
        return;
    TNotaEscolhida nota;
    nota.chave.cnpj = TextoAtual(QStringLiteral("CNPJ"));
    nota.chave.numnf = TextoAtual(QStringLiteral("NUMNF"));
    nota.chave.modelo = TextoAtual(QStringLiteral("MODELO"));
    nota.chave.serie = TextoAtual(QStringLiteral("SERIE"));
    nota.chave.mesAno = TextoAtual(QStringLiteral("MESANOAPU"));
    // The date is read as a value, not as the formatted text the grid shows.
    nota.chave.emissao = Lista().value(LinhaAtual(), QStringLiteral("DTEMISSAO")).toDate();
    nota.id = TextoAtual(QStringLiteral("ID"));
    escolhida_ = nota;
    done(mrOk);
}

std::optional<TNotaEscolhida> TFormSelNF::Escolhe() {
    // Cleared first so a cancelled dialog leaves an empty id; an empty id or "0" both give no
    // note.
    escolhida_ = {};
    if (ShowFormModalResult(*this) != mrOk || escolhida_.id.isEmpty() || escolhida_.id == QLatin1String("0"))
        return std::nullopt;
    return escolhida_;
}
