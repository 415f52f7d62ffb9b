#include "nfe/TImposto.h"

#include "nfe/NfeConversoes.h"

void TImposto::Clear() {
    svTotTrib.clear();
    vTotTrib_ = Currency();
    ICMS.Clear();
    IPI.Clear();
    II.Clear();
    PIS.Clear();
    PISST.Clear();
    COFINS.Clear();
    COFINSST.Clear();
    ISSQN.Clear();
}

void TImposto::SetValues() {
    vTotTrib_ = NfeTextToCurrency(svTotTrib);
}
