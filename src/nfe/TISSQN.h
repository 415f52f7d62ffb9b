#pragma once
// ISSQN of a service item.

#include "nfe/Currency.h"

#include <QString>

class TISSQN {
public:
    TISSQN() { Clear(); }

    QString cMunFG, cListServ, cSitTrib, sIndSS, cServico, cMun, cPais, nProcesso, indIncentivo;
    // Element texts as read; SetValues converts them into the typed values below.
    QString svBC, svAliq, svISSQN, svDeducao, svOutro, svDescIncond, svDescCond, svISSRet;
    Currency vBC{}, vAliq{}, vISSQN{}, vDeducao{}, vOutro{}, vDescIncond{}, vDescCond{}, vISSRet{};

    void Clear();
    void SetValues();
};
