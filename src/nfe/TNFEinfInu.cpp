#include "nfe/TNFEinfInu.h"

void TNFEinfInu::ClearFields() {
    Id.clear();
    tpAmb.clear();
    verAplic.clear();
    cStat.clear();
    xMotivo.clear();
    xServ.clear();
    cUF.clear();
    ano.clear();
    CNPJ.clear();
    modelo.clear();
    serie.clear();
    nNFIni.clear();
    nNFFin.clear();
    dhRecbto.clear();
    nProt.clear();
    xJust.clear();
}
