#pragma once
// The parties of the note: emitter, loose-note tax office, recipient, pick-up and delivery
// places, and who may download the XML. Plain aggregates; clearing is assigning a fresh value.
//
// An address has no defaults of its own: the document gives its two addresses the country and
// the "no number" text (TNFe).

#include "nfe/Currency.h"

#include <QDate>
#include <QString>

// Emitter's address.
struct TEnderEmit {
    QString xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, cPais, xPais, fone;

    void Clear() { *this = {}; }
};

// Emitter (group emit).
struct TEmit {
    QString CNPJ, CPF, xNome, xFant, IE, IEST, IM, CNAE, CRT;
    TEnderEmit EnderEmit;

    void Clear() { *this = {}; }
};

// Issuing tax office of a loose note (group avulsa).
struct TAvulsa {
    QString CNPJ, xOrgao, Matr, xAgente, Fone, UF, nDAR, repEmi;
    QString sdEmi, svDAR, sdPag;
    Currency vDAR{};
    QDate DTEmi, dPag;

    void Clear() { *this = {}; }
    void SetValues();
};

// Recipient's address.
struct TEnderDest {
    QString xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, cPais, xPais, fone, ISUF, email;

    void Clear() { *this = {}; }
};

// Recipient (group dest).
struct TDest {
    QString CNPJ, CPF, xNome, IE, ISUF, email, idEstrangeiro, indIEDest, IM;
    TEnderDest EnderDest;

    void Clear() { *this = {}; }
};

// Pick-up place (group retirada).
struct TRetirada {
    QString CNPJ, CPF, xLgr, nro, xCpl, xBairro, cMun, xMun, UF;

    void Clear() { *this = {}; }
};

// Delivery place (group entrega).
struct TEntrega {
    QString CNPJ, CPF, xLgr, nro, xCpl, xBairro, cMun, xMun, UF;

    void Clear() { *this = {}; }
};

// Party authorised to download the XML (group autXML); a later group overwrites an earlier one.
struct TAutXml {
    QString CNPJ, CPF;

    void Clear() { *this = {}; }
};

// A party whose address starts in Brazil with a number that says there is none: how the
// document starts its emitter and recipient (TNFe).
template <class Parte, class Endereco> Parte ComEnderecoPadrao(Endereco Parte::* endereco) {
    Parte parte;
    (parte.*endereco).xPais = QStringLiteral("BRASIL");
    (parte.*endereco).cPais = QStringLiteral("1058");
    (parte.*endereco).nro = QStringLiteral("SEM NUMERO");
    return parte;
}
