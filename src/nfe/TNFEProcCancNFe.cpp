#include "nfe/TNFEProcCancNFe.h"

void TNFEProcCancNFe::ClearFields() {
    Versao.clear();
    CancNFe.ClearFields();
    RetCancNFe.ClearFields();
    Evento.ClearFields();
    NFERetEnvEvento.ClearFields();
}
