#pragma once
// Referenced process (infAdic/procRef).

#include "nfe/TNfeCollection.h"

#include <QString>

class TprocRefCollectionItem {
public:
    TprocRefCollectionItem() { Clear(); }

    QString nProc, indProc;

    void Clear();
};

using TprocRefCollection = TNfeCollection<TprocRefCollectionItem>;
