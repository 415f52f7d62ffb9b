#pragma once
// Writes a list as ";"-separated text (Windows-1252, CR LF): the labels, then one line per row.
// Text is trimmed and loses its ";" characters, and gets a leading "'" when it begins with a digit
// and is longer than four characters, so the spreadsheet keeps codes such as CNPJ numbers as text;
// numbers use "," as decimal separator; dates are dd/mm/yyyy.

#include "export/ZepExportacao.h"

class TClaArquivoCsv {
public:
    // The text of one cell.
    static QString Celula(const TColunaExportacao& coluna, const QVariant& valor);
    // A cancelled write keeps the lines written so far.
    static TResultadoEscrita Escreve(const QString& arquivo, const QList<TColunaExportacao>& colunas,
                                     const TFonteExportacao& fonte, const TAvancoExportacao& avanco = {});
};
