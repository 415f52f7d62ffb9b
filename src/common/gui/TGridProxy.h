#pragma once
// The ordering layer between a list screen's in-memory copy and its grid: column titles of the
// screen, and an optional display form per column (masks). Ordering and look-ups still see the
// stored values.

#include <QHash>
#include <QSortFilterProxyModel>
#include <functional>

class TGridProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using Formato = std::function<QString(const QString&)>;

    explicit TGridProxy(QObject* parent = nullptr) : QSortFilterProxyModel(parent) {}

    void setTitulo(int coluna, const QString& titulo) { titulos_.insert(coluna, titulo); }
    void setFormato(int coluna, Formato formato) { formatos_.insert(coluna, std::move(formato)); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Source rows in the order shown.
    QList<int> ordemLinhas() const;

private:
    QHash<int, QString> titulos_;
    QHash<int, Formato> formatos_;
};
