#include "nfe/TISSQN.h"

#include "nfe/NfeConversoes.h"

void TISSQN::Clear() {
    cMunFG.clear();
    cListServ.clear();
    cSitTrib.clear();
    sIndSS.clear();
    cServico.clear();
    cMun.clear();
    cPais.clear();
    nProcesso.clear();
    indIncentivo.clear();
    svBC.clear();
    svAliq.clear();
    svISSQN.clear();
    svDeducao.clear();
    svOutro.clear();
    svDescIncond.clear();
    svDescCond.clear();
    svISSRet.clear();
    vBC = Currency();
    vAliq = Currency();
    vISSQN = Currency();
    vDeducao = Currency();
    vOutro = Currency();
    vDescIncond = Currency();
    vDescCond = Currency();
    vISSRet = Currency();
}

void TISSQN::SetValues() {
    vBC = NfeTextToCurrency(svBC);
    vAliq = NfeTextToCurrency(svAliq);
    vISSQN = NfeTextToCurrency(svISSQN);
    vDeducao = NfeTextToCurrency(svDeducao);
    vOutro = NfeTextToCurrency(svOutro);
    vDescIncond = NfeTextToCurrency(svDescIncond);
    vDescCond = NfeTextToCurrency(svDescCond);
    vISSRet = NfeTextToCurrency(svISSRet);
}
