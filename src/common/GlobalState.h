#pragma once
// The one session record of the process. It holds only what belongs to the whole session: the
// informant open (its key, name, town and IPI flag, and whether one is open at all), the last
// folder chosen in a file dialog, the cancel flag of the progress gauge, the texts naming the
// program and its version, and the page layout of the text reports. Screens never pass modes,
// chosen keys or items through it: they take those in their constructors and hand back what the
// user chose.

#include <QString>

enum class TPrinterType { pMATRIX, pGRAPHIC };
enum class TOrientation { poPortrait, poLandscape };

struct TGlobalState {
    // The progress gauge's cancel button.
    bool IsCancelado = false;

    // Program texts: the header line of the reports, the "Sobre" screen and the window title.
    QString RUVName;
    QString SystemName;
    QString Versao4;

    // Page layout of the text reports (SetPrintLayout).
    TPrinterType PrinterType = TPrinterType::pMATRIX;
    int FontSizePrinter = 0;
    int MaxQtdLinPage = 0;
    TOrientation Orientation = TOrientation::poPortrait;
    quint16 MargTop = 0, MargEsq = 0;

    // Folder of the last file dialog.
    QString sLastDirectory;

    // The informant open: its key, name and town, whether it keeps IPI (CONTIPI) and whether one
    // is open at all.
    QString UF, CNPJ, IE, RazSocial, Municipio;
    bool TemIPI = false;
    bool Ativo = false;

    // Every field back to zero or empty.
    void Clear();
};

TGlobalState& GlobalState();
