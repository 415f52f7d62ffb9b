#include "nfe/TCobr.h"

void TCobr::Clear() {
    Fat.Clear();
    Dup.Clear();
}
