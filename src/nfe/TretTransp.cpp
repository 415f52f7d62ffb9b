#include "nfe/TretTransp.h"

#include "nfe/NfeConversoes.h"

void TretTransp::Clear() {
    CFOP.clear();
    cMunFG.clear();
    svServ.clear();
    svBCRet.clear();
    spICMSRet.clear();
    svICMSRet.clear();
    vServ = Currency();
    vBCRet = Currency();
    pICMSRet = Currency();
    vICMSRet = Currency();
}

void TretTransp::SetValues() {
    vServ = NfeTextToCurrency(svServ);
    vBCRet = NfeTextToCurrency(svBCRet);
    pICMSRet = NfeTextToCurrency(spICMSRet);
    vICMSRet = NfeTextToCurrency(svICMSRet);
}
