#pragma once
// Identification of the note: the infNFe attributes, the group ide and the documents it
// references (ide/NFref). Plain aggregates: a member's default is written where it is declared,
// so clearing is assigning a fresh value.

#include "nfe/TNfeCollection.h"

#include <QDate>
#include <QString>

// Attributes of infNFe: the access key identifier and the layout version.
struct TinfNFe {
    QString ID, Versao;

    void Clear() { *this = {}; }
};

// A referenced NF-e (its access key).
struct TRefNFeCollectionItem {
    QString RefNF;

    void Clear() { *this = {}; }
};
using TRefNFeCollection = TNfeCollection<TRefNFeCollectionItem>;

// A referenced model 1/1A paper note.
struct TRefNFCollectionItem {
    QString cUF, AAMM, CNPJ, Modelo, Serie, nNF;

    void Clear() { *this = {}; }
};
using TRefNFCollection = TNfeCollection<TRefNFCollectionItem>;

// A referenced rural producer's note.
struct TRefNFPCollectionItem {
    QString cUF, AAMM, CNPJ, CPF, IE, Modelo, Serie, nNF;

    void Clear() { *this = {}; }
};
using TRefNFPCollection = TNfeCollection<TRefNFPCollectionItem>;

// A referenced CT-e (its access key).
struct TRefCTeCollectionItem {
    QString RefCte;

    void Clear() { *this = {}; }
};
using TRefCTeCollection = TNfeCollection<TRefCTeCollectionItem>;

// A referenced fiscal coupon.
struct TRefECFCollectionItem {
    QString Modelo, nECF, nCOO;

    void Clear() { *this = {}; }
};
using TRefECFCollection = TNfeCollection<TRefECFCollectionItem>;

// Documents referenced by the note (ide/NFref).
struct TNFRef {
    TRefNFeCollection RefNFe;
    TRefNFCollection RefNF;
    TRefNFPCollection RefNFP;
    TRefCTeCollection RefCTe;
    TRefECFCollection RefECF;

    void Clear() { *this = {}; }
};

// Identification of the note (group ide).
// The date-time texts sdhEmi and sdhSaiEnt take precedence over the date-only ones when both are present.
struct TIde {
    QString sdhEmi, sdhSaiEnt, cUF, cNF, natOp, IndPag, Modelo, Serie, nNF, tpNF, idDest, cMunFG, TpImp, tpEmis, cDV,
        tpAmb, finNFE, procEmi, verProc, xJust, indFinal, indPres;
    QString sdEmi, sdSaiEnt, sdhCont;
    QDate dEmi, dSaiEnt, dhCont, hSaiEnt;
    TNFRef NFref;

    void Clear() { *this = {}; }
    void SetValues();
};
