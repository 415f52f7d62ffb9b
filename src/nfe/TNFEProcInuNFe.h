#pragma once
// A voided-range file: the request and its return.

#include "nfe/TNFEInuNFe.h"
#include "nfe/TNFERetInuNFe.h"
#include "nfe/cla/TSignature.h"

#include <QString>

class TNFEProcInuNFe {
public:
    TNFEProcInuNFe() { ClearFields(); }

    QString Versao;
    TNFEInuNFe NFEInuNFe;
    TNFERetInuNFe NFERetInuNFe;
    NFE::CLA::TSignature Signature;

    void ClearFields();
};
