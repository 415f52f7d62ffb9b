#include "nfe/TInfAdic.h"

void TInfAdic::Clear() {
    infAdFisco.clear();
    infCpl.clear();
    obsCont.Clear();
    obsFisco.Clear();
    procRef.Clear();
}
