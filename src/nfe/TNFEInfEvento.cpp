#include "nfe/TNFEInfEvento.h"

void TNFEInfEvento::ClearFields() {
    Id.clear();
    cOrgao.clear();
    tpAmb.clear();
    CNPJ.clear();
    CPF.clear();
    chNFe.clear();
    dhEvento.clear();
    tpEvento.clear();
    nSeqEvento.clear();
    verEvento.clear();
    dhRegEvento.clear();
    CNPJDest.clear();
    xEvento.clear();
    xMotivo.clear();
    cStat.clear();
    verAplic.clear();
    nProt.clear();
    detEvento.ClearFields();
}
