/*
 * A proxy that changes what the grid displays, its alignment and its headers, while its filters
 * compare the stored values. Display masks are applied only to DisplayRole, built from the
 * source's EditRole text, so sorting and filtering keep working on the unformatted data. The row
 * test and the "begins with" filter combine: a row is shown only when both accept it.
 */
#include "common/gui/TGridProxy.h"

QVariant TGridProxy::data(const QModelIndex& index, int role) const {
    if (role == Qt::DisplayRole && index.isValid()) {
        const auto it = formatos_.constFind(index.column());
        if (it != formatos_.constEnd())
            return it.value()(QSortFilterProxyModel::data(index, Qt::EditRole).toString());
    }
    // Amounts and other numbers line up on the right, as in the report.
    if (role == Qt::TextAlignmentRole && index.isValid()) {
        // Alignment follows the stored value's type: integers and doubles go right, everything
        // else, text included, keeps the default.
        const int tipo = QSortFilterProxyModel::data(index, Qt::EditRole).typeId();
        if (tipo == QMetaType::LongLong || tipo == QMetaType::Int || tipo == QMetaType::Double)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return QSortFilterProxyModel::data(index, role);
}

QVariant TGridProxy::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const auto it = titulos_.constFind(section);
        if (it != titulos_.constEnd())
            return it.value();
    }
    // Columns without a title of their own fall back to the source model's header.
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

QList<int> TGridProxy::ordemLinhas() const {
    QList<int> ordem;
    ordem.reserve(rowCount());
    for (int r = 0; r < rowCount(); ++r)
        ordem << mapToSource(index(r, 0)).row();
    return ordem;
}

void TGridProxy::setFiltroInicio(int coluna, const QString& inicio) {
    colunaFiltro_ = coluna;
    inicioFiltro_ = inicio;
    invalidateFilter();
}

void TGridProxy::setFiltroLinha(FiltroLinha filtro) {
    filtroLinha_ = std::move(filtro);
    invalidateFilter();
}

bool TGridProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // The row test runs first, so a row it refuses is never compared by text.
    if (filtroLinha_ && !filtroLinha_(sourceRow))
        return false;
    if (inicioFiltro_.isEmpty() || colunaFiltro_ < 0)
        return true;
    const QModelIndex celula = sourceModel()->index(sourceRow, colunaFiltro_, sourceParent);
    // The comparison is case-sensitive: with "AB" a row holding "ABC" stays and one holding "abc"
    // is hidden.
    return celula.data(Qt::EditRole).toString().startsWith(inicioFiltro_);
}
