#pragma once
// What a screen does with what a core function hands back: a failed operation's message is shown,
// a check's warning is shown. Both answer whether the screen may go on.

#include "common/ZepDialogs.h"

#include <functional>
#include <optional>

// Shows the failure of an operation (one without text has nothing to tell); true when it succeeded.
inline bool Sucesso(const TResultado& resultado) {
    if (!resultado && !resultado.Texto().isEmpty())
        MostraAviso(resultado.Aviso());
    return resultado.Ok();
}

// Shows the warning of a check (one without text stops it silently); true when there is none.
inline bool Passa(const std::optional<TAviso>& aviso) {
    if (aviso && !aviso->texto.isEmpty())
        MostraAviso(*aviso);
    return !aviso;
}

// A deletion as the screens run it: the question (`pergunta` is ConfirmNo or ConfirmYes), the core's
// operation, then `sucesso` as information. True when it was done.
inline bool ExcluiPerguntando(DialogKind pergunta, const QString& texto, const std::function<TResultado()>& exclui,
                              const QString& sucesso) {
    if (!MostraAviso(Mensagem(pergunta, texto)) || !Sucesso(exclui()))
        return false;
    ShowMessageKind(DialogKind::Information, sucesso);
    return true;
}
