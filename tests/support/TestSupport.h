#pragma once
// Small helpers shared by every test binary.

#include "QtPrinters.h"

#include <QString>

// Folder of the small fixture files (tests/fixtures).
QString FixturePath(const QString& name);
// Folder of the reference tables as shipped (data/Tabelas).
QString SourceTabelasPath();
