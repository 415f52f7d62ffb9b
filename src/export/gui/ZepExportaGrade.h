#pragma once
// "Exportar" of a list screen: asks where to save the rows a grid shows (in its order and filter,
// with the columns given) as .xlsx (preselected), .xls or .csv, starting in the folder of the last
// export (kept between sessions), writes them there, and offers to open the file with the
// desktop's program, saying where it is when no program opens it.

#include "export/ZepExportacao.h"

#include <functional>

class QTableView;

// The path of the file written; empty when nothing was exported. `nome` is the suggested name.
QString ExportaGrade(QTableView* grade, const QList<TColunaExportacao>& colunas,
                     const QString& nome = QStringLiteral("lista"));

// How the result is opened; false when no program took it. By default the desktop's program for
// the file type; on a screen-less platform (offscreen, minimal) the path is only reported. Tests
// replace it.
using TAbreArquivo = std::function<bool(const QString& arquivo)>;
void SetAbreArquivoExportado(TAbreArquivo abre);

// The settings key of the folder of the last export.
inline constexpr const char* kChavePastaExportacao = "Exportacao/Pasta";
