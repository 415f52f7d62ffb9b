#pragma once
// The desktop program's answer to the dialog seam: Qt message boxes and choosers.

#include "common/ZepDialogs.h"

class ZepQtDialogs final : public DialogHandler {
public:
    void message(DialogKind kind, const QString& title, const QString& text) override;
    void messageYes(DialogKind kind, const QString& title, const QString& text) override;
    bool confirm(DialogKind kind, const QString& title, const QString& text) override;
    bool inputText(const QString& caption, const QString& prompt, QString& value) override;
    QStringList chooseFiles(DialogKind kind, const FileDialogRequest& request) override;
    bool chooseFont(FontChoice& font, bool fixedPitchOnly) override;
    void setBusy(bool busy) override;
};

// "\r" separates lines in the program's texts; message boxes want "\n".
QString DisplayText(const QString& text);

// Settings every window of the program relies on, made once right after the QApplication exists:
// the Fusion style, the Portuguese (Brazil) locale and Qt's own pt_BR translations, so that the
// standard buttons and the file, folder, font and input dialogs speak Portuguese; the user's settings
// are kept under the organization "ZEP".
void PreparaAplicacao();

// Loads Qt's pt_BR translations into the application; false when they are not installed.
bool CarregaTraducoesQt();
