#pragma once
// Writes a list to an Excel 2007 workbook (.xlsx) in the sheet layout of TLeiauteFolha, with
// Arial 10, the page set up for printing (centred, 85 %, top and bottom margins of half an inch),
// numbers as numbers and dates as dates in their formats, and text as text. Rows are streamed to
// disk as they are written, so memory stays flat for big lists.

#include "export/ZepExportacao.h"

class TClaPlanilhaXlsx {
public:
    // A cancelled or failed write leaves no file behind.
    static TResultadoEscrita Escreve(const QString& arquivo, const QList<TColunaExportacao>& colunas,
                                     const TFonteExportacao& fonte, const QString& titulo,
                                     const TAvancoExportacao& avanco = {});
};
