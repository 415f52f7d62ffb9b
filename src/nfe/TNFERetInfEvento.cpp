#include "nfe/TNFERetInfEvento.h"

void TNFERetInfEvento::ClearFields() {
    Id.clear();
    tpAmb.clear();
    verAplic.clear();
    cOrgao.clear();
    cStat.clear();
    xMotivo.clear();
    chNFe.clear();
    tpEvento.clear();
    xEvento.clear();
    nSeqEvento.clear();
    CNPJDest.clear();
    CPFDest.clear();
    emailDest.clear();
    dhRegEvento.clear();
    nProt.clear();
}
