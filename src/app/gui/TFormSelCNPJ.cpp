#include "app/gui/TFormSelCNPJ.h"

#include "app/ZepInformantes.h"
#include "common/ZepUtil.h"
#include "common/gui/OrdenaCampoGrid.h"
#include "common/gui/TValidadorMaiusculas.h"
#include "common/gui/ZepControles.h"
#include "db/TClaMemTable.h"
#include "db/TDMZep.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Rows whose value in one column begins with the typed text, taken literally (no wildcards), and
// the grid's own column titles.
class TFiltroInicio : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setInicio(int coluna, const QString& inicio) {
        coluna_ = coluna;
        inicio_ = inicio;
        invalidateFilter();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            const QString campo = sourceModel()->headerData(section, orientation, role).toString();
            if (campo == QLatin1String("IE"))
                return QStringLiteral("Insc.Estadual");
            if (campo == QLatin1String("RAZSOCIAL"))
                return QStringLiteral("Razão Social");
            return campo;
        }
        return QSortFilterProxyModel::headerData(section, orientation, role);
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& parent) const override {
        if (inicio_.isEmpty() || coluna_ < 0)
            return true;
        return sourceModel()->index(sourceRow, coluna_, parent).data().toString().startsWith(inicio_);
    }

private:
    int coluna_ = -1;
    QString inicio_;
};

} // namespace

TFormSelCNPJ::TFormSelCNPJ(TClaMemTable& lista, QWidget* parent) : QDialog(parent), lista_(lista) {
    setObjectName(QStringLiteral("FormSelCNPJ"));
    setWindowTitle(QStringLiteral("Selecionar Contribuinte"));
    resize(719, 394);

    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    RadioGroupTipoLoc = new QGroupBox(QStringLiteral("Localizar por"), this);
    RadioGroupTipoLoc->setObjectName(QStringLiteral("RadioGroupTipoLoc"));
    auto* radios = new QHBoxLayout(RadioGroupTipoLoc);
    RadioRazSocial = new QRadioButton(QStringLiteral("Razão Social"), RadioGroupTipoLoc);
    RadioRazSocial->setObjectName(QStringLiteral("RadioRazSocial"));
    RadioCNPJ = new QRadioButton(QStringLiteral("CNPJ"), RadioGroupTipoLoc);
    RadioCNPJ->setObjectName(QStringLiteral("RadioCNPJ"));
    RadioRazSocial->setChecked(true);
    radios->addWidget(RadioRazSocial);
    radios->addWidget(RadioCNPJ);
    topo->addWidget(RadioGroupTipoLoc);

    auto* localizar = new QVBoxLayout;
    auto* label = new QLabel(QStringLiteral("Localizar"), this);
    EditText = new QLineEdit(this);
    EditText->setObjectName(QStringLiteral("EditText"));
    EditText->setMaxLength(60);
    TValidadorMaiusculas::Aplica(EditText);
    label->setBuddy(EditText);
    localizar->addWidget(label);
    localizar->addWidget(EditText);
    topo->addLayout(localizar, 1);
    layout->addLayout(topo);

    proxy_ = new TFiltroInicio(this);
    proxy_->setSourceModel(&lista_);
    DBGrid = new QTableView(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setModel(proxy_);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->verticalHeader()->hide();
    TOrdenaHeader* header = OrdenaCampoGrid(DBGrid, proxy_);
    // Columns shown: IE, CNPJ, UF, RAZSOCIAL, in this order.
    DBGrid->setColumnHidden(lista_.fieldIndex(QStringLiteral("MUNICIPIO")), true);
    DBGrid->setColumnHidden(lista_.fieldIndex(QStringLiteral("FILENAME")), true);
    const QStringList ordem{QStringLiteral("IE"), QStringLiteral("CNPJ"), QStringLiteral("UF"),
                            QStringLiteral("RAZSOCIAL")};
    for (int visual = 0; visual < ordem.size(); ++visual)
        header->moveSection(header->visualIndex(lista_.fieldIndex(ordem[visual])), visual);
    header->setStretchLastSection(true);
    DBGrid->setColumnWidth(lista_.fieldIndex(QStringLiteral("IE")), 120);
    DBGrid->setColumnWidth(lista_.fieldIndex(QStringLiteral("CNPJ")), 130);
    DBGrid->setColumnWidth(lista_.fieldIndex(QStringLiteral("UF")), 40);
    layout->addWidget(DBGrid, 1);

    auto* botoes = new QHBoxLayout;
    auto navega = [this, botoes](const char* name, const QString& caption, const QString& hint) {
        QPushButton* b = CriaBotao(this, name, caption, hint);
        b->setFixedWidth(32);
        botoes->addWidget(b);
        return b;
    };
    ButtonPrimeiro = navega("ButtonPrimeiro", QStringLiteral("|<"), QStringLiteral("Primeiro ítem"));
    ButtonAnterior = navega("ButtonAnterior", QStringLiteral("<"), QStringLiteral("Ítem anterior"));
    ButtonProximo = navega("ButtonProximo", QStringLiteral(">"), QStringLiteral("Próximo ítem"));
    ButtonUltimo = navega("ButtonUltimo", QStringLiteral(">|"), QStringLiteral("Último ítem"));
    botoes->addStretch(1);
    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"));
    ButtonCancelar = CriaBotao(this, "ButtonCancelar", QStringLiteral("&Cancelar"));
    botoes->addWidget(ButtonOK);
    botoes->addWidget(ButtonCancelar);
    layout->addLayout(botoes);

    connect(EditText, &QLineEdit::textChanged, this, &TFormSelCNPJ::EditTextChange);
    connect(EditText, &QLineEdit::returnPressed, this, &TFormSelCNPJ::EditTextChange);
    connect(RadioRazSocial, &QRadioButton::clicked, this, &TFormSelCNPJ::EditTextChange);
    connect(RadioCNPJ, &QRadioButton::clicked, this, &TFormSelCNPJ::EditTextChange);
    connect(DBGrid, &QTableView::doubleClicked, this, &TFormSelCNPJ::DBGridDblClick);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormSelCNPJ::ButtonOKClick);
    connect(ButtonCancelar, &QPushButton::clicked, this, &TFormSelCNPJ::ButtonCancelarClick);
    connect(ButtonPrimeiro, &QPushButton::clicked, this, [this] { selecionaLinha(0); });
    connect(ButtonUltimo, &QPushButton::clicked, this, [this] { selecionaLinha(proxy_->rowCount() - 1); });
    connect(ButtonAnterior, &QPushButton::clicked, this, [this] {
        const QModelIndex atual = DBGrid->currentIndex();
        selecionaLinha(atual.isValid() ? qMax(0, atual.row() - 1) : 0);
    });
    connect(ButtonProximo, &QPushButton::clicked, this, [this] {
        const QModelIndex atual = DBGrid->currentIndex();
        selecionaLinha(atual.isValid() ? qMin(proxy_->rowCount() - 1, atual.row() + 1) : 0);
    });

    selecionaLinha(0);
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFormSelCNPJ::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    DBGrid->setFocus(Qt::OtherFocusReason);
}

void TFormSelCNPJ::selecionaLinha(int proxyRow) {
    if (proxyRow < 0 || proxyRow >= proxy_->rowCount()) {
        DBGrid->selectionModel()->clear();
        return;
    }
    const int coluna = lista_.fieldIndex(QStringLiteral("RAZSOCIAL"));
    DBGrid->setCurrentIndex(proxy_->index(proxyRow, coluna));
    DBGrid->selectRow(proxyRow);
}

int TFormSelCNPJ::LinhaSelecionada() const {
    const QModelIndexList linhas = DBGrid->selectionModel()->selectedRows();
    if (linhas.isEmpty())
        return -1;
    return proxy_->mapToSource(linhas.first()).row();
}

void TFormSelCNPJ::EditTextChange() {
    const QString texto = EditText->text();
    const QString campo = RadioCNPJ->isChecked() ? QStringLiteral("CNPJ") : QStringLiteral("RAZSOCIAL");
    static_cast<TFiltroInicio*>(proxy_)->setInicio(lista_.fieldIndex(campo), IsBlank(texto) ? QString() : texto);
    selecionaLinha(0);
}

void TFormSelCNPJ::DBGridDblClick() {
    ButtonOKClick();
}

void TFormSelCNPJ::ButtonOKClick() {
    // With nothing selected (empty list, or a filter that leaves no row) there is nothing to
    // open: the screen stays as it is.
    const int row = LinhaSelecionada();
    if (row < 0)
        return;
    if (AbreInformante(DMZep().IBCConnection(), lista_, row))
        done(1);
}

void TFormSelCNPJ::ButtonCancelarClick() {
    reject();
}
