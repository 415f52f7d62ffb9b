#pragma once
// "&XLS" of a list screen: exports the rows a grid shows, in its order and filter, with the
// columns given, to the spreadsheet version the user picks, and opens the result with the
// desktop's default program.

#include "export/ZepExportacao.h"

#include <functional>

class QTableView;

// The path of the file written; empty when nothing was exported.
QString ExportaGrade(QTableView* grade, const QList<TColunaExportacao>& colunas);

// How the result is opened. By default the desktop's program for the file type; on a screen-less
// platform (offscreen, minimal) the path is only reported. Tests replace it.
using TAbreArquivo = std::function<void(const QString& arquivo)>;
void SetAbreArquivoExportado(TAbreArquivo abre);
