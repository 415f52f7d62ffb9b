#include "nfe/TNFEinfCanc.h"

void TNFEinfCanc::ClearFields() {
    Id.clear();
    tpAmb.clear();
    xServ.clear();
    chNFe.clear();
    nProt.clear();
    xJust.clear();
    verAplic.clear();
    cStat.clear();
    xMotivo.clear();
    cUF.clear();
    sdhRecbto.clear();
}
