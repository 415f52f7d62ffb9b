#include "nfe/TCompra.h"

void TCompra::Clear() {
    xNEmp.clear();
    xPed.clear();
    xCont.clear();
}
