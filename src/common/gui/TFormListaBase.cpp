/*
 * Builds the frame shared by the list screens: the in-memory copy feeds a TGridProxy, which a
 * read-only, single-row-selection grid shows, with layouts added by the screen above it and the
 * navigator, the screen's buttons and the status bar below. LinhaAtual and TextoAtual speak in
 * rows of the copy, mapped back from the grid's row through the proxy, while PosicionaGrade takes
 * a row as shown. The window size and column layout are saved under "Listas/" plus the object name
 * in done and restored on the first show, just before FormActivate runs.
 */
#include "common/gui/TFormListaBase.h"

#include "common/gui/OrdenaCampoGrid.h"
#include "common/gui/TGridProxy.h"
#include "common/gui/TZepNavigator.h"
#include "common/gui/ZepForms.h"
#include "db/TClaMemTable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

TFormListaBase::TFormListaBase(TClaMemTable* lista, Posse posse, QWidget* parent, const char* nomeGrade)
    : QDialog(parent), lista_(lista) {
    // With DaTela the copy becomes a child of the dialog and is freed with it; with Externa the
    // caller keeps it and it must outlive the screen.
    if (posse == Posse::DaTela)
        lista_->setParent(this);

    proxy_ = new TGridProxy(this);
    proxy_->setSourceModel(lista_);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QString::fromLatin1(nomeGrade));
    DBGrid1->setModel(proxy_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    OrdenaCampoGrid(DBGrid1, proxy_);

    DBNavigator1 = new TZepNavigator(DBGrid1, this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    topo_ = new QVBoxLayout;
    topo_->setContentsMargins(0, 0, 0, 0);
    botoes_ = new QHBoxLayout;
    botoes_->addWidget(DBNavigator1);
    botoes_->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo_);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(botoes_);
    layout->addWidget(StatusBar1);

    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { GradeDuploClique(); });
    // The filter sees the grid's keys before the table view does, so Enter on a row can be taken
    // over here.
    DBGrid1->installEventFilter(this);
    // The user may put the columns in another order; the screen comes back as it was left.
    DBGrid1->horizontalHeader()->setSectionsMovable(true);
    // Virtual dispatch happens at show time, when the screen is complete.
    AoMostrarPrimeiraVez(this, [this] {
        restauraAparencia();
        FormActivate();
    });
}

// The size of the window and the order and widths of the columns, kept per screen in the user's
// settings when the screen closes and brought back when it opens again.
void TFormListaBase::restauraAparencia() {
    // Without an object name there is no key to store under; done likewise saves nothing then.
    if (objectName().isEmpty())
        return;
    const QSettings s;
    const QString grupo = QStringLiteral("Listas/") + objectName();
    const QSize tamanho = s.value(grupo + QStringLiteral("/Tamanho")).toSize();
    if (tamanho.isValid()) {
        // Never larger than the screen it opens on.
        const QSize cabe = screen() ? screen()->availableGeometry().size() : tamanho;
        // For example a saved 1600x1000 on a screen whose available area is 1366x728 opens at
        // 1366x728.
        resize(tamanho.boundedTo(cabe));
    }
    const QByteArray colunas = s.value(grupo + QStringLiteral("/Colunas")).toByteArray();
    if (!colunas.isEmpty())
        DBGrid1->horizontalHeader()->restoreState(colunas);
}

void TFormListaBase::done(int resultado) {
    if (!objectName().isEmpty()) {
        QSettings s;
        const QString grupo = QStringLiteral("Listas/") + objectName();
        // Saved before QDialog::done so the grid and window are still as the user left them.
        s.setValue(grupo + QStringLiteral("/Tamanho"), size());
        s.setValue(grupo + QStringLiteral("/Colunas"), DBGrid1->horizontalHeader()->saveState());
    }
    QDialog::done(resultado);
}

bool TFormListaBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // Enter with no modifier but the keypad one, and only while a row is shown; otherwise the
        // key goes on to the grid as usual.
        if (enter && LinhaAtual() >= 0) {
            EnterNaLinha();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormListaBase::AdicionaTopo(QLayout* topo) {
    topo_->addLayout(topo);
}

void TFormListaBase::AdicionaBotoes(const QList<QPushButton*>& botoes) {
    for (QPushButton* b : botoes)
        botoes_->addWidget(b);
}

int TFormListaBase::LinhaAtual() const {
    return LinhaOrigemAtual(DBGrid1, proxy_);
}

QString TFormListaBase::TextoAtual(const QString& campo) const {
    const int row = LinhaAtual();
    // With no row shown the copy is not read at all and an empty string comes back.
    return row < 0 ? QString() : lista_->text(row, campo);
}

void TFormListaBase::ListaRecarregada() {
    RestauraOrdemOriginal(DBGrid1, proxy_);
    PosicionaGrade(0);
}

void TFormListaBase::PosicionaGrade(int linhaGrade) {
    // Out-of-range rows, including any row of an empty grid, clear the selection instead of moving
    // it.
    if (linhaGrade < 0 || linhaGrade >= proxy_->rowCount()) {
        DBGrid1->selectionModel()->clear();
        return;
    }
    // linhaGrade is a row of the proxy, which is the model Posiciona looks up in the grid.
    TZepNavigator::Posiciona(DBGrid1, linhaGrade);
}
