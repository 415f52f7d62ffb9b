#pragma once
// Runs register writers on one context, the way the generation run calls them, and hands back
// their records by register ("falhou" lists the writer that failed, which stops the rest, and its
// message is shown as the generation's caller shows it).

#include "db/ZepTBID.h"

#include <QString>
#include <QStringList>

#include <map>

class TClaGeraArquivo;
struct TParametrosGeracao;
class TempDatabase;

// Runs the generation and shows what it hands back, as the screen does.
bool GeraEMostra(TClaGeraArquivo& geracao, const TParametrosGeracao& parametros);

std::map<QString, QStringList> GeraRegistros(TempDatabase& banco, const QStringList& tipos,
                                             const TDadosInformante& informante = {},
                                             const QString& periodo = QStringLiteral("022024"));
