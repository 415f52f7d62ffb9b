#pragma once
// ICMS totals of the note (total/ICMSTot).

#include "nfe/Currency.h"

#include <QString>

class TICMSTot {
public:
    TICMSTot() { Clear(); }

    // Element texts as read; SetValues converts them into the typed values below.
    QString svBC, svICMS, svBCST, svST, svProd, svFrete, svSeg, svDesc, svII, svIPI, svPIS, svCOFINS, svOutro, svNF,
        svICMSDeson, svTotTrib, svFCPUFDest, svICMSUFDest, svICMSUFRemet;
    Currency vBC{}, vICMS{}, vBCST{}, vST{}, vProd{}, vFrete{}, vSeg{}, vDesc{}, vII{}, vIPI{}, vPIS{}, vCOFINS{},
        vOutro{}, vNF{}, vICMSDeson{}, vTotTrib{}, vFCPUFDest{}, vICMSUFDest{}, vICMSUFRemet{};

    void Clear();
    void SetValues();
};
