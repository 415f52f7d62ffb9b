#include "GuiTestSupport.h"

#include "common/gui/ZepQtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

void TypeText(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
    QApplication::processEvents();
}

void MoveFocus(QWidget* to) {
    to->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

void ShowActive(QWidget& w) {
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        ADD_FAILURE() << "window not active";
    QApplication::processEvents();
}

const char* NomeChegada(Chegada c) {
    switch (c) {
    case Chegada::Tab:
        return "Tab";
    case Chegada::Enter:
        return "Enter";
    case Chegada::Pergunta:
        return "pergunta";
    case Chegada::Escolha:
        return "escolha";
    case Chegada::Clique:
        return "clique";
    }
    return "?";
}

namespace {

// The field the focus chain reaches just before `campo` (Shift+Tab from it), or null.
QWidget* campoAnterior(QWidget* campo) {
    for (QWidget* w = campo->previousInFocusChain(); w && w != campo; w = w->previousInFocusChain())
        if (w->window() == campo->window() && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

// The field has the focus, its caret after the text and nothing selected.
void focoSemSelecao(QLineEdit* campo) {
    campo->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    campo->deselect();
    campo->end(false);
}

// Closes the modal window that `abre` shows as soon as it is up: Enter on its default button.
void fechaModal(const std::function<void()>& abre) {
    bool visto = false;
    QTimer procura;
    procura.setInterval(5);
    int tentativas = 0;
    QObject::connect(&procura, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            procura.stop();
            visto = true;
            if (auto* caixa = qobject_cast<QMessageBox*>(modal))
                caixa->defaultButton() ? caixa->defaultButton()->click() : caixa->accept();
            else if (auto* dialogo = qobject_cast<QDialog*>(modal))
                dialogo->accept();
        } else if (++tentativas > 400) {
            procura.stop();
        }
    });
    procura.start();
    abre();
    procura.stop();
    EXPECT_TRUE(visto) << "no modal window appeared";
}

} // namespace

void ChegaEm(QLineEdit* campo, Chegada como) {
    QWidget* janela = campo->window();
    switch (como) {
    case Chegada::Tab:
    case Chegada::Enter: {
        QWidget* antes = campoAnterior(campo);
        // Enter presses a button: from a button only Tab moves on.
        const bool porEnter = como == Chegada::Enter && qobject_cast<QLineEdit*>(antes);
        if (antes) {
            antes->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            QTest::keyClick(antes, porEnter ? Qt::Key_Return : Qt::Key_Tab);
            QApplication::processEvents();
        }
        if (QApplication::focusWidget() != campo) {
            ADD_FAILURE() << "Tab/Enter did not reach " << qPrintable(campo->objectName());
            campo->setFocus(Qt::TabFocusReason);
        }
        break;
    }
    case Chegada::Pergunta: {
        focoSemSelecao(campo);
        ZepQtDialogs caixas;
        DialogHandler* antes = SetDialogHandler(&caixas);
        fechaModal([] { ConfirmDefaultYes(QStringLiteral("Confirma a identificação da Nota Fiscal?")); });
        SetDialogHandler(antes);
        break;
    }
    case Chegada::Escolha: {
        focoSemSelecao(campo);
        QDialog lista(janela);
        lista.setWindowTitle(QStringLiteral("Produtos"));
        fechaModal([&lista] { lista.exec(); });
        // The screen puts the focus back on the field once the chooser returns.
        campo->setFocus(Qt::OtherFocusReason);
        break;
    }
    case Chegada::Clique:
        // From another field, on the text, as a user pointing at the amount would.
        if (QWidget* antes = campoAnterior(campo)) {
            antes->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
        }
        QTest::mouseClick(campo, Qt::LeftButton, Qt::NoModifier, QPoint(campo->width() - 8, campo->height() / 2));
        break;
    }
    QApplication::processEvents();
    // The window system gives the activation back to the window under a dialog that closed; the
    // offscreen platform leaves that to the program, so it is done here as the desktop would.
    if (!janela->isActiveWindow()) {
        janela->activateWindow();
        if (!QTest::qWaitForWindowActive(janela))
            ADD_FAILURE() << "window not active again";
    }
    QApplication::processEvents();
}

void DigitaChegando(QLineEdit* campo, Chegada como, const QString& texto) {
    ChegaEm(campo, como);
    EXPECT_EQ(QApplication::focusWidget(), campo) << qPrintable(campo->objectName()) << " " << NomeChegada(como);
    QTest::keyClicks(campo, texto);
    QApplication::processEvents();
    QTest::keyClick(campo, Qt::Key_Tab);
    QApplication::processEvents();
}
