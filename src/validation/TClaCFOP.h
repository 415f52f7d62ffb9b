#pragma once
// The CFOP tables: the current four-digit table ("TABCFOP.TXT", Data) and a second list
// searched after it ("TABCFOPO.TXT", DataO: the older three-digit codes).

#include "validation/TCodigoCollection.h"

#include <QString>

using TCFOPCollectionItem = TCodigoCollectionItem;
using TCFOPCollection = TCodigoCollection;
using TCFOPOCollectionItem = TCodigoCollectionItem;
using TCFOPOCollection = TCodigoCollection;

class TClaCFOP {
public:
    TClaCFOP() = default;
    // Loads both files from the tables folder.
    explicit TClaCFOP(const QString& tabPath) { Load(tabPath); }
    void Load(const QString& tabPath);

    const TCFOPCollection& Data() const { return FData; }
    const TCFOPOCollection& DataO() const { return FDataO; }

    // Description of the first row of Data with exactly this code, else of DataO; empty when unknown.
    QString GetDescricao(const QString& Codigo) const;

    // Direction of an all-digit code, by its numeric value. Exit: 500 or more for a code written
    // with a leading '0', otherwise 5000 or more.
    static bool IsCFOPSaida(const QString& cfop);
    // Entry: only the returns and annulments listed in the implementation.
    static bool IsCFOPEntrada(const QString& cfop);

    // Why a table file could not be read (for the user), empty when all were read or absent.
    QString Erro() const { return !FData.Erro().isEmpty() ? FData.Erro() : FDataO.Erro(); }

private:
    TCFOPCollection FData;
    TCFOPOCollection FDataO;
};
