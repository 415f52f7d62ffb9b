#pragma once
// What a screen does with what a core check hands back (a failed operation goes through Sucesso of
// the dialog seam): the warning is shown, and the answer says whether the screen may go on.

#include "common/ZepDialogs.h"

#include <functional>
#include <optional>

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
