#pragma once
// The ordering layer between a list screen's in-memory copy and its grid: column titles of the
// screen, an optional display form per column (masks), and a "begins with" filter on one column.
// Ordering, filtering and look-ups see the stored values.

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
    // Keeps the rows whose stored value in `coluna` begins with `inicio`, taken literally; an
    // empty `inicio` (or a negative column) keeps every row.
    void setFiltroInicio(int coluna, const QString& inicio);
    // Keeps only the source rows the test accepts (together with the "begins with" filter); an
    // empty test keeps every row.
    using FiltroLinha = std::function<bool(int sourceRow)>;
    void setFiltroLinha(FiltroLinha filtro);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Source rows in the order shown.
    QList<int> ordemLinhas() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QHash<int, QString> titulos_;
    QHash<int, Formato> formatos_;
    int colunaFiltro_ = -1;
    QString inicioFiltro_;
    FiltroLinha filtroLinha_;
};
