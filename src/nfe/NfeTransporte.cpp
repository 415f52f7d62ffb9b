#include "nfe/NfeTransporte.h"

#include "nfe/NfeConversoes.h"

void TretTransp::SetValues() {
    vServ = NfeTextToCurrency(svServ);
    vBCRet = NfeTextToCurrency(svBCRet);
    pICMSRet = NfeTextToCurrency(spICMSRet);
    vICMSRet = NfeTextToCurrency(svICMSRet);
}

void TVolCollectionItem::SetValues() {
    qvOL = NfeTextToCurrency(qsVol);
    pesoL = NfeTextToCurrency(spesoL);
    pesoB = NfeTextToCurrency(spesoB);
}

void TTransp::SetValues() {
    for (auto& item : Vol) {
        item.SetValues();
    }
}
