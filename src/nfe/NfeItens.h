#pragma once
// Items of the note (det) and their products (det/prod) with every group a product may carry.
// Plain aggregates; clearing is assigning a fresh value.

#include "nfe/Currency.h"
#include "nfe/NfeImpostos.h"
#include "nfe/TNfeCollection.h"

#include <QDate>
#include <QString>

// New vehicle sold (prod/veicProd); every value is kept as text.
struct TveicProd {
    QString tpOP, chassi, cCor, xCor, pot, Cilin, pesoL, pesoB, nSerie, tpComb, nMotor, CMT, dist, RENAVAM, anoMod,
        anoFab, tpPint, tpVeic, espVeic, VIN, condVeic, cMod, cCorDEN, lota, tpRest;

    void Clear() { *this = {}; }
};

// CIDE on fuel (comb/CIDE).
struct TCIDE {
    QString sqBCProd, svAliqProd, svCIDE;
    Currency qBCProd{}, vAliqProd{}, vCIDE{};

    void Clear() { *this = {}; }
    void SetValues();
};

// Pump meter readings (comb/encerrante), kept as text.
struct TEncerrante {
    QString nBico, nBomba, nTanque, vEncIni, vEncFin;

    void Clear() { *this = {}; }
};

// Fuel (prod/comb). Its SetValues is not part of the whole-document conversion.
struct Tcomb {
    QString cProdANP, cpMixGN, CODIF, UFCons;
    QString sqTemp;
    Currency qTemp{};
    TCIDE CIDE;
    TEncerrante Encerrante;

    void Clear() { *this = {}; }
    void SetValues();
};

// Addition of an import declaration (DI/adi). Not converted by the whole-document pass.
struct TAdiCollectionItem {
    QString cFabricante, nDraw;
    QString snAdicao, snSeqAdi, svDescDI;
    Currency vDescDI{};
    int nAdicao = 0, nSeqAdi = 0;

    void Clear() { *this = {}; }
    void SetValues();
};
using TAdiCollection = TNfeCollection<TAdiCollectionItem>;

// Import declaration (prod/DI).
struct TDICollectionItem {
    QString nDi, xLocDesemb, UFDesemb, cExportador, tpViaTransp, svAFRMM, tpIntermedio, CNPJ, UFTerceiro;
    QString sdDi, sdDesemb;
    QDate dDi, dDesemb;
    TAdiCollection adi;

    void Clear() { *this = {}; }
    void SetValues();
};
using TDICollection = TNfeCollection<TDICollectionItem>;

// Medicine batch (prod/med).
struct TMedCollectionItem {
    QString nLote;
    QString sqLote, sdFab, sdVal, svPMC;
    Currency qLote{}, vPMC{};
    QDate dFab, dVal;

    void Clear() { *this = {}; }
    void SetValues();
};
using TMedCollection = TNfeCollection<TMedCollectionItem>;

// Weapon (prod/arma).
struct TArmaCollectionItem {
    QString tpArma, nSerie, nCano, descr;

    void Clear() { *this = {}; }
};
using TArmaCollection = TNfeCollection<TArmaCollectionItem>;

// Indirect export (detExport/exportInd).
struct TexportInd {
    QString nRE, chNFe, sqExport;

    void Clear() { *this = {}; }
};

// Export detail (prod/detExport).
struct TdetExportCollectionItem {
    QString nDraw;
    TexportInd exportInd;

    void Clear() { *this = {}; }
};
using TdetExportCollection = TNfeCollection<TdetExportCollectionItem>;

// Tax of returned goods (impostoDevol).
struct TImpostoDevol {
    QString sIPI;
    QString spDevol, svIPIDevol;
    Currency vIPIDevol{};
    double pDevol = 0;

    void Clear() { *this = {}; }
    void SetValues();
};

// Product or service of an item (det/prod).
// SetValues converts its own values, then impostoDevol, each med and each DI.
struct TProd {
    QString cProd, nItem, cEAN, xProd, NCM, EXTIPI, genero, CFOP, uCom, cEANTrib, uTrib, IndTot, xPed, nItemPed, nFCI,
        NVE, cest;
    QString sqCom, svUnCom, svProd, sqTrib, svUnTrib, svFrete, svSeg, svDesc, svOutro;
    Currency qCom{}, vUnCom{}, vProd{}, qTrib{}, vUnTrib{}, vFrete{}, vSeg{}, vDesc{}, vOutro{};
    TveicProd veicProd;
    Tcomb comb;
    TImpostoDevol impostoDevol;
    TDICollection DI;
    TMedCollection med;
    TArmaCollection arma;
    TdetExportCollection detExport;

    void Clear() { *this = {}; }
    void SetValues();
};

// One item of the note (det).
struct TDetCollectionItem {
    QString nItem, infAdProd;
    TProd Prod;
    TImposto Imposto;
    TImpostoDevol ImpostoDevol;

    void Clear() { *this = {}; }
};
using TDetCollection = TNfeCollection<TDetCollectionItem>;
