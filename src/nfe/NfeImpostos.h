#pragma once
// Taxes of an item (det/imposto) and its groups. Plain aggregates; clearing is assigning a fresh value.

#include "nfe/Currency.h"

#include <QString>

// ICMS of an item, whatever its group (ICMS00 ... ICMSSN900, ICMSPart, ICMSST, ICMSUFDest).
struct TICMS {
    QString Tag, orig, CST, CSOSN, modBC, modBCST, UFST, motDesICMS;
    QString spRedBC, svBC, spICMS, svICMS, spMVAST, spRedBCST, svBCST, spICMSST, svICMSST, spBCOp, svBCSTRet,
        svICMSSTRet, spCredSN, svCredICMSSN, svBCSTDest, svICMSSTDest, svICMSDeson, svICMSOP, spDif, svICMSDif,
        svBCUFDest, spFCPUFDest, spICMSUFDest, spICMSInter, spICMSInterPart, svFCPUFDest, svICMSUFDest, svICMSUFRemet;
    Currency pRedBC{}, vBC{}, pICMS{}, vICMS{}, pMVAST{}, pRedBCST{}, vBCST{}, pICMSST{}, vICMSST{}, pBCOp{},
        vBCSTRet{}, vICMSSTRet{}, pCredSN{}, vCredICMSSN{}, vBCSTDest{}, vICMSSTDest{}, vICMSDeson{}, vICMSOP{}, pDif{},
        vICMSDif{}, vBCUFDest{}, pFCPUFDest{}, pICMSUFDest{}, pICMSInter{}, pICMSInterPart{}, vFCPUFDest{},
        vICMSUFDest{}, vICMSUFRemet{};

    void Clear() { *this = {}; }
    void SetValues();
};

// IPI of an item.
struct TIPI {
    QString clEnq, CNPJProd, cSelo, qSelo, cEnq, CST;
    QString svBC, sqUnid, svUnid, spIPI, svIPI;
    Currency vBC{}, qUnid{}, vUnid{}, pIPI{}, vIPI{};

    void Clear() { *this = {}; }
    void SetValues();
};

// Import tax of an item.
struct TII {
    QString svBC, svDespAdu, svII, svIOF;
    Currency vBC{}, vDespAdu{}, vII{}, vIOF{};

    void Clear() { *this = {}; }
    void SetValues();
};

// PIS of an item.
struct TPIS {
    QString CST;
    QString svBC, spPIS, svPIS, sqBCProd, svAliqProd;
    Currency vBC{}, pPIS{}, vPIS{}, qBCProd{}, vAliqProd{};

    void Clear() { *this = {}; }
    void SetValues();
};

// PIS by substitution of an item.
struct TPISST {
    QString svBC, spPIS, sqBCProd, svAliqProd, svPIS;
    Currency vBC{}, pPIS{}, qBCProd{}, vAliqProd{}, vPIS{};

    void Clear() { *this = {}; }
    void SetValues();
};

// COFINS of an item.
struct TCOFINS {
    QString CST;
    QString svBC, spCOFINS, svCOFINS, svBCProd, svAliqProd, sqBCProd;
    Currency vBC{}, pCOFINS{}, vCOFINS{}, vBCProd{}, vAliqProd{}, qBCProd{};

    void Clear() { *this = {}; }
    void SetValues();
};

// COFINS by substitution of an item.
struct TCOFINSST {
    QString svBC, spCOFINS, sqBCProd, svAliqProd, svCOFINS;
    Currency vBC{}, pCOFINS{}, qBCProd{}, vAliqProd{}, vCOFINS{};

    void Clear() { *this = {}; }
    void SetValues();
};

// ISSQN of a service item.
struct TISSQN {
    QString cMunFG, cListServ, cSitTrib, sIndSS, cServico, cMun, cPais, nProcesso, indIncentivo;
    QString svBC, svAliq, svISSQN, svDeducao, svOutro, svDescIncond, svDescCond, svISSRet;
    Currency vBC{}, vAliq{}, vISSQN{}, vDeducao{}, vOutro{}, vDescIncond{}, vDescCond{}, vISSRet{};

    void Clear() { *this = {}; }
    void SetValues();
};

// Taxes of an item (det/imposto). The whole-document conversion converts its groups directly,
// not through this SetValues, so the approximate tax total stays unconverted there; its
// converted value is only readable, not part of the published model.
class TImposto {
public:
    // Element texts as read; SetValues converts it into the value behind vTotTribConvertido.
    QString svTotTrib;
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;

    void Clear() { *this = {}; }
    void SetValues();
    Currency vTotTribConvertido() const { return vTotTrib_; }

private:
    Currency vTotTrib_{};
};
