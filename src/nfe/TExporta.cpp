#include "nfe/TExporta.h"

void TExporta::Clear() {
    UFembarq.clear();
    xLocEmbarq.clear();
    UFSaidaPais.clear();
    xLocExporta.clear();
    xLocDespacho.clear();
}
