#include "nfe/TNFEDetEvento.h"

void TNFEDetEvento::ClearFields() {
    Versao.clear();
    descEvento.clear();
    xCorrecao.clear();
    xCondUso.clear();
}
