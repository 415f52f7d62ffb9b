#pragma once
// One transform applied to a signed reference.

#include "nfe/TNfeCollection.h"

#include <QString>

namespace NFE::CLA {

class TTransformsCollectionItem {
public:
    TTransformsCollectionItem() { ClearFields(); }

    QString Algorithm;

    void ClearFields();
};

using TTransformsCollection = TNfeCollection<TTransformsCollectionItem>;

} // namespace NFE::CLA
