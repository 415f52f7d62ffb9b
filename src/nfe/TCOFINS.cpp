#include "nfe/TCOFINS.h"

#include "nfe/NfeConversoes.h"

void TCOFINS::Clear() {
    CST.clear();
    svBC.clear();
    spCOFINS.clear();
    svCOFINS.clear();
    svBCProd.clear();
    svAliqProd.clear();
    sqBCProd.clear();
    vBC = Currency();
    pCOFINS = Currency();
    vCOFINS = Currency();
    vBCProd = Currency();
    vAliqProd = Currency();
    qBCProd = Currency();
}

void TCOFINS::SetValues() {
    vBC = NfeTextToCurrency(svBC);
    pCOFINS = NfeTextToCurrency(spCOFINS);
    vCOFINS = NfeTextToCurrency(svCOFINS);
    vBCProd = NfeTextToCurrency(svBCProd);
    vAliqProd = NfeTextToCurrency(svAliqProd);
    qBCProd = NfeTextToCurrency(sqBCProd);
}
