#include "nfe/TNFERetEvento.h"

void TNFERetEvento::ClearFields() {
    Versao.clear();
    NFERetInfEvento.ClearFields();
    Signature.ClearFields();
}
