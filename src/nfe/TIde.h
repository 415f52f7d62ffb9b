#pragma once
// Identification of the note (group ide).
// The date-time texts sdhEmi and sdhSaiEnt take precedence over the date-only ones when both are present.

#include "nfe/TNFRef.h"

#include <QDate>
#include <QString>

class TIde {
public:
    TIde() { Clear(); }

    QString sdhEmi, sdhSaiEnt, cUF, cNF, natOp, IndPag, Modelo, Serie, nNF, tpNF, idDest, cMunFG, TpImp, tpEmis, cDV,
        tpAmb, finNFE, procEmi, verProc, xJust, indFinal, indPres;
    // Element texts as read; SetValues converts them into the typed values below.
    QString sdEmi, sdSaiEnt, sdhCont;
    QDate dEmi, dSaiEnt, dhCont, hSaiEnt;
    TNFRef NFref;

    void Clear();
    void SetValues();
};
