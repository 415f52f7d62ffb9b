#pragma once
// Small helpers shared by every test binary.

#include "QtPrinters.h"

#include <QString>
#include <QStringList>

// Folder of the small fixture files (tests/fixtures).
QString FixturePath(const QString& name);
// Folder of the reference tables as shipped (data/Tabelas).
QString SourceTabelasPath();

// What a run of zep-cli printed and its exit status (-1 when it crashed or did not finish).
struct SaidaCli {
    int codigo = -1;
    QString out;
    QString err;
};
SaidaCli RodaZepCli(const QStringList& args, int esperaMs = 120000);
