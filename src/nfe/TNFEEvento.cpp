#include "nfe/TNFEEvento.h"

void TNFEEvento::ClearFields() {
    Versao.clear();
    NFEInfEvento.ClearFields();
    Signature.ClearFields();
}
