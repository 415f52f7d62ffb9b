#pragma once
// Backup copies of the current informant's database ("COPIA_" + the database file's name) and
// their restore. The database file must be free (the shared connection closed) while either runs.
//
// A restore never deletes the database first: the copy is written under a temporary name in the
// database's folder, opened to make sure it is a database of this informant, and only then
// renamed over the database file. A copy that cannot be read, a full disk or a copy of another
// informant leaves the database as it was.

#include "db/ZepTBID.h"

#include <QString>
#include <QStringList>
#include <functional>

inline const QString kPrefixoCopia = QStringLiteral("COPIA_");

enum class TResultadoCopia { Feita, NaoEncontrada, Cancelada, Falhou };

struct TAcompanhamentoCopia {
    std::function<void(int maximo)> inicio;               // number of database files found
    std::function<void()> avanca;                         // one more file looked at
    std::function<bool(const QString& copia)> substituir; // an older copy of the same name exists
};

namespace ZepCopiaSeguranca {

// The "*.fdb" files of `pasta` and its subfolders, sorted (the file finder).
QStringList ArquivosBanco(const QString& pasta);

// The name a copy of `arquivoBanco` gets.
QString NomeCopia(const QString& arquivoBanco);

// Copies `arquivoBanco` into `pasta` as "COPIA_" + its name, looking through the database files
// under `dadosPath` (the progress runs over them). Feita when copied; NaoEncontrada when the file
// is not among them; Cancelada when an existing copy was to be kept; Falhou with `erro`.
TResultadoCopia Grava(const QString& dadosPath, const QString& arquivoBanco, const QString& pasta,
                      const TAcompanhamentoCopia& acompanha, QString& erro);

// Restores into `arquivoBanco` the copy found in `pasta` (subfolders included) whose name is
// "COPIA_" + the database file's name and which holds the informant `chave` (newest first when
// several). NaoEncontrada when there is none; Falhou with `erro` when copies were found but none
// could be restored (the database is then untouched).
TResultadoCopia Restaura(const QString& pasta, const QString& arquivoBanco, const TChaveInformante& chave,
                         const TAcompanhamentoCopia& acompanha, QString& erro);

// The informant of a database file named UF_CNPJ_IE_ZEP.FDB; empty for any other name.
TChaveInformante ChaveDoNome(const QString& arquivoBanco);

} // namespace ZepCopiaSeguranca
