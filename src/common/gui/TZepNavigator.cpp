/*
 * Four tool buttons move the grid's current row: each click is turned by move into a target row,
 * which Posiciona makes current, selected and scrolled into view. Absolute moves go to the first
 * or last row; relative ones step from the current row and stop at either end.
 */
#include "common/gui/TZepNavigator.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>

namespace {
QToolButton* botao(QWidget* parent, const char* nome, const QString& texto, const QString& dica) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    // The buttons take no focus, so clicking them leaves the keyboard focus where it was, on the
    // grid.
    b->setFocusPolicy(Qt::NoFocus);
    parent->layout()->addWidget(b);
    return b;
}
} // namespace

TZepNavigator::TZepNavigator(QTableView* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Primeiro = botao(this, "Primeiro", QStringLiteral("|<"), QStringLiteral("Primeiro registro"));
    Anterior = botao(this, "Anterior", QStringLiteral("<"), QStringLiteral("Registro anterior"));
    Proximo = botao(this, "Proximo", QStringLiteral(">"), QStringLiteral("Próximo registro"));
    Ultimo = botao(this, "Ultimo", QStringLiteral(">|"), QStringLiteral("Último registro"));
    // With absolute set, delta 0 means the first row and -1 the last.
    connect(Primeiro, &QToolButton::clicked, this, [this] { move(0, true); });
    connect(Anterior, &QToolButton::clicked, this, [this] { move(-1, false); });
    connect(Proximo, &QToolButton::clicked, this, [this] { move(1, false); });
    connect(Ultimo, &QToolButton::clicked, this, [this] { move(-1, true); });
}

void TZepNavigator::Posiciona(QTableView* grid, int row) {
    QAbstractItemModel* model = grid->model();
    // A row outside the model is ignored and the current row stays as it was.
    if (!model || row < 0 || row >= model->rowCount())
        return;
    const QModelIndex index = model->index(row, 0);
    // ClearAndSelect with Rows replaces any selection by the whole row and makes it current in one
    // step.
    grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid->scrollTo(index);
}

void TZepNavigator::move(int delta, bool absolute) {
    QAbstractItemModel* model = grid_->model();
    // An empty model leaves nothing to move to.
    if (!model || model->rowCount() == 0)
        return;
    const int last = model->rowCount() - 1;
    int row;
    if (absolute)
        row = delta < 0 ? last : 0;
    else
        row = qBound(0, (grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0) + delta, last);
    Posiciona(grid_, row);
}
