#pragma once
// Title-click ordering for the list screens: a click on a column title orders the list by that
// column (a second click on the same title turns the order around), paints that title blue with
// the arrow of its order and the others black, and widens the column to its title when the title
// does not fit. The hand cursor shows over the title row.

#include <QHeaderView>

class QSortFilterProxyModel;
class QTableView;

class TOrdenaHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TOrdenaHeader(QWidget* parent = nullptr);
    int orderedSection() const { return ordered_; }
    Qt::SortOrder orderedOrder() const { return ordem_; }
    void setOrderedSection(int section, Qt::SortOrder ordem = Qt::AscendingOrder);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    int ordered_ = -1;
    Qt::SortOrder ordem_ = Qt::AscendingOrder;
};

// Installs the ordering header on a grid whose model is the given proxy. A click on an empty list
// does nothing; a detail list (rows of another list's current row) cannot be reordered and says so.
TOrdenaHeader* OrdenaCampoGrid(QTableView* grid, QSortFilterProxyModel* proxy, bool listaDetalhe = false);

// After the list is reloaded: back to the model's own order, no title painted as ordered.
void RestauraOrdemOriginal(QTableView* grid, QSortFilterProxyModel* proxy);

// Row in the proxy's source model of the grid's current row; the first shown row when none is
// current; -1 for an empty grid.
int LinhaOrigemAtual(const QTableView* grid, const QSortFilterProxyModel* proxy);
