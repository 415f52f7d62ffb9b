#include "nfe/NfeParticipantes.h"

#include "nfe/NfeConversoes.h"

void TAvulsa::SetValues() {
    DTEmi = NfeTextToDate(sdEmi);
    vDAR = NfeTextToCurrency(svDAR);
    dPag = NfeTextToDate(sdPag);
}
