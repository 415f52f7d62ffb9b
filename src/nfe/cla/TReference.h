#pragma once
// Signed reference.

#include "nfe/cla/TDigestMethod.h"
#include "nfe/cla/TTransformsCollectionItem.h"

#include <QString>

namespace NFE::CLA {

class TReference {
public:
    TReference() { ClearFields(); }

    QString Id, URI, Tipe, DigestValue;
    TTransformsCollection Transforms;
    NFE::CLA::TDigestMethod DigestMethod;

    void ClearFields();
};

} // namespace NFE::CLA
