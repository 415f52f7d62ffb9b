#include "nfe/NfeTotais.h"

#include "nfe/NfeConversoes.h"

void TICMSTot::SetValues() {
    vBC = NfeTextToCurrency(svBC);
    vICMS = NfeTextToCurrency(svICMS);
    vBCST = NfeTextToCurrency(svBCST);
    vST = NfeTextToCurrency(svST);
    vProd = NfeTextToCurrency(svProd);
    vFrete = NfeTextToCurrency(svFrete);
    vSeg = NfeTextToCurrency(svSeg);
    vDesc = NfeTextToCurrency(svDesc);
    vII = NfeTextToCurrency(svII);
    vIPI = NfeTextToCurrency(svIPI);
    vPIS = NfeTextToCurrency(svPIS);
    vCOFINS = NfeTextToCurrency(svCOFINS);
    vOutro = NfeTextToCurrency(svOutro);
    vNF = NfeTextToCurrency(svNF);
    vICMSDeson = NfeTextToCurrency(svICMSDeson);
    vTotTrib = NfeTextToCurrency(svTotTrib);
    vFCPUFDest = NfeTextToCurrency(svFCPUFDest);
    vICMSUFDest = NfeTextToCurrency(svICMSUFDest);
    vICMSUFRemet = NfeTextToCurrency(svICMSUFRemet);
}

void TISSQNtot::SetValues() {
    vServ = NfeTextToCurrency(svServ);
    vBC = NfeTextToCurrency(svBC);
    vISS = NfeTextToCurrency(svISS);
    vPIS = NfeTextToCurrency(svPIS);
    vCOFINS = NfeTextToCurrency(svCOFINS);
    vDeducao = NfeTextToCurrency(svDeducao);
    vOutro = NfeTextToCurrency(svOutro);
    vDescIncond = NfeTextToCurrency(svDescIncond);
    vDescCond = NfeTextToCurrency(svDescCond);
    vISSRet = NfeTextToCurrency(svISSRet);
    dCompet = NfeTextToDate(sdCompet);
}

void TretTrib::SetValues() {
    vRetPIS = NfeTextToCurrency(svRetPIS);
    vRetCOFINS = NfeTextToCurrency(svRetCOFINS);
    vRetCSLL = NfeTextToCurrency(svRetCSLL);
    vBCIRRF = NfeTextToCurrency(svBCIRRF);
    vIRRF = NfeTextToCurrency(svIRRF);
    vBCRetPrev = NfeTextToCurrency(svBCRetPrev);
    vRetPrev = NfeTextToCurrency(svRetPrev);
}
