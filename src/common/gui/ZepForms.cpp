#include "common/gui/ZepForms.h"

#include "common/ZepDialogs.h"

#include <QPrinterInfo>

namespace {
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

void ShowFormModal(QDialog& form) { ShowFormModalResult(form); }

bool HasDefaultPrinter() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull() || printer.printerName().isEmpty()) {
        ShowMessageKind(0, QStringLiteral("Impressora padrão não definida!"));
        return false;
    }
    return true;
}
