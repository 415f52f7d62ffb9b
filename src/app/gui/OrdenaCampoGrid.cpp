#include "app/gui/OrdenaCampoGrid.h"

#include <QSortFilterProxyModel>
#include <QStyleOptionHeader>
#include <QTableView>

TOrdenaHeader::TOrdenaHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setCursor(Qt::PointingHandCursor);
    setHighlightSections(false);
}

void TOrdenaHeader::setOrderedSection(int section) {
    ordered_ = section;
    viewport()->update();
}

void TOrdenaHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    option->palette.setColor(QPalette::ButtonText, logicalIndex == ordered_ ? Qt::blue : Qt::black);
    option->sortIndicator = QStyleOptionHeader::None;
}

TOrdenaHeader* OrdenaCampoGrid(QTableView* grid, QSortFilterProxyModel* proxy) {
    auto* header = new TOrdenaHeader(grid);
    grid->setHorizontalHeader(header);
    grid->setSortingEnabled(false);
    QObject::connect(header, &QHeaderView::sectionClicked, grid, [grid, proxy, header](int section) {
        proxy->sort(section, Qt::AscendingOrder);
        header->setOrderedSection(section);
        const QString title = proxy->headerData(section, Qt::Horizontal).toString();
        const int needed = header->fontMetrics().horizontalAdvance(title) + 10;
        if (grid->columnWidth(section) < needed)
            grid->setColumnWidth(section, needed);
    });
    return header;
}
