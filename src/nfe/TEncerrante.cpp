#include "nfe/TEncerrante.h"

void TEncerrante::Clear() {
    nBico.clear();
    nBomba.clear();
    nTanque.clear();
    vEncIni.clear();
    vEncFin.clear();
}
