/*
 * Routes every exchange with the user to one installed DialogHandler. Without one, a terminal
 * handler writes to stderr and answers each question with its default. The free functions only
 * choose a dialog kind and title and pass the call on. The file choosers also fill in a start
 * folder and remember, in GlobalState, the folder of what was chosen. MostraAviso turns a TAviso
 * into the matching call, and Decide reruns a check with the keys of the questions answered Yes
 * until it passes or stops.
 */
#include "common/ZepDialogs.h"

#include "common/GlobalState.h"
#include "common/TClaPath.h"

#include <QFileInfo>
#include <cstdio>

namespace {

class TerminalHandler final : public DialogHandler {
public:
    void message(DialogKind kind, const QString& title, const QString& text) override {
        // Only warnings and errors get a prefix; every other kind prints the text alone, and the
        // title is never printed.
        QString prefix;
        switch (kind) {
        case DialogKind::Warning:
            prefix = QStringLiteral("Aviso: ");
            break;
        case DialogKind::Error:
            prefix = QStringLiteral("Erro: ");
            break;
        default:
            break;
        }
        Q_UNUSED(title);
        QString shown = text;
        // CRLF is replaced first so it becomes one newline rather than two; any lone CR then
        // becomes a newline too.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        std::fprintf(stderr, "%s\n", qUtf8Printable(prefix + shown));
        std::fflush(stderr);
    }
    bool confirm(DialogKind kind, const QString& title, const QString& text) override {
        // Without a person to ask, the question takes its preselected answer.
        const bool answer = (kind == DialogKind::ConfirmYes);
        // ConfirmNo and ConfirmYesNo both answer No here and only ConfirmYes answers Yes; the
        // chosen answer is echoed after the question.
        message(DialogKind::Information, title, text + (answer ? QStringLiteral(" [Sim]") : QStringLiteral(" [Não]")));
        return answer;
    }
    // Input, file and font choosers always report a cancel, so callers take their cancel path
    // without a screen.
    bool inputText(const QString&, const QString&, QString&) override { return false; }
    QStringList chooseFiles(DialogKind, const FileDialogRequest&) override { return {}; }
    bool chooseFont(FontChoice&, bool) override { return false; }
};

TerminalHandler g_terminal;
DialogHandler* g_handler = nullptr;

} // namespace

// Returning the previous pointer lets a caller, such as a test, put it back afterwards.
DialogHandler* SetDialogHandler(DialogHandler* handler) {
    DialogHandler* previous = g_handler;
    g_handler = handler;
    return previous;
}

DialogHandler& CurrentDialogHandler() {
    // A null handler means the terminal one, so there is always a target.
    return g_handler ? *g_handler : g_terminal;
}
DialogHandler& TerminalDialogHandler() {
    return g_terminal;
}

void ShowMessageKind(DialogKind kind, const QString& text) {
    CurrentDialogHandler().message(kind, QString(), text);
}

void ShowMessageKindYes(DialogKind kind, const QString& text) {
    CurrentDialogHandler().messageYes(kind, QString(), text);
}

void ShowPlainMessage(const QString& text) {
    CurrentDialogHandler().message(DialogKind::PlainMessage, QString(), text);
}

void ShowInformation(const QString& text) {
    CurrentDialogHandler().message(DialogKind::InfoTitled, kTituloInformacao, text);
}

bool ConfirmDefaultNo(const QString& text) {
    return CurrentDialogHandler().confirm(DialogKind::ConfirmNo, kTituloConfirmacao, text);
}

bool ConfirmDefaultYes(const QString& text) {
    return CurrentDialogHandler().confirm(DialogKind::ConfirmYes, kTituloConfirmacao, text);
}

bool ConfirmYesNo(const QString& text) {
    return CurrentDialogHandler().confirm(DialogKind::ConfirmYesNo, QStringLiteral("Confirmação"), text);
}

bool InputBox(const QString& caption, const QString& prompt, QString& value) {
    return CurrentDialogHandler().inputText(caption, prompt, value);
}

static QString firstOf(const QStringList& list) {
    return list.isEmpty() ? QString() : list.first();
}

// The last folder is used only while it still exists as a folder. With no path instance set, the
// result is empty and the handler chooses.
QString PastaInicialDialogo() {
    const QString ultima = GlobalState().sLastDirectory;
    if (!ultima.isEmpty() && QFileInfo(ultima).isDir())
        return ultima;
    if (const TClaPath* path = TClaPath::Instance())
        return path->GeradosPath;
    return QString();
}

// Asks the handler with a start folder filled in, and remembers the folder of what was chosen.
static QStringList chooseIn(DialogKind kind, FileDialogRequest request) {
    if (request.directory.isEmpty())
        request.directory = PastaInicialDialogo();
    const QStringList chosen = CurrentDialogHandler().chooseFiles(kind, request);
    if (!chosen.isEmpty()) {
        const QString first = chosen.first();
        // A folder chooser returns the folder itself, and for files the folder of the first one is
        // remembered. A cancelled chooser leaves the remembered folder as it was.
        GlobalState().sLastDirectory = kind == DialogKind::SelectFolder ? first : QFileInfo(first).absolutePath();
    }
    return chosen;
}

QString OpenFileDialog(const FileDialogRequest& request) {
    return firstOf(chooseIn(DialogKind::OpenFile, request));
}

QStringList OpenFilesDialog(const FileDialogRequest& request) {
    return chooseIn(DialogKind::OpenFiles, request);
}

QString SaveFileDialog(const FileDialogRequest& request) {
    return firstOf(chooseIn(DialogKind::SaveFile, request));
}

QString SelectFolderDialog(const FileDialogRequest& request) {
    return firstOf(chooseIn(DialogKind::SelectFolder, request));
}

bool FontDialog(FontChoice& font, bool fixedPitchOnly) {
    return CurrentDialogHandler().chooseFont(font, fixedPitchOnly);
}

void SetBusyCursor(bool busy) {
    CurrentDialogHandler().setBusy(busy);
}

// An empty text shows nothing and returns false, which is how the empty warning of a success
// passes through. Only the three question kinds can return true.
bool MostraAviso(const TAviso& aviso) {
    if (aviso.texto.isEmpty())
        return false;
    switch (aviso.tipo) {
    case DialogKind::ConfirmNo:
        return ConfirmDefaultNo(aviso.texto);
    case DialogKind::ConfirmYes:
        return ConfirmDefaultYes(aviso.texto);
    case DialogKind::ConfirmYesNo:
        return ConfirmYesNo(aviso.texto);
    case DialogKind::PlainMessage:
        ShowPlainMessage(aviso.texto);
        return false;
    case DialogKind::InfoTitled:
        ShowInformation(aviso.texto);
        return false;
    default:
        ShowMessageKind(aviso.tipo, aviso.texto);
        return false;
    }
}

// Shows the failure, if there is one, and returns whether the operation succeeded.
bool Sucesso(const TResultado& resultado) {
    if (!resultado)
        MostraAviso(resultado.Aviso());
    return resultado.Ok();
}

void MostraAvisos(const QList<TAviso>& avisos) {
    for (const TAviso& aviso : avisos)
        MostraAviso(aviso);
}

// Example: the check returns question "a" and the user answers Sim, so "a" joins the answers and
// the check runs again. It then returns question "b", answered Não, and Decide returns "b". A
// plain message is shown and returned at once.
std::optional<TAviso> Decide(const std::function<std::optional<TAviso>(const TRespostas&)>& confere) {
    TRespostas respostas;
    for (;;) {
        std::optional<TAviso> aviso = confere(respostas);
        if (!aviso)
            return std::nullopt;
        if (!aviso->Pergunta()) {
            MostraAviso(*aviso);
            return aviso;
        }
        // A question that comes back once answered would be asked forever: it stops the check.
        if (respostas.contains(aviso->chave) || !MostraAviso(*aviso))
            return aviso;
        respostas.insert(aviso->chave);
    }
}
