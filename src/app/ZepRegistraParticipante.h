#pragma once
// Registers the informant itself as a participant of its own database, so that documents it
// issues and receives can refer to it. Only a row that is missing is added.
//
// This is a narrow form of the general participant look-up (find by CPF, or by CNPJ and IE, and
// register when missing) that the participant screens provide; once that look-up exists this
// function can be replaced by a call to it with the same values.

#include <QString>

// Runs on the shared connection. With a CPF (11 characters) the participant is looked up by CPF,
// otherwise by CNPJ and IE; values always travel as bound parameters. An absent CNPJ or CPF is
// stored as the empty text and the row's number comes from the table's trigger. False (after the
// failure has been shown) when a statement fails.
bool RegistraParticipanteInformante(const QString& cnpj, const QString& cpf, const QString& ie, const QString& uf);
