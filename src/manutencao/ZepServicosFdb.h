#pragma once
// The engine's backup and restore services, reached in-process through the client library's
// service manager (embedded provider, no server). The verbose output is handed over line by line
// as the engine writes it. Also the check that a database file opens (and holds a given informant)
// on a private connection, used before a file is swapped in.

#include "db/ZepTBID.h"

#include <QString>
#include <functional>

using TLinhaServico = std::function<void(const QString& linha)>;

namespace ZepServicosFdb {

// Backs the database `banco` up to `arquivoBkp`. False with the engine's text in `erro`.
bool Backup(const QString& banco, const QString& arquivoBkp, const TLinhaServico& linha, QString& erro);

// Restores `arquivoBkp` into the new database `banco` (which must not exist). False with the
// engine's text in `erro`.
bool Restaura(const QString& arquivoBkp, const QString& banco, const TLinhaServico& linha, QString& erro);

// Whether `arquivo` opens as a database; with a non-empty `chave`, also whether its TBID holds that
// informant. False with the reason in `erro`. Uses a connection of its own, closed on return.
bool VerificaBanco(const QString& arquivo, const TChaveInformante& chave, QString& erro);

} // namespace ZepServicosFdb
