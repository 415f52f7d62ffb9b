#include "nfe/TEnderDest.h"

void TEnderDest::Clear() {
    xLgr.clear();
    nro.clear();
    xCpl.clear();
    xBairro.clear();
    cMun.clear();
    xMun.clear();
    UF.clear();
    CEP.clear();
    cPais.clear();
    xPais.clear();
    fone.clear();
    ISUF.clear();
    email.clear();
}
