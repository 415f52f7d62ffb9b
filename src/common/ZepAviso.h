#pragma once
// What core code has to tell the user, handed back to the screen or command that called it: a core
// file never shows a dialog itself. A failed operation returns the message to show (and the field
// it concerns); a check that needs the user's word returns a question, the caller asks it and runs
// the check again with the answer among `TRespostas`.

#include <QSet>
#include <QString>

#include <optional>
#include <utility>

enum class DialogKind {
    Warning = 0,
    Error = 1,
    Information = 2,
    PlainMessage, // plain message box without icon (connection failures)
    InfoTitled,   // "Mensagem de Informação"
    ConfirmNo,    // "Mensagem de Confirmação", No preselected
    ConfirmYes,   // "Mensagem de Confirmação", Yes preselected
    ConfirmYesNo, // toolkit confirmation dialog
    InputBox,
    OpenFile,
    OpenFiles,
    SaveFile,
    SelectFolder,
    Font,
};

struct TAviso {
    DialogKind tipo = DialogKind::Warning; // a message kind, or ConfirmNo / ConfirmYes for a question
    QString texto;
    QString campo; // the field it concerns (the screen puts the focus there); empty for none
    QString chave; // a question's key, handed back among the answers "Sim" to go on past it

    bool Pergunta() const { return tipo == DialogKind::ConfirmNo || tipo == DialogKind::ConfirmYes; }
};

// The keys of the questions the user answered "Sim" in this round of checks.
using TRespostas = QSet<QString>;

inline TAviso Mensagem(DialogKind tipo, const QString& texto, const QString& campo = QString()) {
    return TAviso{tipo, texto, campo, QString()};
}

inline TAviso Pergunta(DialogKind tipo, const QString& chave, const QString& texto, const QString& campo = QString()) {
    return TAviso{tipo, texto, campo, chave};
}

// The outcome of a core operation: success, or what to tell the user about the failure. Tested as
// a bool, so `if (!Grava(...))` reads as before; the caller shows `Aviso()` when it fails.
class [[nodiscard]] TResultado {
public:
    TResultado() = default;
    TResultado(TAviso aviso) : falha_(std::move(aviso)) {} // NOLINT: a failure converts implicitly

    static TResultado Erro(const QString& texto) { return TResultado(Mensagem(DialogKind::Error, texto)); }
    static TResultado Falha(DialogKind tipo, const QString& texto, const QString& campo = QString()) {
        return TResultado(Mensagem(tipo, texto, campo));
    }

    explicit operator bool() const { return !falha_.has_value(); }
    bool Ok() const { return !falha_.has_value(); }
    // The failure; an empty warning for a success.
    const TAviso& Aviso() const {
        static const TAviso nenhum;
        return falha_ ? *falha_ : nenhum;
    }
    QString Texto() const { return Aviso().texto; }

private:
    std::optional<TAviso> falha_;
};
