/*
 * Answers the program's dialog calls with Qt message boxes and choosers parented to the active
 * window, and prepares the application's style, locale and Qt translations. Each dialog method
 * puts a TDevolveFoco on its stack first, so on return, by any path, the window that was active
 * gets activation and focus back. Texts are shown through DisplayText, which turns the program's
 * \r breaks into \n.
 */
#include "common/gui/ZepQtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>

QString DisplayText(const QString& text) {
    QString out = text;
    // \r\n is replaced first so it yields one break, not two: "a\r\nb" gives "a\nb".
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

namespace {
QWidget* parentWindow() {
    return QApplication::activeWindow();
}

// A message box or chooser takes the keyboard; when it closes, the window under it gets it back,
// with the focus where it was, so keys work again without a click.
class TDevolveFoco {
public:
    // QPointer members read as null in the destructor if the window or widget was deleted while
    // the box was open.
    TDevolveFoco() : janela_(QApplication::activeWindow()), foco_(QApplication::focusWidget()) {}
    ~TDevolveFoco() {
        if (!janela_ || !janela_->isVisible())
            return;
        if (QApplication::activeWindow() != janela_) {
            janela_->raise();
            janela_->activateWindow();
        }
        // The old widget gets focus back only when the window holds none, and only if it is still
        // visible and inside that window.
        if (!janela_->focusWidget() && foco_ && foco_->isVisible() && foco_->window() == janela_)
            foco_->setFocus(Qt::OtherFocusReason);
    }
    TDevolveFoco(const TDevolveFoco&) = delete;
    TDevolveFoco& operator=(const TDevolveFoco&) = delete;

private:
    QPointer<QWidget> janela_;
    QPointer<QWidget> foco_;
};
} // namespace

bool CarregaTraducoesQt() {
    // Once a translator is installed, later calls return true at once; a failed load leaves it
    // null, so the next call tries again.
    static QTranslator* traducao = nullptr;
    if (traducao)
        return true;
    // Parented to the application object, which must exist before this is called.
    auto* t = new QTranslator(QCoreApplication::instance());
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!t->load(QStringLiteral("qtbase_pt_BR"), pasta)) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traducao = t;
    return true;
}

void PreparaAplicacao() {
    // The user's settings (the folder of the last export...) under the program's own name.
    QCoreApplication::setOrganizationName(QStringLiteral("ZEP"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    CarregaTraducoesQt();
}

namespace {
void showBox(DialogKind kind, const QString& title, const QString& text, bool yesButton) {
    const TDevolveFoco devolve;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption = title;
    // Warning, Error and Information replace the title with a fixed caption; InfoTitled keeps the
    // title; other kinds show no icon and use the application's display name when the title is
    // empty.
    switch (kind) {
    case DialogKind::Warning:
        icon = QMessageBox::Warning;
        caption = QStringLiteral("Aviso");
        break;
    case DialogKind::Error:
        icon = QMessageBox::Critical;
        caption = QStringLiteral("Erro");
        break;
    case DialogKind::Information:
        icon = QMessageBox::Information;
        caption = QStringLiteral("Informação");
        break;
    case DialogKind::InfoTitled:
        icon = QMessageBox::Information;
        break;
    default:
        if (caption.isEmpty())
            caption = QApplication::applicationDisplayName();
        break;
    }
    QMessageBox box(icon, caption, DisplayText(text), yesButton ? QMessageBox::Yes : QMessageBox::Ok, parentWindow());
    if (yesButton)
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    box.exec();
}
} // namespace

void ZepQtDialogs::message(DialogKind kind, const QString& title, const QString& text) {
    showBox(kind, title, text, false);
}

void ZepQtDialogs::messageYes(DialogKind kind, const QString& title, const QString& text) {
    showBox(kind, title, text, true);
}

bool ZepQtDialogs::confirm(DialogKind kind, const QString& title, const QString& text) {
    const TDevolveFoco devolve;
    QMessageBox box(QMessageBox::Question, title, DisplayText(text), QMessageBox::Yes | QMessageBox::No,
                    parentWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    // ConfirmNo makes Não the default, so Enter on the box answers no; every other kind defaults
    // to Sim.
    box.setDefaultButton(kind == DialogKind::ConfirmNo ? QMessageBox::No : QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool ZepQtDialogs::inputText(const QString& caption, const QString& prompt, QString& value) {
    const TDevolveFoco devolve;
    bool ok = false;
    const QString text = QInputDialog::getText(parentWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = text;
    return ok;
}

QStringList ZepQtDialogs::chooseFiles(DialogKind kind, const FileDialogRequest& r) {
    const TDevolveFoco devolve;
    QWidget* parent = parentWindow();
    switch (kind) {
    case DialogKind::OpenFiles:
        return QFileDialog::getOpenFileNames(parent, r.caption, r.directory, r.filter);
    case DialogKind::SaveFile: {
        // With a default name the chooser opens on that file in the folder: "/dados" and "nf.txt"
        // give "/dados/nf.txt".
        const QString start = r.defaultName.isEmpty() ? r.directory : r.directory + QLatin1Char('/') + r.defaultName;
        const QString f = QFileDialog::getSaveFileName(parent, r.caption, start, r.filter);
        // A cancelled chooser gives an empty string, answered as an empty list like a cancelled
        // multi-file choice.
        return f.isEmpty() ? QStringList() : QStringList{f};
    }
    case DialogKind::SelectFolder: {
        const QString d = QFileDialog::getExistingDirectory(parent, r.caption, r.directory);
        return d.isEmpty() ? QStringList() : QStringList{d};
    }
    default: {
        const QString f = QFileDialog::getOpenFileName(parent, r.caption, r.directory, r.filter);
        return f.isEmpty() ? QStringList() : QStringList{f};
    }
    }
}

bool ZepQtDialogs::chooseFont(FontChoice& font, bool fixedPitchOnly) {
    const TDevolveFoco devolve;
    bool ok = false;
    QFont initial(font.family);
    // A size of zero or less keeps the font's default size.
    if (font.pointSize > 0)
        initial.setPointSize(font.pointSize);
    QFontDialog::FontDialogOptions options;
    if (fixedPitchOnly)
        options |= QFontDialog::MonospacedFonts;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parentWindow(), QStringLiteral("Fonte"), options);
    if (ok) {
        font.family = chosen.family();
        font.pointSize = chosen.pointSize();
    }
    return ok;
}

void ZepQtDialogs::setBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        // Pops every override cursor on the stack, so one call ends any number of nested busy
        // calls.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    // Processing events lets the cursor change show before a long task that does not return to the
    // event loop.
    QApplication::processEvents();
}
