#include "nfe/TFat.h"

#include "nfe/NfeConversoes.h"

void TFat::Clear() {
    nFat.clear();
    svOrig.clear();
    svDesc.clear();
    svLiq.clear();
    vOrig = Currency();
    vDesc = Currency();
    vLiq = Currency();
}

void TFat::SetValues() {
    vOrig = NfeTextToCurrency(svOrig);
    vDesc = NfeTextToCurrency(svDesc);
    vLiq = NfeTextToCurrency(svLiq);
}
