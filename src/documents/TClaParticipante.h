#pragma once
// The participant editor's checks and save, and the participant list's search, as the screens
// use them. Messages go through the dialog seam; the screens only move the focus.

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
    // have none. Shows the failure and returns false.
    static bool ChecaCampo(Campo campo, const QString& texto);

    // Save validation in order. Returns the field that must receive the focus when it failed
    // (every message already shown), or nullopt when the participant may be saved.
    static std::optional<Campo> Valida(const TParticipanteEdicao& dados);

    // Finds or registers the participant by its edited keys, then stores every edited value on
    // that row (insert when no row could be had) and says "Dados salvos com sucesso". False, with
    // nothing said about success, when a statement failed. `idParticipante` receives the row's
    // IDPART (0 when it was inserted here).
    static bool Grava(const QSqlDatabase& conexao, const TParticipanteEdicao& dados, int& idParticipante);

    // The list's search column ("CNPJ/CPF", "IE", "Razão Social").
    enum class Busca { CnpjCpf = 0, IE = 1, RazaoSocial = 2 };
    // Fields of the list's copy: CNPJ, IE, CPF, UF, NOME, ORIGEM.
    static TClaMemTable* CriaLista();
    // Fills the copy with the participants whose chosen column begins with `texto` (all of them
    // when it is blank), as the database compares. False (message shown) when the query fails.
    static bool Seleciona(const QSqlDatabase& conexao, Busca busca, const QString& texto, TClaMemTable& lista);

    // Stored digits through the display masks of the list; an empty value stays empty.
    static QString MascaraCNPJ(const QString& cnpj);
    static QString MascaraCPF(const QString& cpf);
};
