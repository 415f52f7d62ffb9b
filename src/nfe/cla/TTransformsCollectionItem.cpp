#include "nfe/cla/TTransformsCollectionItem.h"

namespace NFE::CLA {

void TTransformsCollectionItem::ClearFields() {
    Algorithm.clear();
}

} // namespace NFE::CLA
