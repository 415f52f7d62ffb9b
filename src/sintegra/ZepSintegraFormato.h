#pragma once
// Field formats shared by every SINTEGRA register: fixed-width text, digits, dates, the CNPJ
// field and the document-number field. A record is built by concatenating these; the driver
// checks the finished record's width before the file is written.

#include <QDate>
#include <QString>

// Width of every record of the file.
constexpr int kTamanhoRegistro = 126;

// X(w): trimmed, right-padded with blanks to w. A longer value is kept whole (the record check
// then names the record); use CampoXCorta where the layout says the value is cut.
QString CampoX(const QString& valor, int largura);
// X(w) cut: trimmed, padded to w, and a longer value cut to its first w characters.
QString CampoXCorta(const QString& valor, int largura);
// N(w): trimmed, left-padded with '0' to w.
QString CampoN(const QString& valor, int largura);
// N(w) cut: as CampoN, a longer value cut to its first w characters.
QString CampoNCorta(const QString& valor, int largura);
// D: YYYYMMDD.
QString CampoData(const QDate& data);
// The IE field of a counterpart, X(14): "ISENTO" when the stored IE is empty.
QString CampoIE(const QString& ie);

// The CNPJ field: the stored CNPJ or CPF, trimmed and left-padded with '0' to 14.
QString MontaCGC(const QString& cgc);
// The number of a document: trimmed, left-padded with '0' to 9, and its last 6 characters
// (a number of more than 9 characters gives its characters 4 to 9).
QString ExtractNumNF(const QString& numnf);
