#pragma once
// The NF-e documents that are not notes: legacy cancellations (cancNFe/retCancNFe), events
// (evento/retEvento, batches envEvento/retEnvEvento) and voided number ranges (inutNFe/retInutNFe).
// Every value is kept as text. Plain aggregates: ClearFields assigns a fresh value, and assigning
// a part copies its content. Their signatures are carried, never filled nor verified.

#include "nfe/TNfeCollection.h"
#include "nfe/cla/TSignature.h"

#include <QString>

// Data of a legacy cancellation request or return (infCanc).
struct TNFEinfCanc {
    QString Id, tpAmb, xServ, chNFe, nProt, xJust, verAplic, cStat, xMotivo, cUF, sdhRecbto;

    void ClearFields() { *this = {}; }
};

// Legacy cancellation request (cancNFe).
struct TNFECancNfe {
    QString Versao;
    TNFEinfCanc NFEinfCanc;
    NFE::CLA::TSignature Signature;

    void ClearFields() { *this = {}; }
};

// Legacy cancellation return (retCancNFe).
struct TNFERetCancNFe {
    QString Versao;
    TNFEinfCanc NFEinfCanc;
    NFE::CLA::TSignature Signature;

    void ClearFields() { *this = {}; }
};

// Details of an event (detEvento).
struct TNFEDetEvento {
    QString Versao, descEvento, xCorrecao, xCondUso;

    void ClearFields() { *this = {}; }
};

// Data of an event (evento/infEvento).
struct TNFEInfEvento {
    QString Id, cOrgao, tpAmb, CNPJ, CPF, chNFe, dhEvento, tpEvento, nSeqEvento, verEvento, dhRegEvento, CNPJDest,
        xEvento, xMotivo, cStat, verAplic, nProt;
    TNFEDetEvento detEvento;

    void ClearFields() { *this = {}; }
};

// A signed event (evento).
struct TNFEEvento {
    QString Versao;
    TNFEInfEvento NFEInfEvento;
    NFE::CLA::TSignature Signature;

    void ClearFields() { *this = {}; }
};

// One event of a batch.
struct TNFEEventoListCollectionItem {
    TNFEEvento Evento;

    void ClearFields() { *this = {}; }
};
using TNFEEventoListCollection = TNfeCollection<TNFEEventoListCollectionItem>;

// Batch of events sent (envEvento).
struct TNFEEnvEvento {
    QString Versao, idLote;
    TNFEEvento Evento;
    TNFEEventoListCollection ListaNFEEvento;

    void ClearFields() { *this = {}; }
};

// Data of the registration of an event (retEvento/infEvento).
struct TNFERetInfEvento {
    QString Id, tpAmb, verAplic, cOrgao, cStat, xMotivo, chNFe, tpEvento, xEvento, nSeqEvento, CNPJDest, CPFDest,
        emailDest, dhRegEvento, nProt;

    void ClearFields() { *this = {}; }
};

// Registration of an event (retEvento).
struct TNFERetEvento {
    QString Versao;
    TNFERetInfEvento NFERetInfEvento;
    NFE::CLA::TSignature Signature;

    void ClearFields() { *this = {}; }
};

// Return of a batch of events (retEnvEvento).
struct TNFERetEnvEvento {
    QString Versao, idLote, tpAmb, verAplic, cOrgao, cStat, xMotivo;
    TNFERetEvento NFERetEvento;

    void ClearFields() { *this = {}; }
};

// A cancellation file: legacy request and return, or the cancellation event and its registration.
struct TNFEProcCancNFe {
    QString Versao;
    TNFECancNfe CancNFe;
    TNFERetCancNFe RetCancNFe;
    TNFEEnvEvento Evento;
    TNFERetEnvEvento NFERetEnvEvento;

    void ClearFields() { *this = {}; }
};

// An event file (procEventoNFe): the event sent and its registration.
struct TNFEProcEvento {
    QString Versao;
    TNFEEnvEvento Evento;
    TNFERetEnvEvento NFERetEnvEvento;

    void ClearFields() { *this = {}; }
};

// Data of a request or return voiding a range of numbers (infInut).
struct TNFEinfInu {
    QString Id, tpAmb, verAplic, cStat, xMotivo, xServ, cUF, ano, CNPJ, modelo, serie, nNFIni, nNFFin, dhRecbto, nProt,
        xJust;

    void ClearFields() { *this = {}; }
};

// Request voiding a range of numbers (inutNFe); CancNFe holds the request data.
struct TNFEInuNFe {
    QString Versao;
    TNFEinfInu CancNFe;
    NFE::CLA::TSignature Signature;

    void ClearFields() { *this = {}; }
};

// Return of a request voiding a range of numbers (retInutNFe).
struct TNFERetInuNFe {
    QString Versao;
    TNFEinfInu infInut;
    NFE::CLA::TSignature Signature;

    void ClearFields() { *this = {}; }
};

// A voided-range file: the request and its return.
struct TNFEProcInuNFe {
    QString Versao;
    TNFEInuNFe NFEInuNFe;
    TNFERetInuNFe NFERetInuNFe;
    NFE::CLA::TSignature Signature;

    void ClearFields() { *this = {}; }
};
