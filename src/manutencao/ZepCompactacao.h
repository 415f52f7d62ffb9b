#pragma once
// Compaction of a taxpayer database: the engine backs it up to the work file (".bkp" beside it)
// and restores that into a new file, which takes the database's place only once the restore has
// finished and the new file opens. Until that single rename the database file is never touched,
// so a full disk, an engine error or a killed process leaves it as it was.
//
// The file must be free (the shared connection closed). The verbose lines and the screen's own
// lines go to `linha` as they come; a failure comes back with what to tell the user (nothing more
// when the file is missing: the lines say so).

#include "common/ZepAviso.h"

#include <QString>
#include <functional>

namespace ZepCompactacao {

// The work file: the database's name with its extension replaced by ".bkp", in the same folder.
QString ArquivoTrabalho(const QString& fileNameBco);
// The restored database before it is swapped in.
QString ArquivoNovo(const QString& fileNameBco);

// Success when the database was replaced by its compacted copy.
TResultado Compacta(const QString& fileNameBco, const std::function<void(const QString&)>& linha);

} // namespace ZepCompactacao
