#pragma once
// An in-memory table with named fields: the lists the screens show and the work lists of the
// import. Rows are appended, changed, deleted, found by several fields and ordered by a field;
// views put a QSortFilterProxyModel over it for filters and title-click ordering.
// Text fields keep at most their declared size (longer text is cut, as a fixed-size field would).

#include <QAbstractTableModel>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class TClaMemTable : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Campo {
        QString nome;
        int tamanho = 0; // text fields: maximum length (0 = unlimited)
        QMetaType::Type tipo = QMetaType::QString;
    };

    enum LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    explicit TClaMemTable(const QList<Campo>& campos, QObject* parent = nullptr);

    const QList<Campo>& campos() const { return campos_; }
    QStringList fieldNames() const;
    int fieldIndex(const QString& nome) const; // case-insensitive; -1 when unknown

    // Appends a row; fields not given are empty text (text fields) or null. Returns its row.
    int append(const QVariantMap& valores);
    int appendRow(const QVariantList& valoresEmOrdem);
    bool remove(int row);
    void clear();
    int count() const { return static_cast<int>(linhas_.size()); }

    QVariant value(int row, const QString& campo) const;
    QVariant value(int row, int coluna) const;
    QString text(int row, const QString& campo) const { return value(row, campo).toString(); }
    bool setValue(int row, const QString& campo, const QVariant& valor);

    // First row whose fields equal the values (text compared exactly, or ignoring case, or as a
    // prefix with PartialKey); -1 when none.
    int locate(const QStringList& campos, const QVariantList& valores, LocateOptions opcoes = {}) const;

    // Orders the rows by one field (stable; text in the locale's order, empty and null first).
    void sortBy(const QString& campo, Qt::SortOrder ordem = Qt::AscendingOrder);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QVariant ajusta(int coluna, const QVariant& valor) const;
    QVariantList linhaVazia() const;

    QList<Campo> campos_;
    QList<QVariantList> linhas_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TClaMemTable::LocateOptions)
