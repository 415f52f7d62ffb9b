#pragma once
// Legacy cancellation return (retCancNFe).

#include "nfe/TNFEinfCanc.h"
#include "nfe/cla/TSignature.h"

#include <QString>

class TNFERetCancNFe {
public:
    TNFERetCancNFe() { ClearFields(); }

    QString Versao;
    TNFEinfCanc NFEinfCanc;
    NFE::CLA::TSignature Signature;

    void ClearFields();
};
