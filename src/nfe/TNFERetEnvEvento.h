#pragma once
// Return of a batch of events (retEnvEvento).

#include "nfe/TNFERetEvento.h"

#include <QString>

class TNFERetEnvEvento {
public:
    TNFERetEnvEvento() { ClearFields(); }

    QString Versao, idLote, tpAmb, verAplic, cOrgao, cStat, xMotivo;
    TNFERetEvento NFERetEvento;

    void ClearFields();
};
