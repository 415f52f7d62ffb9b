#pragma once
// Transport of the goods (group transp). Plain aggregates; clearing is assigning a fresh value.

#include "nfe/Currency.h"
#include "nfe/TNfeCollection.h"

#include <QString>

// Carrier (transp/transporta).
struct TTransporta {
    QString CNPJ, CPF, xNome, IE, xEnder, xMun, UF, Vagao, Balsa;

    void Clear() { *this = {}; }
};

// ICMS retained on transport (transp/retTransp).
struct TretTransp {
    QString CFOP, cMunFG;
    QString svServ, svBCRet, spICMSRet, svICMSRet;
    Currency vServ{}, vBCRet{}, pICMSRet{}, vICMSRet{};

    void Clear() { *this = {}; }
    void SetValues();
};

// Towing vehicle (transp/veicTransp).
struct TveicTransp {
    QString placa, UF, RNTC;

    void Clear() { *this = {}; }
};

// Trailer (transp/reboque).
struct TReboqueCollectionItem {
    QString placa, UF, RNTC;

    void Clear() { *this = {}; }
};
using TReboqueCollection = TNfeCollection<TReboqueCollectionItem>;

// Seal of a volume (vol/lacres).
struct TLacresCollectionItem {
    QString nLacre;

    void Clear() { *this = {}; }
};
using TLacresCollection = TNfeCollection<TLacresCollectionItem>;

// Transported volume (transp/vol).
struct TVolCollectionItem {
    QString esp, marca, nVol;
    QString qsVol, spesoL, spesoB;
    Currency qvOL{}, pesoL{}, pesoB{};
    TLacresCollection Lacres;

    void Clear() { *this = {}; }
    void SetValues();
};
using TVolCollection = TNfeCollection<TVolCollectionItem>;

// Transport (group transp). SetValues converts each volume; retTransp is converted by the document.
struct TTransp {
    QString modFrete, Vagao, Balsa;
    TTransporta Transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection Vol;
    TReboqueCollection Reboque;

    void Clear() { *this = {}; }
    void SetValues();
};
