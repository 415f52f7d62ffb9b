#include "nfe/TImpostoDevol.h"

#include "nfe/NfeConversoes.h"

void TImpostoDevol::Clear() {
    sIPI.clear();
    spDevol.clear();
    svIPIDevol.clear();
    pDevol = 0.0;
    vIPIDevol = Currency();
}

void TImpostoDevol::SetValues() {
    pDevol = NfeTextToDecimal(spDevol);
    vIPIDevol = NfeTextToCurrency(svIPIDevol);
}
