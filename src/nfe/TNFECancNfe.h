#pragma once
// Legacy cancellation request (cancNFe).

#include "nfe/TNFEinfCanc.h"
#include "nfe/cla/TSignature.h"

#include <QString>

class TNFECancNfe {
public:
    TNFECancNfe() { ClearFields(); }

    QString Versao;
    TNFEinfCanc NFEinfCanc;
    NFE::CLA::TSignature Signature;

    void ClearFields();
};
