#include "nfe/TISSQNtot.h"

#include "nfe/NfeConversoes.h"

void TISSQNtot::Clear() {
    cRegTrib.clear();
    svServ.clear();
    svBC.clear();
    svISS.clear();
    svPIS.clear();
    svCOFINS.clear();
    svDeducao.clear();
    svOutro.clear();
    svDescIncond.clear();
    svDescCond.clear();
    svISSRet.clear();
    sdCompet.clear();
    vServ = Currency();
    vBC = Currency();
    vISS = Currency();
    vPIS = Currency();
    vCOFINS = Currency();
    vDeducao = Currency();
    vOutro = Currency();
    vDescIncond = Currency();
    vDescCond = Currency();
    vISSRet = Currency();
    dCompet = QDate();
}

void TISSQNtot::SetValues() {
    vServ = NfeTextToCurrency(svServ);
    vBC = NfeTextToCurrency(svBC);
    vISS = NfeTextToCurrency(svISS);
    vPIS = NfeTextToCurrency(svPIS);
    vCOFINS = NfeTextToCurrency(svCOFINS);
    vDeducao = NfeTextToCurrency(svDeducao);
    vOutro = NfeTextToCurrency(svOutro);
    vDescIncond = NfeTextToCurrency(svDescIncond);
    vDescCond = NfeTextToCurrency(svDescCond);
    vISSRet = NfeTextToCurrency(svISSRet);
    dCompet = NfeTextToDate(sdCompet);
}
