#pragma once
// Request voiding a range of numbers (inutNFe); CancNFe holds the request data.

#include "nfe/TNFEinfInu.h"
#include "nfe/cla/TSignature.h"

#include <QString>

class TNFEInuNFe {
public:
    TNFEInuNFe() { ClearFields(); }

    QString Versao;
    TNFEinfInu CancNFe;
    NFE::CLA::TSignature Signature;

    void ClearFields();
};
