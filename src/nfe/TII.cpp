#include "nfe/TII.h"

#include "nfe/NfeConversoes.h"

void TII::Clear() {
    svBC.clear();
    svDespAdu.clear();
    svII.clear();
    svIOF.clear();
    vBC = Currency();
    vDespAdu = Currency();
    vII = Currency();
    vIOF = Currency();
}

void TII::SetValues() {
    vBC = NfeTextToCurrency(svBC);
    vDespAdu = NfeTextToCurrency(svDespAdu);
    vII = NfeTextToCurrency(svII);
    vIOF = NfeTextToCurrency(svIOF);
}
