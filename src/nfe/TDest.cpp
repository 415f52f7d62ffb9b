#include "nfe/TDest.h"

void TDest::Clear() {
    CNPJ.clear();
    CPF.clear();
    xNome.clear();
    IE.clear();
    ISUF.clear();
    email.clear();
    idEstrangeiro.clear();
    indIEDest.clear();
    IM.clear();
    EnderDest.Clear();
}
