#pragma once
// Stock inventories (TBPRINV) and their product lines (TBPRINVITEM): the header's checks and
// writes, the deletion of an inventory with its lines, and the line editor's checks, replacement
// of an existing line, insertion, loading and deletion. Keys are numbered here (the tables have no
// generator); values reach the SQL only as bound parameters. Checks and operations hand back what to
// tell the user; nothing here shows a dialog.

#include "common/ZepAviso.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

class TClaMemTable;

struct TLinhaInventario {
    QString Produto, Descricao;
    QString CodPosse; // "1", "2", "3"; empty when none was chosen
    QString CNPJ, IE, UF;
    qint64 Qtd = 0;   // hundredths
    qint64 Valor = 0; // cents
};

class TClaInventario {
public:
    // The possession texts, in the order of codes "1", "2", "3".
    static const QStringList& TextosPosse();
    // Code of the entry (0, 1, 2) of the possession list; empty for any other.
    static QString CodigoPosse(int entrada);
    // Entry of a stored code; -1 when it is none of the three.
    static int EntradaPosse(const QString& codigo);

    // Header checks of OK: the date given as typed (is it a date?) and the period text MM/YYYY. The
    // error names its field (DTINVENT, DESCRICAO).
    static std::optional<TAviso> ValidaCabecalho(bool dataValida, const QString& periodo);
    // Inserts a new inventory under the next ID (1 for the first), which `id` receives.
    static TResultado Inclui(const QSqlDatabase& conexao, const QString& periodo, const QDate& data, int& id);
    static TResultado Altera(const QSqlDatabase& conexao, int id, const QString& periodo, const QDate& data);
    // Deletes the inventory and its lines in one transaction (the screen asks first).
    static TResultado Exclui(const QSqlDatabase& conexao, int id);

    // Line checks of "Gravar": every failure, in order, naming its field (PRODUTO, UFPOSSE,
    // CNPJPOSSE, IEPOSSE); the first one's field takes the focus. Empty when the line may be saved.
    static QList<TAviso> ValidaLinha(const TLinhaInventario& linha, int entradaPosse);
    // Replaces the inventory's line of the product when there is one, else adds it under the next
    // item number.
    static TResultado GravaLinha(const QSqlDatabase& conexao, int idInventario, const TLinhaInventario& linha);
    // The line of the product with its description; nullopt when there is none or the read failed
    // (`falha` tells).
    static std::optional<TLinhaInventario> CarregaLinha(const QSqlDatabase& conexao, int idInventario,
                                                        const QString& produto, TResultado* falha = nullptr);
    // Deletes the line (the screen asks first).
    static TResultado ExcluiLinha(const QSqlDatabase& conexao, int idInventario, const QString& produto);
    // The inventory list: ID, DTINVENT (date), DESCRICAO, ENVIADO, in ID order.
    static TClaMemTable* CriaLista();
    static TResultado CarregaLista(const QSqlDatabase& conexao, TClaMemTable& lista);
    // The lines of an inventory whose product is registered: ITEM, PRODUTO, DESCRICAO, UNIDADE, QTD
    // and VALOR (hundredths and cents), CNPJ, IE, UF, POSSE (the possession text), by item number.
    static TClaMemTable* CriaListaLinhas();
    static TResultado CarregaLinhas(const QSqlDatabase& conexao, int idInventario, TClaMemTable& lista);
    // The inventory's header: date and period cut to 7 characters; `achou` false when there is none.
    static TResultado CarregaCabecalho(const QSqlDatabase& conexao, int idInventario, QDate& data, QString& periodo,
                                       bool& achou);
    // Registers the owner or holder: by CNPJ (14 characters) or CPF (11); nothing for other lengths.
    static TResultado RegistraPossuidor(const QSqlDatabase& conexao, const QString& cnpj, const QString& ie,
                                        const QString& uf);
};
