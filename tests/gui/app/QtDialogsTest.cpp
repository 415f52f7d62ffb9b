// The desktop's dialogs: Qt's standard buttons and choosers speak Portuguese, message boxes carry
// their own captions and icons, and file and folder choosers start where the user's files are.
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "common/gui/ZepQtDialogs.h"
#include "view/gui/TFormViewText.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Removes every '&' so captions compare without their access-key markers, e.g. "&Sim" becomes
// "Sim"; an escaped "&&" is removed entirely too.
QString semAtalho(QString texto) {
    return texto.remove(QLatin1Char('&'));
}

// Runs `abre` (which blocks in a modal loop) and hands the modal window to `olha` once it is up;
// `olha` must close it.
void comJanelaModal(const std::function<void()>& abre, const std::function<void(QWidget*)>& olha) {
    // Set by the timer once a modal window has been handed to `olha`; checked at the end so a
    // dialog that never opened fails the test instead of passing silently.
    bool visto = false;
    int tentativas = 0;
    // The timer is started before `abre` because `abre` blocks in its own modal event loop, and
    // only events delivered inside that loop can reach the dialog.
    QTimer procura;
    // Polls every 10 ms for up to 200 ticks, so it gives up after about two seconds rather than
    // firing for the rest of the test.
    procura.setInterval(10);
    QObject::connect(&procura, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            procura.stop();
            visto = true;
            // The timer is stopped before calling `olha` so a second tick cannot hand over the
            // same window while `olha` is still working on it.
            olha(modal);
        } else if (++tentativas >= 200) {
            procura.stop();
        }
    });
    procura.start();
    abre();
    // Stops the timer if `abre` returned without a modal window ever appearing, so it cannot fire
    // later in another test.
    procura.stop();
    EXPECT_TRUE(visto) << "no modal window appeared";
}

// Only visible push buttons are listed, with markers removed and the list sorted, so comparisons
// do not depend on button order or on hidden buttons.
QStringList textosDosBotoes(QWidget* janela) {
    QStringList out;
    for (auto* b : janela->findChildren<QPushButton*>())
        if (b->isVisible())
            out << semAtalho(b->text());
    out.sort();
    return out;
}

// `tmp` is declared before `path` so it is built first, and `path` can be initialised from its
// folder. The global state is set and cleared on both ends so no later test sees a pointer to the
// destroyed `path` or a previous last-used folder.
struct Instalacao {
    QTemporaryDir tmp;
    TClaPath path{tmp.path() + QStringLiteral("/ZEP/Bin")};
    Instalacao() {
        TClaPath::SetInstance(&path);
        GlobalState().sLastDirectory.clear();
    }
    ~Instalacao() {
        TClaPath::SetInstance(nullptr);
        GlobalState().sLastDirectory.clear();
    }
};

} // namespace

// Every button text has its access-key marker removed first, so only the translated word is
// compared.
TEST(QtDialogs, StandardButtonsArePortuguese) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(semAtalho(box.button(QMessageBox::Yes)->text()), QStringLiteral("Sim"));
    EXPECT_EQ(semAtalho(box.button(QMessageBox::No)->text()), QStringLiteral("Não"));
    EXPECT_EQ(semAtalho(box.button(QMessageBox::Cancel)->text()), QStringLiteral("Cancelar"));

    QInputDialog input;
    // The input dialog is shown because `textosDosBotoes` lists only visible buttons.
    input.show();
    EXPECT_TRUE(textosDosBotoes(&input).contains(QStringLiteral("Cancelar")));
}

TEST(QtDialogs, InformationMessagesHaveTheInformationIconAndTheirOwnCaption) {
    ZepQtDialogs qt;
    // The previous handler is kept and restored at the end so other tests get back whichever
    // handler was installed before.
    DialogHandler* anterior = SetDialogHandler(&qt);
    const struct {
        DialogKind kind;
        QMessageBox::Icon icon;
        const char* caption;
    } casos[] = {{DialogKind::Warning, QMessageBox::Warning, "Aviso"},
                 {DialogKind::Error, QMessageBox::Critical, "Erro"},
                 {DialogKind::Information, QMessageBox::Information, "Informação"}};
    for (const auto& c : casos) {
        // The message uses "\r" as its line break, and the box is expected to show "\n", so the
        // handler's conversion of line breaks is checked for each kind.
        comJanelaModal([&] { ShowMessageKind(c.kind, QStringLiteral("Operação realizada com sucesso!\rLinha 2")); },
                       [&](QWidget* janela) {
                           auto* box = qobject_cast<QMessageBox*>(janela);
                           ASSERT_NE(box, nullptr);
                           EXPECT_EQ(box->icon(), c.icon);
                           EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.caption));
                           EXPECT_EQ(box->text(), QStringLiteral("Operação realizada com sucesso!\nLinha 2"));
                           EXPECT_EQ(textosDosBotoes(box), QStringList{QStringLiteral("OK")});
                           // Accepting closes the modal box; this lets `ShowMessageKind` return
                           // and moves the loop on to the next kind.
                           box->accept();
                       });
    }
    // Nothing is appended to the captions: the platform adds the display name to every title.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    SetDialogHandler(anterior);
}

TEST(QtDialogs, TheFolderChooserIsPortugueseAndStartsInGerados) {
    Instalacao inst;
    ZepQtDialogs qt;
    DialogHandler* anterior = SetDialogHandler(&qt);
    // The chooser is rejected in `olha`, so the chosen folder must come back empty.
    comJanelaModal([] { EXPECT_TRUE(SelectFolderDialog(FileDialogRequest{}).isEmpty()); },
                   [&](QWidget* janela) {
                       auto* dialogo = qobject_cast<QFileDialog*>(janela);
                       ASSERT_NE(dialogo, nullptr);
                       // Both sides are made canonical so a trailing separator or a symbolic link
                       // in the temporary path does not cause a mismatch.
                       EXPECT_EQ(QDir(dialogo->directory()).canonicalPath(),
                                 QDir(inst.path.GeradosPath).canonicalPath());
                       const QStringList botoes = textosDosBotoes(dialogo);
                       EXPECT_TRUE(botoes.contains(QStringLiteral("Cancelar"))) << qPrintable(botoes.join('|'));
                       EXPECT_TRUE(botoes.contains(QStringLiteral("Escolher"))) << qPrintable(botoes.join('|'));
                       dialogo->reject();
                   });
    SetDialogHandler(anterior);
}

TEST(QtDialogs, FileChoosersStartInGeradosThenWhereTheUserLastChose) {
    Instalacao inst;
    // Answers the choosers from a script and records each request; `events[i].text` holds the
    // folder that request started in.
    ScriptedDialogs dialogs;
    QTemporaryDir outra;
    const QString escolhido = outra.filePath(QStringLiteral("copia.txt"));

    FileDialogRequest pedido;
    pedido.caption = QStringLiteral("Abrir");
    // Only one answer is queued: the first chooser returns `escolhido`, and the later ones get no
    // answer and act as if cancelled.
    dialogs.fileAnswers << QStringList{escolhido};
    EXPECT_EQ(OpenFileDialog(pedido), escolhido);
    EXPECT_TRUE(SaveFileDialog(pedido).isEmpty()); // cancelled: the folder stays
    OpenFilesDialog(pedido);
    pedido.directory = inst.path.TempPath; // a caller's own folder wins
    SelectFolderDialog(pedido);
    // Worked trace: the open starts in Gerados and picks a file in `outra`; the save starts in
    // `outra` and is cancelled; the multi-open still starts in `outra`; the folder chooser starts
    // in TempPath because the request names it.
    ASSERT_EQ(dialogs.events.size(), 4);
    EXPECT_EQ(dialogs.events[0].text, inst.path.GeradosPath);
    EXPECT_EQ(dialogs.events[1].text, outra.path());
    EXPECT_EQ(dialogs.events[2].text, outra.path());
    EXPECT_EQ(dialogs.events[3].text, inst.path.TempPath);
}

TEST(QtDialogs, TheViewersSaveStartsInGerados) {
    Instalacao inst;
    ScriptedDialogs dialogs;
    QFile texto(inst.path.GeradosPath + QStringLiteral("arquivo.txt"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    // One line in the "\r\n" line-break form, so the viewer has real content to save.
    texto.write("10 linha\r\n");
    texto.close();
    TFormViewText viewer;
    ASSERT_TRUE(viewer.Inicialize(texto.fileName()));
    ShowActive(viewer);
    // Triggering the menu action runs the same path as a user choosing save; the scripted handler
    // records the request instead of showing a chooser.
    viewer.findChild<QAction*>(QStringLiteral("Salvar1"))->trigger();
    ASSERT_FALSE(dialogs.events.isEmpty());
    EXPECT_EQ(dialogs.events[0].kind, DialogKind::SaveFile);
    // The first request must be a save chooser starting in Gerados, the folder the viewed file
    // came from.
    EXPECT_EQ(dialogs.events[0].text, inst.path.GeradosPath);
}
