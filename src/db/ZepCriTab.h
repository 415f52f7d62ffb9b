#pragma once
// The schema routine: brings a taxpayer database file (new, empty or written by an older
// version) to the current schema. Every step asks the database whether its object exists before
// creating or altering it, so running it again changes nothing (apart from the TIPO fix of TBNF).
// It works on a connection of its own, never on the data module's, and may run while the shared
// connection is open on the same file.

#include "common/ZepAviso.h"

#include <QString>

class ZepCriTab {
public:
    // Creates the file when missing. Stops at the first failure and hands it back for the caller
    // to show; the steps before it stay committed.
    static TResultado Executa(const QString& fileName);
};
