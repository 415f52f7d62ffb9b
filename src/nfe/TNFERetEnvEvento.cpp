#include "nfe/TNFERetEnvEvento.h"

void TNFERetEnvEvento::ClearFields() {
    Versao.clear();
    idLote.clear();
    tpAmb.clear();
    verAplic.clear();
    cOrgao.clear();
    cStat.clear();
    xMotivo.clear();
    NFERetEvento.ClearFields();
}
