#pragma once
// Fuel (prod/comb). Its SetValues is not part of the whole-document conversion.

#include "nfe/Currency.h"
#include "nfe/TCIDE.h"
#include "nfe/TEncerrante.h"

#include <QString>

class Tcomb {
public:
    Tcomb() { Clear(); }

    QString cProdANP, cpMixGN, CODIF, UFCons;
    // Element texts as read; SetValues converts them into the typed values below.
    QString sqTemp;
    Currency qTemp{};
    TCIDE CIDE;
    TEncerrante Encerrante;

    void Clear();
    void SetValues();
};
