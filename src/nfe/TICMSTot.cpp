#include "nfe/TICMSTot.h"

#include "nfe/NfeConversoes.h"

void TICMSTot::Clear() {
    svBC.clear();
    svICMS.clear();
    svBCST.clear();
    svST.clear();
    svProd.clear();
    svFrete.clear();
    svSeg.clear();
    svDesc.clear();
    svII.clear();
    svIPI.clear();
    svPIS.clear();
    svCOFINS.clear();
    svOutro.clear();
    svNF.clear();
    svICMSDeson.clear();
    svTotTrib.clear();
    svFCPUFDest.clear();
    svICMSUFDest.clear();
    svICMSUFRemet.clear();
    vBC = Currency();
    vICMS = Currency();
    vBCST = Currency();
    vST = Currency();
    vProd = Currency();
    vFrete = Currency();
    vSeg = Currency();
    vDesc = Currency();
    vII = Currency();
    vIPI = Currency();
    vPIS = Currency();
    vCOFINS = Currency();
    vOutro = Currency();
    vNF = Currency();
    vICMSDeson = Currency();
    vTotTrib = Currency();
    vFCPUFDest = Currency();
    vICMSUFDest = Currency();
    vICMSUFRemet = Currency();
}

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
