#pragma once
// Additional information (group infAdic), export (exporta), purchase (compra) and sugar-cane
// supply (cana). Plain aggregates; clearing is assigning a fresh value.

#include "nfe/Currency.h"
#include "nfe/TNfeCollection.h"

#include <QString>

// Taxpayer's observation (infAdic/obsCont).
struct TobsContCollectionItem {
    QString xCampo, xTexto;

    void Clear() { *this = {}; }
};
using TobsContCollection = TNfeCollection<TobsContCollectionItem>;

// Observation for the tax office (infAdic/obsFisco).
struct TobsFiscoCollectionItem {
    QString xCampo, xTexto;

    void Clear() { *this = {}; }
};
using TobsFiscoCollection = TNfeCollection<TobsFiscoCollectionItem>;

// Referenced process (infAdic/procRef).
struct TprocRefCollectionItem {
    QString nProc, indProc;

    void Clear() { *this = {}; }
};
using TprocRefCollection = TNfeCollection<TprocRefCollectionItem>;

// Additional information (group infAdic).
struct TInfAdic {
    QString infAdFisco, infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;

    void Clear() { *this = {}; }
};

// Export (group exporta).
struct TExporta {
    QString UFembarq, xLocEmbarq, UFSaidaPais, xLocExporta, xLocDespacho;

    void Clear() { *this = {}; }
};

// Purchase (group compra).
struct TCompra {
    QString xNEmp, xPed, xCont;

    void Clear() { *this = {}; }
};

// Daily sugar-cane supply (cana/forDia).
struct TForDiaCollectionItem {
    QString dia;
    // Element text as read; SetValues converts it into the typed value below.
    QString sqtde;
    Currency qtde{};

    void Clear() { *this = {}; }
    void SetValues();
};
using TForDiaCollection = TNfeCollection<TForDiaCollectionItem>;

// Deduction (cana/deduc).
struct TDeducCollectionItem {
    QString xDed;
    QString svDed, svFor, svTotDed, svLiqFor;
    Currency vDed{}, vFor{}, vTotDed{}, vLiqFor{};

    void Clear() { *this = {}; }
    void SetValues();
};
using TDeducCollection = TNfeCollection<TDeducCollectionItem>;

// Sugar-cane supply (group cana). SetValues converts each daily supply and deduction, then its own values.
struct TCana {
    QString safra, ref;
    QString sqTotMes, sqTotAnt, sqTotGer;
    Currency qTotMes{}, qTotAnt{}, qTotGer{};
    TForDiaCollection fordia;
    TDeducCollection deduc;

    void Clear() { *this = {}; }
    void SetValues();
};
