#include "nfe/TEmit.h"

void TEmit::Clear() {
    CNPJ.clear();
    CPF.clear();
    xNome.clear();
    xFant.clear();
    IE.clear();
    IEST.clear();
    IM.clear();
    CNAE.clear();
    CRT.clear();
    EnderEmit.Clear();
}
