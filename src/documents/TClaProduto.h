#pragma once
// The informant's product register (TBPR): loading the list, reading one product, the editor's
// checks, saving (a new product only under a free code; a change updates) and the guarded deletion.
// Every operation works on the connection it is given and hands back what to tell the user (its
// failure, the check's warning); nothing here shows a dialog.

#include "common/ZepAviso.h"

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
    // Fills the copy with every product ordered by code.
    static TResultado Carrega(const QSqlDatabase& conexao, TClaMemTable& lista);

    // The product of that code (compared as stored); nullopt when there is none or the query failed
    // (`falha` tells which).
    static std::optional<TProduto> Busca(const QSqlDatabase& conexao, const QString& codigo,
                                         TResultado* falha = nullptr);

    // The editor's checks in order (code, description, unit, NCM): the first warning, naming its
    // field (PRODUTO, DESCRICAO, UNIDADE, NCM); empty when the product may be saved.
    static std::optional<TAviso> Valida(const TProduto& produto);
    // An NCM is its 8 digits, or blank.
    static bool NcmValido(const QString& ncm);

    // For a new product: the question "Produto já cadastrado" when the trimmed code is stored ("Sim"
    // means the screen opens the stored product for change); empty when the code is free (or the
    // look-up failed: `falha` tells).
    static std::optional<TAviso> ConfereNovo(const QSqlDatabase& conexao, const QString& codigo,
                                             TResultado* falha = nullptr);

    // Updates the product when its trimmed code exists, inserts it otherwise; every value trimmed
    // and CODRUV stored null (the screens never give it a value). A new product (`inclusao`) whose
    // code is stored is refused with "Produto já cadastrado!" and nothing changes.
    static TResultado Grava(const QSqlDatabase& conexao, const TProduto& produto, bool inclusao = false);

    // The question the screen asks before Exclui.
    static QString PerguntaExclusao(const TProduto& produto);
    // Refuses a product used by a fiscal-note item (consumer-note and inventory items do not block)
    // with its warning, otherwise deletes it.
    static TResultado Exclui(const QSqlDatabase& conexao, const TProduto& produto);

    // First row (in `ordem`, the rows as shown) whose code begins with `prefixo`, ignoring case; -1 if none.
    static int LocalizaPrefixo(const TClaMemTable& lista, const QList<int>& ordem, const QString& prefixo);
};
