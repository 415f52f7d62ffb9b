#pragma once
// Taxes of an item (det/imposto). The whole-document conversion converts its groups directly,
// not through this SetValues, so the approximate tax total stays unconverted.

#include "nfe/Currency.h"
#include "nfe/TCOFINS.h"
#include "nfe/TCOFINSST.h"
#include "nfe/TICMS.h"
#include "nfe/TII.h"
#include "nfe/TIPI.h"
#include "nfe/TISSQN.h"
#include "nfe/TPIS.h"
#include "nfe/TPISST.h"

#include <QString>

class TImposto {
public:
    TImposto() { Clear(); }

    // Element texts as read; SetValues converts them into the typed values below.
    QString svTotTrib;
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;

    void Clear();
    void SetValues();
    Currency vTotTribConvertido() const { return vTotTrib_; }

private:
    Currency vTotTrib_{};
};
