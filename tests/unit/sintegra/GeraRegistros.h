#pragma once
// Runs register writers on one context, the way the generation run calls them, and hands back
// their records by register ("falhou" lists the writer that failed, which stops the rest).

#include "db/ZepTBID.h"

#include <QString>
#include <QStringList>

#include <map>

class TempDatabase;

std::map<QString, QStringList> GeraRegistros(TempDatabase& banco, const QStringList& tipos,
                                             const TDadosInformante& informante = {},
                                             const QString& periodo = QStringLiteral("022024"));
