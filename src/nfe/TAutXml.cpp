#include "nfe/TAutXml.h"

void TAutXml::Clear() {
    CNPJ.clear();
    CPF.clear();
}
