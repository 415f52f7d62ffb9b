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
