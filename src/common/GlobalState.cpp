#include "common/GlobalState.h"

void TGlobalState::Clear() {
    *this = TGlobalState();
}

TGlobalState& GlobalState() {
    static TGlobalState state;
    return state;
}
