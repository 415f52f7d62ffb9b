#include "nfe/TCIDE.h"

#include "nfe/NfeConversoes.h"

void TCIDE::Clear() {
    sqBCProd.clear();
    svAliqProd.clear();
    svCIDE.clear();
    qBCProd = Currency();
    vAliqProd = Currency();
    vCIDE = Currency();
}

void TCIDE::SetValues() {
    qBCProd = NfeTextToCurrency(sqBCProd);
    vAliqProd = NfeTextToCurrency(svAliqProd);
    vCIDE = NfeTextToCurrency(svCIDE);
}
