#pragma once
// The problems the check of a generated file finds in the data of the month, told the way a user
// can act on them: the document each one comes from (read off its record) and what to do.

#include "sintegra/TClaConferenteSintegra.h"

#include <QList>
#include <QString>

struct TProblemaGerado {
    TProblemaSintegra problema;
    QString documento;   // "Nota fiscal modelo 55, série 1, nº 000123, de 10/03/2024, ..."; empty when none
    QString providencia; // what the user does about it

    // The problem's report line, then the document and what to do, each on a line of its own.
    QString Texto() const;
};

// How many of the problems are errors (the rest are warnings).
qint64 ContaErros(const QList<TProblemaGerado>& problemas);

// The problems described from the records of `arquivo` (a generated file: every line 126
// characters and CR LF, so line N starts at (N - 1) x 128).
QList<TProblemaGerado> DescreveProblemas(const QString& arquivo, const QList<TProblemaSintegra>& problemas);

// The report of a generated file with problems in its data: a heading naming the file, each
// problem, and a closing line; lines end with "\n".
QString RelatorioProblemas(const QString& arquivo, const QList<TProblemaGerado>& problemas);
