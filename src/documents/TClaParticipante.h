#pragma once
// The participant editor's checks and save, and the participant list's search, as the screens
// use them. They hand back the messages, naming the field (CPF, CNPJ, IE, UF, NOME); the screens
// show them and move the focus.

#include "common/ZepAviso.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class TClaMemTable;

struct TParticipanteEdicao {
    QString CPF, CNPJ, IE, UF, Nome;
    bool operator==(const TParticipanteEdicao&) const = default;
};

class TClaParticipante {
public:
    enum class Campo { CPF, CNPJ, IE, UF, Nome };

    // Check on leaving a field (CPF and CNPJ when not blank; UF required and known); IE and name
    // have none. The warning when it fails.
    static std::optional<TAviso> ChecaCampo(Campo campo, const QString& texto);

    // Save validation in order: every warning to show, in order; the last one's field receives the
    // focus. Empty when the participant may be saved.
    static QList<TAviso> Valida(const TParticipanteEdicao& dados);
    // The field a warning of these checks names.
    static Campo CampoDoAviso(const TAviso& aviso);

    // For a new participant: the question "Participante já cadastrado" when its keys (the CPF, or
    // the CNPJ and IE) are already stored, naming the key's field; "Sim" means the screen opens the
    // stored participant for change. Empty when the keys are free (or the look-up failed: `falha`).
    static std::optional<TAviso> ConfereNovo(const QSqlDatabase& conexao, const TParticipanteEdicao& dados,
                                             TResultado* falha = nullptr);

    // Finds or registers the participant by its edited keys, then stores every edited value on
    // that row (insert when no row could be had). `idParticipante` receives the row's IDPART (0 when
    // it was inserted here). A new participant (`novo`) whose keys are stored is refused with
    // "Participante já cadastrado!" and nothing changes. The screen says "Dados salvos com sucesso".
    static TResultado Grava(const QSqlDatabase& conexao, const TParticipanteEdicao& dados, int& idParticipante,
                            bool novo = false);

    // The list's search column ("CNPJ/CPF", "IE", "Razão Social").
    enum class Busca { CnpjCpf = 0, IE = 1, RazaoSocial = 2 };
    // Fields of the list's copy: CNPJ, IE, CPF, UF, NOME, ORIGEM.
    static TClaMemTable* CriaLista();
    // Fills the copy with the participants whose chosen column begins with `texto` (all of them
    // when it is blank), as the database compares.
    static TResultado Seleciona(const QSqlDatabase& conexao, Busca busca, const QString& texto, TClaMemTable& lista);
};
