#pragma once
// Work files in the temporary folder carry the id of the process that made them
// ("zep_ordem_<pid>_XXXXXX"): a run that ends normally removes its own, and one killed outright
// leaves them for the next run to remove, since no live process owns them any more.

#include <QString>
#include <QStringList>

// The template of a work file of this process: <pasta>/<prefixo>_<pid>_XXXXXX (by default in the
// temporary folder).
QString ModeloTemporario(const QString& prefixo, const QString& pasta = QString());

// Removes, from the folder (by default the temporary one), the work files with these prefixes
// whose process is gone; the number removed.
int RemoveTemporariosOrfaos(const QStringList& prefixos, const QString& pasta = QString());
