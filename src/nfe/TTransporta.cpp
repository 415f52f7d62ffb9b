#include "nfe/TTransporta.h"

void TTransporta::Clear() {
    CNPJ.clear();
    CPF.clear();
    xNome.clear();
    IE.clear();
    xEnder.clear();
    xMun.clear();
    UF.clear();
    Vagao.clear();
    Balsa.clear();
}
