#include "nfe/TEnderEmit.h"

void TEnderEmit::Clear() {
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
}
