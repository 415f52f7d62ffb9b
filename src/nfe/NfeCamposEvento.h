#pragma once
// The fields of an event's infEvento group, read the same way in a cancellation event and in
// any other event document.

#include "nfe/NfeEventos.h"
#include "nfe/TClaNoXml.h"

inline const CampoTexto<TNFEInfEvento> kCamposInfEvento[] = {
    {"Id", &TNFEInfEvento::Id},
    {"cOrgao", &TNFEInfEvento::cOrgao},
    {"tpAmb", &TNFEInfEvento::tpAmb},
    {"CNPJ", &TNFEInfEvento::CNPJ},
    {"chNFe", &TNFEInfEvento::chNFe},
    {"dhEvento", &TNFEInfEvento::dhEvento},
    {"tpEvento", &TNFEInfEvento::tpEvento},
    {"nSeqEvento", &TNFEInfEvento::nSeqEvento},
    {"verEvento", &TNFEInfEvento::verEvento},
};
