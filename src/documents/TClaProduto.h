#pragma once
// The informant's product register (TBPR): loading the list, reading one product, the editor's
// checks, saving (update when the code exists, insert otherwise) and the guarded deletion.
// Every operation works on the connection it is given; failures are shown to the user and reported
// by the return value, never thrown.

#include <QSqlDatabase>
#include <QString>
#include <optional>

class TClaMemTable;

struct TProduto {
    QString Produto, Descricao, Unidade, Ncm;
};

class TClaProduto {
public:
    // Fields of the in-memory copy the list shows: PRODUTO, DESCRICAO, UNIDADE, NCM, CODRUV.
    static TClaMemTable* CriaLista();
    // Fills the copy with every product ordered by code; false (message shown) when the query fails.
    static bool Carrega(const QSqlDatabase& conexao, TClaMemTable& lista);

    // The product of that code (compared as stored); nullopt when there is none or the query failed
    // (ok tells which).
    static std::optional<TProduto> Busca(const QSqlDatabase& conexao, const QString& codigo, bool* ok = nullptr);

    // Which field stopped the save; Nenhum when the product may be saved.
    enum class Campo { Nenhum, Produto, Descricao, Unidade };
    // The editor's checks in order (code, description, unit); the first failure is shown and returned.
    static Campo Valida(const TProduto& produto);

    // Updates the product when its trimmed code exists, inserts it otherwise; every value trimmed
    // and CODRUV stored null (the screens never give it a value). False when a statement failed.
    static bool Grava(const QSqlDatabase& conexao, const TProduto& produto);

    enum class Exclusao { Cancelada, Bloqueada, Excluida, Falhou };
    // Asks the question, refuses a product used by a fiscal-note item (consumer-note and inventory
    // items do not block), deletes and says so.
    static Exclusao Exclui(const QSqlDatabase& conexao, const TProduto& produto);

    // First row (in `ordem`, the rows as shown) whose code begins with `prefixo`, ignoring case; -1 if none.
    static int LocalizaPrefixo(const TClaMemTable& lista, const QList<int>& ordem, const QString& prefixo);
};
