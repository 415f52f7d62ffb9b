#pragma once
// The informant's identification row (TBID): one structure for every reader (the identification
// screen, the generation of registers 10 and 11, the command line) and one function that reads it.

#include "common/ZepAviso.h"

#include <QSqlDatabase>
#include <QString>

// Values as stored: VARCHAR columns keep whatever blanks they were saved with, so a caller that
// compares or shows them trims them (Aparado); register 10 cuts by the stored length.
struct TDadosInformante {
    QString CNPJ, UF, IE, RazSocial, Logradouro, Numero, Complemento, Bairro, Municipio, Cep, Fax, Fone, Contato;
    bool ContIPI = false;

    TDadosInformante Aparado() const;
    bool operator==(const TDadosInformante&) const = default;
};

// The key of a TBID row; an empty key reads the first row (a database holds one informant).
struct TChaveInformante {
    QString CNPJ, IE, UF;
    bool Vazia() const { return CNPJ.isEmpty() && IE.isEmpty() && UF.isEmpty(); }
};

enum class TLeituraTBID { Lida, Ausente, Falhou };

// Reads the row of `chave` on `conexao`. A failed query answers Falhou, with the statement runner's
// error in `falha` when given; no row answers Ausente.
TLeituraTBID LeTBID(const QSqlDatabase& conexao, const TChaveInformante& chave, TDadosInformante& dados,
                    TAviso* falha = nullptr);
