#pragma once
// Additional information (group infAdic).

#include "nfe/TobsContCollectionItem.h"
#include "nfe/TobsFiscoCollectionItem.h"
#include "nfe/TprocRefCollectionItem.h"

#include <QString>

class TInfAdic {
public:
    TInfAdic() { Clear(); }

    QString infAdFisco, infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;

    void Clear();
};
