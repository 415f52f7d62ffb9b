#pragma once
// Registration of an event (retEvento).

#include "nfe/TNFERetInfEvento.h"
#include "nfe/cla/TSignature.h"

#include <QString>

class TNFERetEvento {
public:
    TNFERetEvento() { ClearFields(); }

    QString Versao;
    TNFERetInfEvento NFERetInfEvento;
    NFE::CLA::TSignature Signature;

    void ClearFields();
};
