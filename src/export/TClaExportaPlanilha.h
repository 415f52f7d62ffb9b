#pragma once
// The export of a list to the file the user chose: the format follows its extension (.xlsx, .xls or
// .csv, ";"-separated text); progress and cancel go through the gauge. A list too long for the
// format, a cancel or a failed write leaves no file, and comes back with its message; showing it
// and opening the result are the caller's part.

#include "common/ZepAviso.h"
#include "export/ZepExportacao.h"

class TClaExportaPlanilha {
public:
    static constexpr int kLimiteXlsx = 1048576;

    struct Resultado {
        enum Situacao { Recusada, Cancelada, Falhou, Gerada };
        Situacao situacao = Falhou;
        QString arquivo;
        TAviso aviso; // Recusada or Falhou: what to tell the user
    };

    // The formats offered when saving, the first one preselected.
    static QString FiltroFormatos();
    // `arquivo` with the extension of the first format when it has none of the three.
    static QString ComExtensao(const QString& arquivo);

    // Writes the list to `arquivo`, following the gauge.
    static Resultado Grava(const QString& arquivo, const QList<TColunaExportacao>& colunas,
                           const TFonteExportacao& fonte, const QString& titulo);

    // The same without the gauge (the command line); false with `erro` set when nothing was
    // written.
    static bool ExportaArquivo(const QString& arquivo, const QList<TColunaExportacao>& colunas,
                               const TFonteExportacao& fonte, const QString& titulo, QString* erro = nullptr);
};
