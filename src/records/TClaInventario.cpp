/*
 * Keeps stock inventories: a header row in tbprinv and product lines in tbprinvitem. Each header
 * and each line within an inventory gets its key as the current maximum plus one, inside a
 * transaction, by means of proximo. A line is stored once per product: GravaLinha updates the line
 * if that product is already in the inventory and inserts it otherwise. The possession code is
 * stored as "1" to "3", and the screen shows it through TextosPosse at index code minus one.
 * Deleting an inventory also removes its lines.
 */
#include "records/TClaInventario.h"

#include "db/ClaApiFdb.h"
#include "db/TClaMemTable.h"
#include "db/TClaTransacao.h"
#include "db/ZepDinheiro.h"
#include "db/ZepSql.h"
#include "documents/LocalizaParticipante.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The next number after the highest of the query's single value (1 when there is none).
TResultado proximo(const QSqlDatabase& conexao, const QString& sql, const QVariantMap& params, int& numero) {
    // With no rows, or with MAX over an empty table giving NULL, the result is 1. Otherwise it is
    // one more than the value, e.g. a maximum of 7 gives 8.
    QSqlQuery q;
    if (TResultado r = ZepSql::Executa(conexao, q, sql, params); !r)
        return r;
    numero = !q.next() || q.value(0).isNull() ? 1 : q.value(0).toInt() + 1;
    return {};
}

// An empty text as the columns' default '' rather than NULL.
QString naoNulo(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

} // namespace

const QStringList& TClaInventario::TextosPosse() {
    // Index i is the entry with code i+1. CodigoPosse, EntradaPosse and CarregaLinhas all depend
    // on this order.
    static const QStringList l = {QStringLiteral("Mercadorias de propriedade do Informante e em seu poder"),
                                  QStringLiteral("Mercadorias de propriedade do Informante em poder de terceiros"),
                                  QStringLiteral("Mercadorias de propriedade de terceiros em poder do Informante")};
    return l;
}

QString TClaInventario::CodigoPosse(int entrada) {
    // E.g. entry 1 gives "2". A value of -1, for nothing selected, or 3 or more gives an empty
    // code.
    return entrada >= 0 && entrada <= 2 ? QString::number(entrada + 1) : QString();
}

// The code is trimmed first, because the stored column may come back padded, e.g. "2 ".
int TClaInventario::EntradaPosse(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (c == QLatin1String("1"))
        return 0;
    if (c == QLatin1String("2"))
        return 1;
    if (c == QLatin1String("3"))
        return 2;
    return -1;
}

// The date is checked first, so only one error comes back.
std::optional<TAviso> TClaInventario::ValidaCabecalho(bool dataValida, const QString& periodo) {
    if (!dataValida)
        return Mensagem(DialogKind::Error, QStringLiteral("Data com formato inválido"), QStringLiteral("DTINVENT"));
    // The period counts as filled as soon as it has any digit. A mask that shows only separators
    // and blanks, such as "  /    ", is refused. A partly typed one such as "1 /    " passes here.
    bool temDigito = false;
    for (const QChar c : periodo)
        temDigito = temDigito || c.isDigit();
    if (!temDigito)
        return Mensagem(DialogKind::Error, QStringLiteral("Periodo de apuração não pode ficar vazio"),
                        QStringLiteral("DESCRICAO"));
    return std::nullopt;
}

TResultado TClaInventario::Inclui(const QSqlDatabase& conexao, const QString& periodo, const QDate& data, int& id) {
    // id is cleared first, so any failure path leaves 0 behind. It only gets the new number after
    // the commit.
    id = 0;
    // Numbering and insertion together, so that two saves never take the same number.
    TClaTransacao transacao(conexao);
    if (!transacao.Ativa())
        return TResultado::Erro(transacao.Erro());
    int novo = 0;
    // The maximum is read inside the open transaction, so the number and the insert belong to the
    // same unit of work.
    if (TResultado r = proximo(conexao, QStringLiteral("select max(id) as valor from tbprinv"), {}, novo); !r)
        return r;
    if (TResultado r = ZepSql::Executa(
            conexao, QStringLiteral("insert into tbprinv (id, descricao,dtinvent) values (:id,:descricao,:datainv)"),
            {{QStringLiteral(":id"), novo},
             {QStringLiteral(":descricao"), periodo},
             {QStringLiteral(":datainv"), data}});
        !r)
        return r;
    if (!transacao.Commit())
        return TResultado::Erro(transacao.Erro());
    id = novo;
    return {};
}

// A single UPDATE, so it runs without a transaction of its own. An unknown id changes nothing and
// still returns success.
TResultado TClaInventario::Altera(const QSqlDatabase& conexao, int id, const QString& periodo, const QDate& data) {
    return ZepSql::Executa(
        conexao, QStringLiteral("update tbprinv set dtinvent=:dtinvent, descricao=:descricao where id=:id"),
        {{QStringLiteral(":dtinvent"), data}, {QStringLiteral(":descricao"), periodo}, {QStringLiteral(":id"), id}});
}

TResultado TClaInventario::Exclui(const QSqlDatabase& conexao, int id) {
    // The header and all its lines go together. If either delete fails, the method returns before
    // Commit, so nothing is committed.
    TClaTransacao transacao(conexao);
    if (!transacao.Ativa())
        return TResultado::Erro(transacao.Erro());
    const QVariantMap p{{QStringLiteral(":id"), id}};
    for (const QString& sql : {QStringLiteral("delete from TBPRINV where ID=:id"),
                               QStringLiteral("delete from TBPRINVITEM where IDINV =:id")})
        if (TResultado r = ZepSql::Executa(conexao, sql, p); !r)
            return r;
    if (!transacao.Commit())
        return TResultado::Erro(transacao.Erro());
    return {};
}

// Unlike a first-failure check, every failure is collected, so the screen can show them all and
// then focus on the first.
QList<TAviso> TClaInventario::ValidaLinha(const TLinhaInventario& l, int entradaPosse) {
    QList<TAviso> avisos;
    auto falha = [&avisos](const QString& texto, const QString& campo) {
        avisos << Mensagem(DialogKind::Warning, texto, campo);
    };
    if (l.Produto.trimmed().isEmpty())
        falha(QStringLiteral("Código do produto requerido"), QStringLiteral("PRODUTO"));
    // Entries 1 and 2 mean a third party is involved, so its UF, CNPJ and IE are required. Entry
    // 0, or -1 for nothing chosen, requires none of them.
    if (entradaPosse == 1 || entradaPosse == 2) {
        if (l.UF.trimmed().isEmpty())
            falha(QStringLiteral("UF do possuidor requerido"), QStringLiteral("UFPOSSE"));
        if (l.CNPJ.trimmed().isEmpty())
            falha(QStringLiteral("CNPJ do possuidor requerido"), QStringLiteral("CNPJPOSSE"));
        if (l.IE.trimmed().isEmpty())
            falha(QStringLiteral("IE do possuidor requerido"), QStringLiteral("IEPOSSE"));
    }
    return avisos;
}

TResultado TClaInventario::GravaLinha(const QSqlDatabase& conexao, int idInventario, const TLinhaInventario& l) {
    QSqlQuery q;
    if (TResultado r = ZepSql::Executa(
            conexao, q, QStringLiteral("select produto from TBPRINVITEM where IDINV=:id and produto=:produto"),
            {{QStringLiteral(":id"), idInventario}, {QStringLiteral(":produto"), l.Produto}});
        !r)
        return r;
    // The select is finished before the writes, so no open result set is left on the connection
    // while the update or insert runs.
    const bool existe = q.next();
    q.finish();
    // The optional possession fields go through naoNulo, so a line without a holder stores empty
    // strings. Qtd and Valor pass through ParamCentavos as whole hundredths and cents.
    QVariantMap p{
        {QStringLiteral(":idinv"), idInventario},           {QStringLiteral(":produto"), l.Produto},
        {QStringLiteral(":qtd"), ParamCentavos(l.Qtd)},     {QStringLiteral(":vrproduto"), ParamCentavos(l.Valor)},
        {QStringLiteral(":codposse"), naoNulo(l.CodPosse)}, {QStringLiteral(":cnpjposse"), naoNulo(l.CNPJ)},
        {QStringLiteral(":ieposse"), naoNulo(l.IE)},        {QStringLiteral(":ufposse"), naoNulo(l.UF)}};
    QSqlQuery w;
    // An existing product line is updated in place and keeps its IDITEM. Only the insert branch
    // needs a number, so only that branch opens a transaction.
    if (existe) {
        if (!ZepSql::Executa(conexao, w,
                             QStringLiteral(" update tbprinvitem set qtd = :qtd, vrproduto = :vrproduto, codposse = "
                                            ":codposse, cnpjposse = :cnpjposse, ieposse = :ieposse, ufposse = :ufposse "
                                            "where produto = :produto and idinv = :idinv"),
                             p))
            return TResultado::Erro(QStringLiteral("Erro ao atualizar produto") +
                                    ClaApiFdb::TextoErroQt(w.lastError()));
        return {};
    }
    // Numbering and insertion together, so that two saves never take the same item number.
    TClaTransacao transacao(conexao);
    if (!transacao.Ativa())
        return TResultado::Erro(QStringLiteral("Erro ao incluir produto") + transacao.Erro());
    int item = 0;
    // Numbering is per inventory. E.g. existing items 1, 2 and 5 give 6, and a new inventory's
    // first line gets 1.
    if (TResultado r = proximo(conexao, QStringLiteral("select max(IDITEM) as valor from TBPRINVITEM where  IDINV=:id"),
                               {{QStringLiteral(":id"), idInventario}}, item);
        !r)
        return r;
    // :iditem is added only here, because the UPDATE above has no such placeholder.
    p.insert(QStringLiteral(":iditem"), item);
    if (!ZepSql::Executa(conexao, w,
                         QStringLiteral("insert into tbprinvitem (idinv, iditem, produto, qtd, vrproduto, codposse, "
                                        "cnpjposse, ieposse, ufposse) values (:idinv, :iditem, :produto, :qtd, "
                                        ":vrproduto, :codposse, :cnpjposse, :ieposse, :ufposse)"),
                         p))
        return TResultado::Erro(QStringLiteral("Erro ao incluir produto") + ClaApiFdb::TextoErroQt(w.lastError()));
    if (!transacao.Commit())
        return TResultado::Erro(QStringLiteral("Erro ao incluir produto") + transacao.Erro());
    return {};
}

std::optional<TLinhaInventario> TClaInventario::CarregaLinha(const QSqlDatabase& conexao, int idInventario,
                                                             const QString& produto, TResultado* falha) {
    QSqlQuery q;
    // The inner join with tbpr means a line whose product is not registered there is not found.
    const TResultado leitura =
        ZepSql::Executa(conexao, q,
                        QStringLiteral("select inv.produto, pr.descricao, inv.codposse, inv.cnpjposse, inv.ieposse, "
                                       "inv.ufposse, inv.qtd, inv.vrproduto from tbprinvitem inv join tbpr pr on "
                                       "pr.produto = inv.produto where inv.idinv =:id and inv.produto=:produto"),
                        {{QStringLiteral(":id"), idInventario}, {QStringLiteral(":produto"), produto}});
    // falha gets the read status even when no row exists. A successful status with nullopt
    // therefore means that the inventory has no line for this product.
    if (falha)
        *falha = leitura;
    if (!leitura || !q.next())
        return std::nullopt;
    TLinhaInventario l;
    l.Produto = q.value(0).toString();
    l.Descricao = q.value(1).toString();
    // The code is trimmed so that it can be compared with "1" to "3" and passed to EntradaPosse.
    l.CodPosse = q.value(2).toString().trimmed();
    l.CNPJ = q.value(3).toString();
    l.IE = q.value(4).toString();
    l.UF = q.value(5).toString();
    l.Qtd = LeCentavos(q.value(6));
    l.Valor = LeCentavos(q.value(7));
    return l;
}

TResultado TClaInventario::ExcluiLinha(const QSqlDatabase& conexao, int idInventario, const QString& produto) {
    return ZepSql::Executa(conexao,
                           QStringLiteral("delete from TBPRINVITEM where PRODUTO=:produto and IDINV=:inventario"),
                           {{QStringLiteral(":produto"), produto}, {QStringLiteral(":inventario"), idInventario}});
}

TResultado TClaInventario::RegistraPossuidor(const QSqlDatabase& conexao, const QString& cnpj, const QString& ie,
                                             const QString& uf) {
    // The length after trimming chooses the argument slot: 14 characters go as the second argument
    // and 11 as the third. Any other length, including empty, does nothing and succeeds.
    const QString doc = cnpj.trimmed();
    if (doc.size() == 14)
        return LocalizaParticipante(conexao, doc, QString(), ie.trimmed(), uf.trimmed());
    if (doc.size() == 11)
        return LocalizaParticipante(conexao, QString(), doc, ie.trimmed(), uf.trimmed());
    return {};
}

// Returns a new table that the caller then owns. ENVIADO is a single character.
TClaMemTable* TClaInventario::CriaLista() {
    return new TClaMemTable({{QStringLiteral("ID"), 0, QMetaType::Int},
                             {QStringLiteral("DTINVENT"), 0, QMetaType::QDate},
                             {QStringLiteral("DESCRICAO"), 75},
                             {QStringLiteral("ENVIADO"), 1}});
}

TResultado TClaInventario::CarregaLista(const QSqlDatabase& conexao, TClaMemTable& lista) {
    lista.clear();
    QSqlQuery q;
    if (TResultado r = ZepSql::Executa(
            conexao, q, QStringLiteral("select id, DTINVENT, descricao,  enviado from tbprinv order by id"));
        !r)
        return r;
    while (q.next())
        lista.append({{QStringLiteral("ID"), q.value(0).toInt()},
                      {QStringLiteral("DTINVENT"), q.value(1).toDate()},
                      {QStringLiteral("DESCRICAO"), ZepSql::Texto(q, 2)},
                      {QStringLiteral("ENVIADO"), ZepSql::Texto(q, 3)}});
    return {};
}

// QTD and VALOR hold hundredths and cents as 64-bit integers. POSSE holds the display text, not
// the code.
TClaMemTable* TClaInventario::CriaListaLinhas() {
    return new TClaMemTable({{QStringLiteral("ITEM"), 0, QMetaType::Int},
                             {QStringLiteral("PRODUTO"), 14},
                             {QStringLiteral("DESCRICAO"), 53},
                             {QStringLiteral("UNIDADE"), 6},
                             {QStringLiteral("QTD"), 0, QMetaType::LongLong},
                             {QStringLiteral("VALOR"), 0, QMetaType::LongLong},
                             {QStringLiteral("CNPJ"), 14},
                             {QStringLiteral("IE"), 14},
                             {QStringLiteral("UF"), 2},
                             {QStringLiteral("POSSE"), 0}});
}

TResultado TClaInventario::CarregaLinhas(const QSqlDatabase& conexao, int idInventario, TClaMemTable& lista) {
    lista.clear();
    QSqlQuery q;
    if (TResultado r = ZepSql::Executa(
            conexao, q,
            QStringLiteral("select inv.iditem, inv.produto, pr.descricao, pr.unidade, inv.qtd, inv.vrproduto, "
                           "inv.cnpjposse, inv.ieposse, inv.ufposse, inv.codposse from tbprinvitem inv join "
                           "tbpr pr on pr.produto = inv.produto where inv.idinv =:id order by inv.iditem"),
            {{QStringLiteral(":id"), idInventario}});
        !r)
        return r;
    while (q.next()) {
        // A stored code outside "1" to "3" has entry -1, and the row then shows an empty POSSE.
        const int entrada = EntradaPosse(q.value(9).toString());
        lista.append({{QStringLiteral("ITEM"), q.value(0).toInt()},
                      {QStringLiteral("PRODUTO"), q.value(1).toString()},
                      {QStringLiteral("DESCRICAO"), q.value(2).toString()},
                      {QStringLiteral("UNIDADE"), q.value(3).toString()},
                      {QStringLiteral("QTD"), LeCentavos(q.value(4))},
                      {QStringLiteral("VALOR"), LeCentavos(q.value(5))},
                      {QStringLiteral("CNPJ"), q.value(6).toString()},
                      {QStringLiteral("IE"), q.value(7).toString()},
                      {QStringLiteral("UF"), q.value(8).toString()},
                      {QStringLiteral("POSSE"), entrada >= 0 ? TextosPosse().at(entrada) : QString()}});
    }
    return {};
}

TResultado TClaInventario::CarregaCabecalho(const QSqlDatabase& conexao, int idInventario, QDate& data,
                                            QString& periodo, bool& achou) {
    // Reset first, so that both a failed read and a missing row leave achou false. A missing row
    // still returns success.
    achou = false;
    QSqlQuery q;
    if (TResultado r =
            ZepSql::Executa(conexao, q, QStringLiteral("select DTINVENT, DESCRICAO from tbprinv where id=:id"),
                            {{QStringLiteral(":id"), idInventario}});
        !r)
        return r;
    if (!q.next())
        return {};
    achou = true;
    data = q.value(0).toDate();
    // The period is cut to 7 characters, the length of an MM/YYYY text.
    periodo = ZepSql::Texto(q, 1).trimmed().left(7);
    return {};
}
