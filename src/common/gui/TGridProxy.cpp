#include "common/gui/TGridProxy.h"

QVariant TGridProxy::data(const QModelIndex& index, int role) const {
    if (role == Qt::DisplayRole && index.isValid()) {
        const auto it = formatos_.constFind(index.column());
        if (it != formatos_.constEnd())
            return it.value()(QSortFilterProxyModel::data(index, Qt::EditRole).toString());
    }
    return QSortFilterProxyModel::data(index, role);
}

QVariant TGridProxy::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const auto it = titulos_.constFind(section);
        if (it != titulos_.constEnd())
            return it.value();
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

QList<int> TGridProxy::ordemLinhas() const {
    QList<int> ordem;
    ordem.reserve(rowCount());
    for (int r = 0; r < rowCount(); ++r)
        ordem << mapToSource(index(r, 0)).row();
    return ordem;
}
