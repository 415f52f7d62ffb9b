#pragma once
// The differential corpus of the SINTEGRA file checker: valid months built from a fixed seed and
// many damaged copies of them, each checked and compared with the report recorded in
// tests/fixtures/sintegra/diferencial.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace corpus {

using Linhas = QList<QByteArray>;

// A valid month of `notas` notes (with items, 51, 53, 75 and one record of every other type)
// from `semente`: the same bytes on every machine. Lines without their line end.
Linhas MesValido(int notas, quint64 semente);

// The lines joined with CR LF after each one.
QByteArray JuntaCRLF(const Linhas& linhas);

struct Caso {
    QString nome;
    std::function<QByteArray()> arquivo;
    bool semTabelas = false; // checked without the CFOP and model tables
};

// Every case of the corpus, small and big, in a fixed order.
std::vector<Caso> Casos();

// What the checker made of a case, as kept in the corpus: the counts, the summary per type, which
// listed problems are of the file's making, and the report (its CR LF written as LF). A report
// over 64 KiB is kept as its SHA-256 and its two ends (and the marks of the problems as their
// SHA-256).
QByteArray Saida(const QString& nome, const QByteArray& arquivo, const QString& tabelas);

} // namespace corpus
