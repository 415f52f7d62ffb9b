#pragma once
// Dialog handler for tests: records every exchange and answers from queues, so a test can
// assert the exact texts and order of what the user would have seen.

#include "QtPrinters.h"
#include "common/ZepDialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

struct DialogEvent {
    DialogKind kind;
    QString title;
    QString text;
    bool yesButton = false; // shown with a single "Sim" button instead of OK
};

class ScriptedDialogs : public DialogHandler {
public:
    ScriptedDialogs();           // installs itself
    ~ScriptedDialogs() override; // restores the previous handler

    // Answers, consumed in order; an empty queue gives the question's preselected answer.
    QQueue<bool> confirmAnswers;
    QQueue<QString> inputAnswers;    // input box: a queued text is OK, none is Cancel
    QQueue<QStringList> fileAnswers; // file/folder choosers: empty list is Cancel
    QQueue<FontChoice> fontAnswers;

    QList<DialogEvent> events;

    QStringList texts() const; // every text shown, in order
    QString lastText() const;
    void clear() { events.clear(); }

    void message(DialogKind kind, const QString& title, const QString& text) override;
    void messageYes(DialogKind kind, const QString& title, const QString& text) override;
    bool confirm(DialogKind kind, const QString& title, const QString& text) override;
    bool inputText(const QString& caption, const QString& prompt, QString& value) override;
    QStringList chooseFiles(DialogKind kind, const FileDialogRequest& request) override;
    bool chooseFont(FontChoice& font, bool fixedPitchOnly) override;

private:
    DialogHandler* previous_;
};
