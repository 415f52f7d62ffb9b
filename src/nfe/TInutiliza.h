#pragma once
// A voided range of note numbers recognised by the import.

#include <QDate>
#include <QString>

struct TInutiliza {
    QString Uf; // two-digit numeric code of the state
    QString Ano;
    QString CNPJ;
    QString Modelo;
    QString Serie;
    QString NroInicial;
    QString NroFinal;
    QString Status;
    QString Protocolo;
    QDate DtRecebimento;
};
