#include "nfe/TNFEProcEvento.h"

void TNFEProcEvento::ClearFields() {
    Versao.clear();
    Evento.ClearFields();
    NFERetEnvEvento.ClearFields();
}
