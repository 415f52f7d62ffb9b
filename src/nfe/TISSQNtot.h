#pragma once
// Service totals (total/ISSQNtot).

#include "nfe/Currency.h"

#include <QDate>
#include <QString>

class TISSQNtot {
public:
    TISSQNtot() { Clear(); }

    QString cRegTrib;
    // Element texts as read; SetValues converts them into the typed values below.
    QString svServ, svBC, svISS, svPIS, svCOFINS, svDeducao, svOutro, svDescIncond, svDescCond, svISSRet, sdCompet;
    Currency vServ{}, vBC{}, vISS{}, vPIS{}, vCOFINS{}, vDeducao{}, vOutro{}, vDescIncond{}, vDescCond{}, vISSRet{};
    QDate dCompet;

    void Clear();
    void SetValues();
};
