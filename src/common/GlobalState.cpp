#include "common/GlobalState.h"

void TGlobalState::Clear() {
    *this = TGlobalState();
    Buf = QByteArray(kBufSize, '\0');
}

TGlobalState& GlobalState() {
    static TGlobalState state = [] {
        TGlobalState s;
        s.Clear();
        return s;
    }();
    return state;
}
