/*
 * Installs itself as the dialog handler for its lifetime and restores the handler it displaced
 * when destroyed, so instances nest. Every handler call appends a DialogEvent before answering,
 * and answers come from the public queues in order.
 */
#include "ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs() : previous_(SetDialogHandler(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
    SetDialogHandler(previous_);
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const auto& e : events)
        out << e.text;
    return out;
}

QString ScriptedDialogs::lastText() const {
    return events.isEmpty() ? QString() : events.last().text;
}

void ScriptedDialogs::message(DialogKind kind, const QString& title, const QString& text) {
    events.append({kind, title, text});
}

void ScriptedDialogs::messageYes(DialogKind kind, const QString& title, const QString& text) {
    events.append({kind, title, text, true});
}

// A queued answer wins; with the queue empty, only a ConfirmYes question answers yes.
bool ScriptedDialogs::confirm(DialogKind kind, const QString& title, const QString& text) {
    events.append({kind, title, text});
    if (!confirmAnswers.isEmpty())
        return confirmAnswers.dequeue();
    return kind == DialogKind::ConfirmYes;
}

bool ScriptedDialogs::inputText(const QString& caption, const QString& prompt, QString& value) {
    // The caption is recorded as the title and the prompt as the text; the caller's value is
    // untouched on Cancel.
    events.append({DialogKind::InputBox, caption, prompt});
    if (inputAnswers.isEmpty())
        return false;
    value = inputAnswers.dequeue();
    return true;
}

QStringList ScriptedDialogs::chooseFiles(DialogKind kind, const FileDialogRequest& request) {
    // The directory is recorded in place of a text.
    events.append({kind, request.caption, request.directory});
    return fileAnswers.isEmpty() ? QStringList() : fileAnswers.dequeue();
}

bool ScriptedDialogs::chooseFont(FontChoice& font, bool fixedPitchOnly) {
    // The text is "fixed" when only fixed-pitch fonts were allowed, and otherwise empty.
    events.append({DialogKind::Font, QString(), fixedPitchOnly ? QStringLiteral("fixed") : QString()});
    if (fontAnswers.isEmpty())
        return false;
    font = fontAnswers.dequeue();
    return true;
}
