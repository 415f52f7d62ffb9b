#include "nfe/TTransp.h"

void TTransp::Clear() {
    modFrete.clear();
    Vagao.clear();
    Balsa.clear();
    Transporta.Clear();
    retTransp.Clear();
    veicTransp.Clear();
    Vol.Clear();
    Reboque.Clear();
}

void TTransp::SetValues() {
    for (auto& item : Vol) {
        item.SetValues();
    }
}
