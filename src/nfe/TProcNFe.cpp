#include "nfe/TProcNFe.h"

#include "nfe/NfeConversoes.h"

void TProcNFe::Clear() {
    Schema.clear();
    PathNFe.clear();
    PathRetConsReciNFe.clear();
    PathRetConsSitNFe.clear();
    tpAmb.clear();
    verAplic.clear();
    chNFe.clear();
    nProt.clear();
    digVal.clear();
    cStat.clear();
    xMotivo.clear();
    sdhRecbto.clear();
    dhRecbto = QDate();
}

void TProcNFe::SetValues() {
    dhRecbto = NfeTextToDate(sdhRecbto);
}
