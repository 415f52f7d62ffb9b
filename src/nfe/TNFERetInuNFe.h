#pragma once
// Return of a request voiding a range of numbers (retInutNFe).

#include "nfe/TNFEinfInu.h"
#include "nfe/cla/TSignature.h"

#include <QString>

class TNFERetInuNFe {
public:
    TNFERetInuNFe() { ClearFields(); }

    QString Versao;
    TNFEinfInu infInut;
    NFE::CLA::TSignature Signature;

    void ClearFields();
};
