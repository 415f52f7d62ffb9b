#pragma once
// Helpers for driving real widgets in screen tests.

#include "common/gui/ZepForms.h"

#include <QString>

class QWidget;
class QLineEdit;

// Replaces the text of an edit as a user would (focus, select all, type).
void TypeText(QLineEdit* edit, const QString& text);
// Moves the focus from the current widget to another, delivering the focus-out events.
void MoveFocus(QWidget* to);
// Shows a window and waits until it is the active one (a test failure when it never becomes so).
void ShowActive(QWidget& w);

// Installs a modal runner for the life of the guard; the normal modal loop comes back afterwards.
struct ModalRunnerGuard {
    explicit ModalRunnerGuard(ModalRunner r) { SetModalRunner(std::move(r)); }
    ~ModalRunnerGuard() { SetModalRunner(nullptr); }
    ModalRunnerGuard(const ModalRunnerGuard&) = delete;
    ModalRunnerGuard& operator=(const ModalRunnerGuard&) = delete;
};
