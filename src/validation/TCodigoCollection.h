#pragma once
// An ordered list of (code, description) rows read from one reference file. Codes are text:
// "5102" and "05102" differ. Duplicates are kept; every look-up answers the first one.

#include <QHash>
#include <QList>
#include <QString>

struct TCodigoCollectionItem {
    QString Codigo;
    QString Descricao;
};

class TCodigoCollection {
public:
    int Count() const { return int(FItems.size()); }
    const TCodigoCollectionItem& Items(int i) const { return FItems.at(i); }
    QList<TCodigoCollectionItem>::const_iterator begin() const { return FItems.cbegin(); }
    QList<TCodigoCollectionItem>::const_iterator end() const { return FItems.cend(); }

    void Add(const QString& codigo, const QString& descricao);
    void Clear();

    // The first row with exactly this code, or nullptr.
    const TCodigoCollectionItem* Find(const QString& codigo) const;
    bool Contains(const QString& codigo) const { return Find(codigo) != nullptr; }

    // Reads every data line of the file (field 1 code, field 2 description). A missing file
    // leaves the list empty without a word; a file that exists but cannot be read leaves it
    // empty too, with the message for the user in Erro(), since then every code would be refused
    // for no visible reason.
    void LoadFromFile(const QString& arquivo);
    const QString& Erro() const { return FErro; }

private:
    QList<TCodigoCollectionItem> FItems;
    QHash<QString, int> FPrimeiro; // code -> index of its first row
    QString FErro;
};
