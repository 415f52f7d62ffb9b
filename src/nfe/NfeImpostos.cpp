/*
 * Converts the text of each tax group of an item into Currency values, one field at a time,
 * through NfeTextToCurrency. An empty text, or one that is not a plain decimal number, gives zero;
 * the rest are rounded to four places. Each SetValues reads only its own struct's texts and
 * overwrites all of its converted fields, so calling it again after the texts change refreshes
 * every value. TImposto::SetValues converts only the approximate tax total and leaves its groups
 * to their own calls.
 */
#include "nfe/NfeImpostos.h"

#include "nfe/NfeConversoes.h"

// Converts every numeric ICMS text whatever the Tag or CST. Fields that a group does not carry
// stay empty and become zero, so a zero cannot tell an absent value from a real 0.00.
void TICMS::SetValues() {
    pRedBC = NfeTextToCurrency(spRedBC);
    vBC = NfeTextToCurrency(svBC);
    // The grammar takes "." as the decimal point: "18.00" gives 18, while "18,00" gives 0.
    pICMS = NfeTextToCurrency(spICMS);
    vICMS = NfeTextToCurrency(svICMS);
    pMVAST = NfeTextToCurrency(spMVAST);
    pRedBCST = NfeTextToCurrency(spRedBCST);
    vBCST = NfeTextToCurrency(svBCST);
    pICMSST = NfeTextToCurrency(spICMSST);
    vICMSST = NfeTextToCurrency(svICMSST);
    pBCOp = NfeTextToCurrency(spBCOp);
    vBCSTRet = NfeTextToCurrency(svBCSTRet);
    vICMSSTRet = NfeTextToCurrency(svICMSSTRet);
    pCredSN = NfeTextToCurrency(spCredSN);
    vCredICMSSN = NfeTextToCurrency(svCredICMSSN);
    vBCSTDest = NfeTextToCurrency(svBCSTDest);
    vICMSSTDest = NfeTextToCurrency(svICMSSTDest);
    vICMSDeson = NfeTextToCurrency(svICMSDeson);
    vICMSOP = NfeTextToCurrency(svICMSOP);
    pDif = NfeTextToCurrency(spDif);
    vICMSDif = NfeTextToCurrency(svICMSDif);
    vBCUFDest = NfeTextToCurrency(svBCUFDest);
    pFCPUFDest = NfeTextToCurrency(spFCPUFDest);
    pICMSUFDest = NfeTextToCurrency(spICMSUFDest);
    pICMSInter = NfeTextToCurrency(spICMSInter);
    pICMSInterPart = NfeTextToCurrency(spICMSInterPart);
    vFCPUFDest = NfeTextToCurrency(svFCPUFDest);
    vICMSUFDest = NfeTextToCurrency(svICMSUFDest);
    vICMSUFRemet = NfeTextToCurrency(svICMSUFRemet);
}

// Quantity and unit value also go through Currency, so extra decimals are rounded, ties to even:
// "1.23455" gives 1.2346 and "1.23445" gives 1.2344.
void TIPI::SetValues() {
    vBC = NfeTextToCurrency(svBC);
    qUnid = NfeTextToCurrency(sqUnid);
    vUnid = NfeTextToCurrency(svUnid);
    pIPI = NfeTextToCurrency(spIPI);
    vIPI = NfeTextToCurrency(svIPI);
}

void TII::SetValues() {
    vBC = NfeTextToCurrency(svBC);
    vDespAdu = NfeTextToCurrency(svDespAdu);
    vII = NfeTextToCurrency(svII);
    vIOF = NfeTextToCurrency(svIOF);
}

void TPIS::SetValues() {
    vBC = NfeTextToCurrency(svBC);
    pPIS = NfeTextToCurrency(spPIS);
    vPIS = NfeTextToCurrency(svPIS);
    qBCProd = NfeTextToCurrency(sqBCProd);
    vAliqProd = NfeTextToCurrency(svAliqProd);
}

void TPISST::SetValues() {
    vBC = NfeTextToCurrency(svBC);
    pPIS = NfeTextToCurrency(spPIS);
    qBCProd = NfeTextToCurrency(sqBCProd);
    vAliqProd = NfeTextToCurrency(svAliqProd);
    vPIS = NfeTextToCurrency(svPIS);
}

void TCOFINS::SetValues() {
    vBC = NfeTextToCurrency(svBC);
    pCOFINS = NfeTextToCurrency(spCOFINS);
    vCOFINS = NfeTextToCurrency(svCOFINS);
    vBCProd = NfeTextToCurrency(svBCProd);
    vAliqProd = NfeTextToCurrency(svAliqProd);
    qBCProd = NfeTextToCurrency(sqBCProd);
}

void TCOFINSST::SetValues() {
    vBC = NfeTextToCurrency(svBC);
    pCOFINS = NfeTextToCurrency(spCOFINS);
    qBCProd = NfeTextToCurrency(sqBCProd);
    vAliqProd = NfeTextToCurrency(svAliqProd);
    vCOFINS = NfeTextToCurrency(svCOFINS);
}

void TISSQN::SetValues() {
    vBC = NfeTextToCurrency(svBC);
    vAliq = NfeTextToCurrency(svAliq);
    vISSQN = NfeTextToCurrency(svISSQN);
    vDeducao = NfeTextToCurrency(svDeducao);
    vOutro = NfeTextToCurrency(svOutro);
    vDescIncond = NfeTextToCurrency(svDescIncond);
    vDescCond = NfeTextToCurrency(svDescCond);
    vISSRet = NfeTextToCurrency(svISSRet);
}

// Sets only the private total behind vTotTribConvertido; the groups held here are converted only
// by their own SetValues calls.
void TImposto::SetValues() {
    vTotTrib_ = NfeTextToCurrency(svTotTrib);
}
