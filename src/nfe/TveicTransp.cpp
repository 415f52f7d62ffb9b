#include "nfe/TveicTransp.h"

void TveicTransp::Clear() {
    placa.clear();
    UF.clear();
    RNTC.clear();
}
