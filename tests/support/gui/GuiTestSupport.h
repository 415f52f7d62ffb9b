#pragma once
// Helpers for driving real widgets in screen tests.

#include "common/gui/ZepForms.h"

#include <QString>
#include <functional>

class QWidget;
class QLineEdit;

// Replaces the text of an edit as a user would (focus, select all, type).
void TypeText(QLineEdit* edit, const QString& text);
// Moves the focus from the current widget to another, delivering the focus-out events.
void MoveFocus(QWidget* to);
// Shows a window and waits until it is the active one (a test failure when it never becomes so).
void ShowActive(QWidget& w);

// The ways the focus reaches a field: Tab from the field before it, Enter (as Tab) from it, a
// question answered in a real message box, a chooser (a real modal window) closing, a mouse click.
enum class Chegada { Tab, Enter, Pergunta, Escolha, Clique };
inline constexpr Chegada kChegadas[] = {Chegada::Tab, Chegada::Enter, Chegada::Pergunta, Chegada::Escolha,
                                        Chegada::Clique};
const char* NomeChegada(Chegada c);
// Brings the focus to `campo` by that way. For a question or a chooser the field already had the
// focus with the caret after its text and nothing selected, as it is when the screen asks.
void ChegaEm(QLineEdit* campo, Chegada como);
// Arrives at the field by that way, types the text key by key and leaves it with Tab.
void DigitaChegando(QLineEdit* campo, Chegada como, const QString& texto);

// Installs a modal runner for the life of the guard; the normal modal loop comes back afterwards.
struct ModalRunnerGuard {
    explicit ModalRunnerGuard(ModalRunner r) { SetModalRunner(std::move(r)); }
    ~ModalRunnerGuard() { SetModalRunner(nullptr); }
    ModalRunnerGuard(const ModalRunnerGuard&) = delete;
    ModalRunnerGuard& operator=(const ModalRunnerGuard&) = delete;
};
