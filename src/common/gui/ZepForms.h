#pragma once
// Showing screens modally. Every screen goes through here, so tests can replace the modal loop
// with a function that drives the screen and returns its result instead of blocking.

#include <QDialog>
#include <functional>

using ModalRunner = std::function<int(QDialog&)>;

// Installs a runner; returns the previous one. An empty runner restores QDialog::exec.
ModalRunner SetModalRunner(ModalRunner runner);

// Shows the screen modally and returns its result (1 = OK, 2 = cancel).
int ShowFormModalResult(QDialog& form);
void ShowFormModal(QDialog& form);

// Result codes of the screens.
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

// Whether the system has a default printer whose settings can be read; otherwise says so.
bool HasDefaultPrinter();
