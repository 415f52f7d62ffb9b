#include "nfe/TIde.h"

#include "nfe/NfeConversoes.h"

void TIde::Clear() {
    sdhEmi.clear();
    sdhSaiEnt.clear();
    cUF.clear();
    cNF.clear();
    natOp.clear();
    IndPag.clear();
    Modelo.clear();
    Serie.clear();
    nNF.clear();
    tpNF.clear();
    idDest.clear();
    cMunFG.clear();
    TpImp.clear();
    tpEmis.clear();
    cDV.clear();
    tpAmb.clear();
    finNFE.clear();
    procEmi.clear();
    verProc.clear();
    xJust.clear();
    indFinal.clear();
    indPres.clear();
    sdEmi.clear();
    sdSaiEnt.clear();
    sdhCont.clear();
    dEmi = QDate();
    dSaiEnt = QDate();
    dhCont = QDate();
    hSaiEnt = QDate();
    NFref.Clear();
}

void TIde::SetValues() {
    dEmi = QDate();
    if (!sdEmi.isEmpty()) {
        dEmi = NfeTextToDate(sdEmi);
    }
    if (!sdhEmi.isEmpty()) {
        dEmi = NfeTextToDate(sdhEmi);
    }
    dSaiEnt = QDate();
    if (!sdSaiEnt.isEmpty()) {
        dSaiEnt = NfeTextToDate(sdSaiEnt);
    }
    if (!sdhSaiEnt.isEmpty()) {
        dSaiEnt = NfeTextToDate(sdhSaiEnt);
    }
    dhCont = NfeTextToDate(sdhCont);
}
