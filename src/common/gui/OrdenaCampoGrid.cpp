/*
 * Adds title-click ordering to a grid. The header subclass only records which section is ordered
 * and in which direction, and paints it that way. The click handler sorts the proxy and then
 * records the result in the header, and RestauraOrdemOriginal clears both together. Because rows
 * are reordered in the proxy, grid rows no longer match source rows, so LinhaOrigemAtual maps the
 * current row back.
 */
#include "common/gui/OrdenaCampoGrid.h"

#include "common/ZepDialogs.h"

#include <QSortFilterProxyModel>
#include <QStyleOptionHeader>
#include <QTableView>

TOrdenaHeader::TOrdenaHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setCursor(Qt::PointingHandCursor);
    setHighlightSections(false);
}

void TOrdenaHeader::setOrderedSection(int section, Qt::SortOrder ordem) {
    ordered_ = section;
    ordem_ = ordem;
    viewport()->update();
}

void TOrdenaHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    option->palette.setColor(QPalette::ButtonText, logicalIndex == ordered_ ? Qt::blue : Qt::black);
    // The arrow as the toolkit's own header draws it for each order.
    option->sortIndicator = logicalIndex != ordered_       ? QStyleOptionHeader::None
                            : ordem_ == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                           : QStyleOptionHeader::SortUp;
}

TOrdenaHeader* OrdenaCampoGrid(QTableView* grid, QSortFilterProxyModel* proxy, bool listaDetalhe) {
    auto* header = new TOrdenaHeader(grid);
    grid->setHorizontalHeader(header);
    // Turns off the view's own click sorting, leaving ordering to the handler below so the two
    // cannot compete.
    grid->setSortingEnabled(false);
    QObject::connect(header, &QHeaderView::sectionClicked, grid, [grid, proxy, header, listaDetalhe](int section) {
        if (proxy->rowCount() == 0)
            return;
        if (listaDetalhe) {
            ShowMessageKind(DialogKind::Warning, QStringLiteral("Não é possivel ordenar esta coluna!"));
            return;
        }
        // A click on column 2 orders it ascending, a second click on it descending, and a third
        // ascending again; a click on any other column starts ascending.
        const Qt::SortOrder ordem = header->orderedSection() == section && header->orderedOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        proxy->sort(section, ordem);
        header->setOrderedSection(section, ordem);
        const QString title = proxy->headerData(section, Qt::Horizontal).toString();
        const int titleWidth = header->fontMetrics().horizontalAdvance(title);
        // The extra 10 pixels leave room beyond the bare title text.
        if (grid->columnWidth(section) < titleWidth)
            grid->setColumnWidth(section, titleWidth + 10);
    });
    return header;
}

void RestauraOrdemOriginal(QTableView* grid, QSortFilterProxyModel* proxy) {
    // A sort column of -1 returns the proxy to the source model's order.
    proxy->sort(-1);
    // The cast fails on a grid that never got the ordering header, so only the proxy order is
    // reset then.
    if (auto* header = qobject_cast<TOrdenaHeader*>(grid->horizontalHeader()))
        header->setOrderedSection(-1);
}

int LinhaOrigemAtual(const QTableView* grid, const QSortFilterProxyModel* proxy) {
    QModelIndex atual = grid->currentIndex();
    // Falls back to the first shown row; on an empty proxy that index is invalid too, giving -1.
    if (!atual.isValid())
        atual = proxy->index(0, 0);
    return atual.isValid() ? proxy->mapToSource(atual).row() : -1;
}
