#pragma once
// An event file (procEventoNFe): the event sent and its registration.

#include "nfe/TNFEEnvEvento.h"
#include "nfe/TNFERetEnvEvento.h"

#include <QString>

class TNFEProcEvento {
public:
    TNFEProcEvento() { ClearFields(); }

    QString Versao;
    TNFEEnvEvento Evento;
    TNFERetEnvEvento NFERetEnvEvento;

    void ClearFields();
};
