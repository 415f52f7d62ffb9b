#pragma once
// The one seam through which the program talks to the user. Core code calls these free
// functions; the desktop program installs a message-box handler, zep-cli a terminal handler
// and the tests a scripted handler that records every exchange.

#include "common/ZepAviso.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct FileDialogRequest {
    QString caption;
    QString directory;
    QString filter; // Qt filter text, e.g. "Arquivos XML (*.xml)"
    QString defaultName;
};

struct FontChoice {
    QString family;
    int pointSize = 0;
};

class DialogHandler {
public:
    virtual ~DialogHandler() = default;
    // Messages: kind is one of Warning, Error, Information, PlainMessage, InfoTitled.
    virtual void message(DialogKind kind, const QString& title, const QString& text) = 0;
    // A message whose only button is "Sim" (kind is Warning or Error); by default the same as message().
    virtual void messageYes(DialogKind kind, const QString& title, const QString& text) { message(kind, title, text); }
    // Questions: kind is ConfirmNo, ConfirmYes or ConfirmYesNo; true means Yes.
    virtual bool confirm(DialogKind kind, const QString& title, const QString& text) = 0;
    // Input box: false when cancelled; value holds the default on entry.
    virtual bool inputText(const QString& caption, const QString& prompt, QString& value) = 0;
    // File and folder choosers: empty result means cancelled.
    virtual QStringList chooseFiles(DialogKind kind, const FileDialogRequest& request) = 0;
    // Font chooser (fixed pitch when asked): false when cancelled.
    virtual bool chooseFont(FontChoice& font, bool fixedPitchOnly) = 0;
    // Hourglass cursor on or off, then let the window repaint; nothing to do without a screen.
    virtual void setBusy(bool busy) { Q_UNUSED(busy); }
};

// Installs the handler (not owned); returns the previous one. nullptr restores the terminal handler.
DialogHandler* SetDialogHandler(DialogHandler* handler);
DialogHandler& CurrentDialogHandler();

// The terminal handler of zep-cli: messages on stderr, questions answered with their default.
DialogHandler& TerminalDialogHandler();

inline const QString kTituloConfirmacao = QStringLiteral("Mensagem de Confirmação");
inline const QString kTituloInformacao = QStringLiteral("Mensagem de Informação");

// A message box of kind Warning, Error or Information.
void ShowMessageKind(DialogKind kind, const QString& text);
// The same dialog with a single "Sim" button instead of OK.
void ShowMessageKindYes(DialogKind kind, const QString& text);
void ShowPlainMessage(const QString& text);
void ShowInformation(const QString& text);
bool ConfirmDefaultNo(const QString& text);
bool ConfirmDefaultYes(const QString& text);
bool ConfirmYesNo(const QString& text);
bool InputBox(const QString& caption, const QString& prompt, QString& value);
// File and folder choosers start in request.directory; when it is empty, in the folder last chosen
// or else in the generated-files folder of the installation (never in the program's own folder).
QString PastaInicialDialogo();
QString OpenFileDialog(const FileDialogRequest& request);
QStringList OpenFilesDialog(const FileDialogRequest& request);
QString SaveFileDialog(const FileDialogRequest& request);
QString SelectFolderDialog(const FileDialogRequest& request);
bool FontDialog(FontChoice& font, bool fixedPitchOnly);
void SetBusyCursor(bool busy);

// Tells the user what a core function handed back: a message is shown (false is returned), a
// question is asked (its answer is returned).
bool MostraAviso(const TAviso& aviso);
// Runs `confere` until it has nothing more to say: every question answered "Sim" joins the answers
// and the check runs again. Empty when the check passed; otherwise what stopped it (a message, already
// shown, or the question answered "Não"), so the screen can put the focus on its field.
std::optional<TAviso> Decide(const std::function<std::optional<TAviso>(const TRespostas&)>& confere);
