#pragma once
// Showing screens modally. Every screen goes through here, so tests can replace the modal loop
// with a function that drives the screen and returns its result instead of blocking.

#include <QDialog>
#include <functional>

class QWidget;

using ModalRunner = std::function<int(QDialog&)>;

// Installs a runner; returns the previous one. An empty runner restores QDialog::exec.
ModalRunner SetModalRunner(ModalRunner runner);

// Shows the screen modally and returns its result (1 = OK, 2 = cancel).
int ShowFormModalResult(QDialog& form);
void ShowFormModal(QDialog& form);

// Runs `acao` when the screen is shown for the first time (its FormActivate); later shows, as when
// the screen comes back from hiding, do not run it again.
void AoMostrarPrimeiraVez(QWidget* form, std::function<void()> acao);

// Result codes of the screens.
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

// Whether the system has a default printer whose settings can be read; otherwise says so.
bool HasDefaultPrinter();
