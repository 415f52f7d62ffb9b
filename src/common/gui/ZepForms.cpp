/*
 * Sends every modal show through one runner kept in a function-local static, so tests swap the
 * modal loop with SetModalRunner and keep the old runner to restore it later, and folds any result
 * into the screens' two codes. A first-show action is a filter object parented to the screen, so
 * it goes with the screen if the screen is never shown.
 */
#include "common/gui/ZepForms.h"

#include "common/ZepDialogs.h"

#include <QEvent>
#include <QPrinterInfo>

namespace {

// Watches the screen for its first Show event, runs the action once and goes away.
class TPrimeiraExibicao : public QObject {
public:
    TPrimeiraExibicao(QWidget* form, std::function<void()> acao) : QObject(form), acao_(std::move(acao)) {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            watched->removeEventFilter(this);
            deleteLater();
            // Moved out first, so the action runs from a local copy that the pending deleteLater
            // does not affect.
            const std::function<void()> acao = std::move(acao_);
            acao();
        }
        return false;
    }

private:
    std::function<void()> acao_;
};

ModalRunner& runner() {
    static ModalRunner r;
    return r;
}
} // namespace

ModalRunner SetModalRunner(ModalRunner r) {
    ModalRunner previous = runner();
    runner() = std::move(r);
    return previous;
}

int ShowFormModalResult(QDialog& form) {
    // QDialog answers Accepted (1) and Rejected (0); the screens speak of OK (1) and cancel (2).
    const int result = runner() ? runner()(form) : form.exec();
    return result == QDialog::Accepted || result == mrOk ? mrOk : mrCancel;
}

void AoMostrarPrimeiraVez(QWidget* form, std::function<void()> acao) {
    new TPrimeiraExibicao(form, std::move(acao));
}

void ShowFormModal(QDialog& form) {
    ShowFormModalResult(form);
}

bool HasDefaultPrinter() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull() || printer.printerName().isEmpty()) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Impressora padrão não definida!"));
        return false;
    }
    return true;
}
