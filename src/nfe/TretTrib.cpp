#include "nfe/TretTrib.h"

#include "nfe/NfeConversoes.h"

void TretTrib::Clear() {
    svRetPIS.clear();
    svRetCOFINS.clear();
    svRetCSLL.clear();
    svBCIRRF.clear();
    svIRRF.clear();
    svBCRetPrev.clear();
    svRetPrev.clear();
    vRetPIS = Currency();
    vRetCOFINS = Currency();
    vRetCSLL = Currency();
    vBCIRRF = Currency();
    vIRRF = Currency();
    vBCRetPrev = Currency();
    vRetPrev = Currency();
}

void TretTrib::SetValues() {
    vRetPIS = NfeTextToCurrency(svRetPIS);
    vRetCOFINS = NfeTextToCurrency(svRetCOFINS);
    vRetCSLL = NfeTextToCurrency(svRetCSLL);
    vBCIRRF = NfeTextToCurrency(svBCIRRF);
    vIRRF = NfeTextToCurrency(svIRRF);
    vBCRetPrev = NfeTextToCurrency(svBCRetPrev);
    vRetPrev = NfeTextToCurrency(svRetPrev);
}
