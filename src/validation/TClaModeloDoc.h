#pragma once
// The fiscal-document models ("KV_MOD_DOC.TXT"): 01, 55, 65 ... with their names.

#include "validation/TCodigoCollection.h"

#include <QString>

using TModeloDocCollectionItem = TCodigoCollectionItem;
using TModeloDocCollection = TCodigoCollection;

class TClaModeloDoc {
public:
    TClaModeloDoc() = default;
    explicit TClaModeloDoc(const QString& tabPath) { Load(tabPath); }
    void Load(const QString& tabPath);

    const TModeloDocCollection& Data() const { return FData; }

    // First match in Data, else empty.
    QString GetDescricao(const QString& Codigo) const;

    // Why a table file could not be read (for the user), empty when all were read or absent.
    QString Erro() const { return FData.Erro(); }

private:
    TModeloDocCollection FData;
};
