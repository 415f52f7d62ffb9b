#pragma once
// Find-or-register of a counterparty in TBPART: the one operation the fiscal notes, transport
// documents, informant screen, inventory and NF-e import use to make sure a participant exists.
//
// Identity of a participant:
//  - by its CPF when a CPF is given (CNPJ and IE are then ignored for the look-up but stored on
//    insert);
//  - otherwise by the pair CNPJ and IE (the same CNPJ with another IE is another participant);
//  - a foreign participant (UF "EX") with neither CPF nor CNPJ is identified by its name: the row
//    with UF "EX", no CPF, no CNPJ and that exact name. Without a name such a participant has no
//    identity and nothing is looked up or registered.
// Values are compared as the database compares them (exact, trailing blanks ignored) and reach
// the SQL only as bound parameters. A participant that is found is never changed: its name and
// UF stay as stored. When several rows share a key the oldest (lowest IDPART) is the one used.
//
// Every form works on the connection it is given and hands back a failed statement's message; when
// there is no key to look up by, the failure has no text (there is nothing to tell the user).

#include "common/ZepAviso.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

struct TParticipante {
    int IdPart = 0;
    QString Nome, CNPJ, CPF, IE, UF;
};

// Plain form: afterwards the participant exists. A failure when there was no key to look up by
// (no CPF and no CNPJ, and not a named foreign participant) or a statement failed.
TResultado LocalizaParticipante(const QSqlDatabase& conexao, const QString& CNPJ, const QString& CPF, const QString& IE,
                                const QString& UF);

// Form of the NF-e import: as the plain form; the name is stored only when the participant is new.
TResultado LocalizaParticipante(const QSqlDatabase& conexao, const QString& CNPJ, const QString& CPF, const QString& IE,
                                const QString& UF, const QString& Nome);

// Form of the participant editor: the row found or registered (re-read after an insert); nullopt
// on a failure, which `falha` receives.
std::optional<TParticipante> LocalizaParticipanteDados(const QSqlDatabase& conexao, const QString& CNPJ,
                                                       const QString& CPF, const QString& IE, const QString& UF,
                                                       const QString& Nome = QString(), TResultado* falha = nullptr);

// Look-up alone: the stored row with these keys, registering nothing; nullopt when there is none,
// when there is no key to look up by, or when the statement failed (`falha` tells which).
std::optional<TParticipante> BuscaParticipante(const QSqlDatabase& conexao, const QString& CNPJ, const QString& CPF,
                                               const QString& IE, const QString& UF, const QString& Nome = QString(),
                                               TResultado* falha = nullptr);

// Form of the editor's save: the IDPART of the row found or registered in `id` (0 on a failure).
TResultado LocalizaParticipanteID(const QSqlDatabase& conexao, const QString& CNPJ, const QString& CPF,
                                  const QString& IE, const QString& UF, const QString& Nome, int& id);
