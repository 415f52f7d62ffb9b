#include "nfe/TPIS.h"

#include "nfe/NfeConversoes.h"

void TPIS::Clear() {
    CST.clear();
    svBC.clear();
    spPIS.clear();
    svPIS.clear();
    sqBCProd.clear();
    svAliqProd.clear();
    vBC = Currency();
    pPIS = Currency();
    vPIS = Currency();
    qBCProd = Currency();
    vAliqProd = Currency();
}

void TPIS::SetValues() {
    vBC = NfeTextToCurrency(svBC);
    pPIS = NfeTextToCurrency(spPIS);
    vPIS = NfeTextToCurrency(svPIS);
    qBCProd = NfeTextToCurrency(sqBCProd);
    vAliqProd = NfeTextToCurrency(svAliqProd);
}
