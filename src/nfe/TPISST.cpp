#include "nfe/TPISST.h"

#include "nfe/NfeConversoes.h"

void TPISST::Clear() {
    svBC.clear();
    spPIS.clear();
    sqBCProd.clear();
    svAliqProd.clear();
    svPIS.clear();
    vBC = Currency();
    pPIS = Currency();
    qBCProd = Currency();
    vAliqProd = Currency();
    vPIS = Currency();
}

void TPISST::SetValues() {
    vBC = NfeTextToCurrency(svBC);
    pPIS = NfeTextToCurrency(spPIS);
    qBCProd = NfeTextToCurrency(sqBCProd);
    vAliqProd = NfeTextToCurrency(svAliqProd);
    vPIS = NfeTextToCurrency(svPIS);
}
