#pragma once
// ICMS of an item, whatever its group (ICMS00 ... ICMSSN900, ICMSPart, ICMSST, ICMSUFDest).

#include "nfe/Currency.h"

#include <QString>

class TICMS {
public:
    TICMS() { Clear(); }

    QString Tag, orig, CST, CSOSN, modBC, modBCST, UFST, motDesICMS;
    // Element texts as read; SetValues converts them into the typed values below.
    QString spRedBC, svBC, spICMS, svICMS, spMVAST, spRedBCST, svBCST, spICMSST, svICMSST, spBCOp, svBCSTRet,
        svICMSSTRet, spCredSN, svCredICMSSN, svBCSTDest, svICMSSTDest, svICMSDeson, svICMSOP, spDif, svICMSDif,
        svBCUFDest, spFCPUFDest, spICMSUFDest, spICMSInter, spICMSInterPart, svFCPUFDest, svICMSUFDest, svICMSUFRemet;
    Currency pRedBC{}, vBC{}, pICMS{}, vICMS{}, pMVAST{}, pRedBCST{}, vBCST{}, pICMSST{}, vICMSST{}, pBCOp{},
        vBCSTRet{}, vICMSSTRet{}, pCredSN{}, vCredICMSSN{}, vBCSTDest{}, vICMSSTDest{}, vICMSDeson{}, vICMSOP{}, pDif{},
        vICMSDif{}, vBCUFDest{}, pFCPUFDest{}, pICMSUFDest{}, pICMSInter{}, pICMSInterPart{}, vFCPUFDest{},
        vICMSUFDest{}, vICMSUFRemet{};

    void Clear();
    void SetValues();
};
