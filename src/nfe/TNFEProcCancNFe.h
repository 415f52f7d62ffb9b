#pragma once
// A cancellation file: legacy request and return, or the cancellation event and its registration.

#include "nfe/TNFECancNfe.h"
#include "nfe/TNFEEnvEvento.h"
#include "nfe/TNFERetCancNFe.h"
#include "nfe/TNFERetEnvEvento.h"

#include <QString>

class TNFEProcCancNFe {
public:
    TNFEProcCancNFe() { ClearFields(); }

    QString Versao;
    TNFECancNfe CancNFe;
    TNFERetCancNFe RetCancNFe;
    TNFEEnvEvento Evento;
    TNFERetEnvEvento NFERetEnvEvento;

    void ClearFields();
};
