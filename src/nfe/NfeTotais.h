#pragma once
// Totals of the note (group total). Plain aggregates; clearing is assigning a fresh value.

#include "nfe/Currency.h"

#include <QDate>
#include <QString>

// ICMS totals of the note (total/ICMSTot).
struct TICMSTot {
    QString svBC, svICMS, svBCST, svST, svProd, svFrete, svSeg, svDesc, svII, svIPI, svPIS, svCOFINS, svOutro, svNF,
        svICMSDeson, svTotTrib, svFCPUFDest, svICMSUFDest, svICMSUFRemet;
    Currency vBC{}, vICMS{}, vBCST{}, vST{}, vProd{}, vFrete{}, vSeg{}, vDesc{}, vII{}, vIPI{}, vPIS{}, vCOFINS{},
        vOutro{}, vNF{}, vICMSDeson{}, vTotTrib{}, vFCPUFDest{}, vICMSUFDest{}, vICMSUFRemet{};

    void Clear() { *this = {}; }
    void SetValues();
};

// Service totals (total/ISSQNtot).
struct TISSQNtot {
    QString cRegTrib;
    QString svServ, svBC, svISS, svPIS, svCOFINS, svDeducao, svOutro, svDescIncond, svDescCond, svISSRet, sdCompet;
    Currency vServ{}, vBC{}, vISS{}, vPIS{}, vCOFINS{}, vDeducao{}, vOutro{}, vDescIncond{}, vDescCond{}, vISSRet{};
    QDate dCompet;

    void Clear() { *this = {}; }
    void SetValues();
};

// Retained taxes (total/retTrib).
struct TretTrib {
    QString svRetPIS, svRetCOFINS, svRetCSLL, svBCIRRF, svIRRF, svBCRetPrev, svRetPrev;
    Currency vRetPIS{}, vRetCOFINS{}, vRetCSLL{}, vBCIRRF{}, vIRRF{}, vBCRetPrev{}, vRetPrev{};

    void Clear() { *this = {}; }
    void SetValues();
};

// Totals (group total).
struct TTotal {
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;

    void Clear() { *this = {}; }
};
