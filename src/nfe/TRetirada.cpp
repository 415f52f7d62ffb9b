#include "nfe/TRetirada.h"

void TRetirada::Clear() {
    CNPJ.clear();
    CPF.clear();
    xLgr.clear();
    nro.clear();
    xCpl.clear();
    xBairro.clear();
    cMun.clear();
    xMun.clear();
    UF.clear();
}
