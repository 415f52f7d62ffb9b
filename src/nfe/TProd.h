#pragma once
// Product or service of an item (det/prod).
// SetValues converts its own values, then impostoDevol, each med and each DI.

#include "nfe/Currency.h"
#include "nfe/TArmaCollectionItem.h"
#include "nfe/TDICollectionItem.h"
#include "nfe/TImpostoDevol.h"
#include "nfe/TMedCollectionItem.h"
#include "nfe/Tcomb.h"
#include "nfe/TdetExportCollectionItem.h"
#include "nfe/TveicProd.h"

#include <QString>

class TProd {
public:
    TProd() { Clear(); }

    QString cProd, nItem, cEAN, xProd, NCM, EXTIPI, genero, CFOP, uCom, cEANTrib, uTrib, IndTot, xPed, nItemPed, nFCI,
        NVE, cest;
    // Element texts as read; SetValues converts them into the typed values below.
    QString sqCom, svUnCom, svProd, sqTrib, svUnTrib, svFrete, svSeg, svDesc, svOutro;
    Currency qCom{}, vUnCom{}, vProd{}, qTrib{}, vUnTrib{}, vFrete{}, vSeg{}, vDesc{}, vOutro{};
    TveicProd veicProd;
    Tcomb comb;
    TImpostoDevol impostoDevol;
    TDICollection DI;
    TMedCollection med;
    TArmaCollection arma;
    TdetExportCollection detExport;

    void Clear();
    void SetValues();
};
