#pragma once
// The export of a list to a spreadsheet: the version decides the work file in the temporary
// folder ("aetmp.xls" for "11.0", else "aetmp.xlsx"); lists within the sheet's reach are written as
// a spreadsheet, longer ones as ";"-separated text ("temp.csv"); progress and cancel go through the
// gauge. A refusal or a failed write comes back with its message; showing it and opening the
// result are the caller's part.

#include "common/ZepAviso.h"
#include "export/ZepExportacao.h"

class TClaExportaPlanilha {
public:
    static inline const QString kVersaoXls = QStringLiteral("11.0");
    static inline const QString kVersaoXlsx = QStringLiteral("12.0");
    static constexpr int kLimiteXlsx = 1048576;
    // Lists up to this size go to the spreadsheet route, longer ones to the text route.
    static constexpr int kLimitePlanilha = 65536;

    struct Resultado {
        enum Situacao { Vazia, Recusada, Cancelada, Falhou, Gerada };
        Situacao situacao = Vazia;
        QString arquivo;
        bool abrir = false; // the file to show the user (a cancelled text export keeps its lines)
        TAviso aviso;       // Recusada or Falhou: what to tell the user
    };

    static Resultado Exporta(const QList<TColunaExportacao>& colunas, const TFonteExportacao& fonte,
                             const QString& versao, const QString& pastaTemp, const QString& titulo);

    // Writes the list to `arquivo` in the format of its extension (.xls, .xlsx or .csv) without
    // the version limits; false with `erro` set for another extension or a failed write.
    static bool ExportaArquivo(const QString& arquivo, const QList<TColunaExportacao>& colunas,
                               const TFonteExportacao& fonte, const QString& titulo, QString* erro = nullptr);
};
