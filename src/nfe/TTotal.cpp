#include "nfe/TTotal.h"

void TTotal::Clear() {
    ICMSTot.Clear();
    ISSQNtot.Clear();
    retTrib.Clear();
}
