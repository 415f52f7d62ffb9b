#pragma once
// Writes a list to an Excel 97-2003 workbook (.xls): one BIFF8 Workbook stream inside a compound
// file. Only what the export needs: text cells (at most 255 characters each), number and date
// cells with their formats, Arial fonts, column widths, two merged title areas and the page setup
// (centred, 85 %, top and bottom margins of half an inch). Layout of the sheet: TLeiauteFolha.

#include "export/ZepExportacao.h"

#include <QByteArray>

class TClaPlanilhaXls {
public:
    // Rows a sheet of this format holds; the data rows fit below the title rows.
    static constexpr int MaxLinhasFolha = 65536;
    static constexpr int MaxLinhasDados = MaxLinhasFolha - TLeiauteFolha::PrimeiraLinhaDados;
    static constexpr int MaxTexto = 255;

    // A cancelled or failed write leaves no file behind; more rows than MaxLinhasDados fail.
    static TResultadoEscrita Escreve(const QString& arquivo, const QList<TColunaExportacao>& colunas,
                                     const TFonteExportacao& fonte, const QString& titulo,
                                     const TAvancoExportacao& avanco = {});

    // The compound file holding `fluxo` as its one stream, named "Workbook".
    static QByteArray ArquivoComposto(const QByteArray& fluxo);
};
