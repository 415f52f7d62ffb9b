#pragma once
// A signed event (evento).

#include "nfe/TNFEInfEvento.h"
#include "nfe/cla/TSignature.h"

#include <QString>

class TNFEEvento {
public:
    TNFEEvento() { ClearFields(); }

    QString Versao;
    TNFEInfEvento NFEInfEvento;
    NFE::CLA::TSignature Signature;

    void ClearFields();
};
