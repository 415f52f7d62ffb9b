#include "nfe/TCOFINSST.h"

#include "nfe/NfeConversoes.h"

void TCOFINSST::Clear() {
    svBC.clear();
    spCOFINS.clear();
    sqBCProd.clear();
    svAliqProd.clear();
    svCOFINS.clear();
    vBC = Currency();
    pCOFINS = Currency();
    qBCProd = Currency();
    vAliqProd = Currency();
    vCOFINS = Currency();
}

void TCOFINSST::SetValues() {
    vBC = NfeTextToCurrency(svBC);
    pCOFINS = NfeTextToCurrency(spCOFINS);
    qBCProd = NfeTextToCurrency(sqBCProd);
    vAliqProd = NfeTextToCurrency(svAliqProd);
    vCOFINS = NfeTextToCurrency(svCOFINS);
}
