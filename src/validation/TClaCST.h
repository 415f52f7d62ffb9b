#pragma once
// The tax-situation tables: CST, origin + situation ("TABCST.TXT", Data), and CSOSN of the
// simplified regime ("TABCSOSN.TXT", DataO).

#include "validation/TCodigoCollection.h"

#include <QString>

using TCSTCollectionItem = TCodigoCollectionItem;
using TCSTCollection = TCodigoCollection;
using TCSTOCollectionItem = TCodigoCollectionItem;
using TCSTPOCollection = TCodigoCollection;

class TClaCST {
public:
    TClaCST() = default;
    explicit TClaCST(const QString& tabPath) { Load(tabPath); }
    void Load(const QString& tabPath);

    const TCSTCollection& Data() const { return FData; }
    const TCSTPOCollection& DataO() const { return FDataO; }

    bool CheckCST(const QString& Codigo) const { return FData.Contains(Codigo); }
    bool CheckCson(const QString& Codigo) const { return FDataO.Contains(Codigo); }
    // First match in Data, else in DataO, else empty.
    QString GetDescricao(const QString& Codigo) const;

    // Why a table file could not be read (for the user), empty when all were read or absent.
    QString Erro() const { return !FData.Erro().isEmpty() ? FData.Erro() : FDataO.Erro(); }

private:
    TCSTCollection FData;
    TCSTPOCollection FDataO;
};
