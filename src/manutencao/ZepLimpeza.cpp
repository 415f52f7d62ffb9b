/*
 * Deletes stored documents inside one TClaTransacao per cleanup. A cleanup covers one of three
 * scopes: a period's fiscal notes with their items and cancellation records, its consumer notes
 * and items, and its transport documents; an inventory and its items; or every document table,
 * followed by generator resets run after the commit. Statement lists run through ZepSql::Executa
 * and stop at the first failure, which returns before the commit. PeriodosDisponiveis builds the
 * choice list that comes back as one text. LimpezaParcial uses that text both as a period and as
 * an inventory description.
 */
#include "manutencao/ZepLimpeza.h"

#include "db/TClaTransacao.h"
#include "db/ZepSql.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariantMap>

namespace {

// Whether item %1 belongs to note %2: the note's key as its items carry it. Null-safe, since older
// rows may hold NULL instead of ''; an item saved before items kept the IE matches any IE.
const QString kMesmaNota = QStringLiteral(
    "%1.CNPJ is not distinct from %2.CNPJ and (coalesce(%1.IE, '') = '' or %1.IE = %2.IE) and "
    "%1.NUMNF is not distinct from %2.NUMNF and %1.MODELO is not distinct from %2.MODELO and "
    "%1.SERIE is not distinct from %2.SERIE and cast(%1.DTEMISSAO as date) is not distinct from %2.DTEMISSAO");

// Turns a begin or commit failure into the same DSQL-style message that statement failures give.
TResultado falhaTransacao(const QString& passo, const TClaTransacao& transacao) {
    return TResultado::Erro(ZepSql::MensagemErroDSQL(passo, transacao.Erro()));
}

// Runs the statements in order with the same parameters. The first failure is returned, and the
// later statements do not run.
TResultado executaTodos(const QSqlDatabase& db, const QStringList& sqls, const QVariantMap& params = {}) {
    for (const QString& sql : sqls)
        if (TResultado r = ZepSql::Executa(db, sql, params); !r)
            return r;
    return {};
}

// The access keys (44 digits) of the period's imported notes that no note of another period
// shares: their cancellation records go with the notes.
TResultado chavesCanceladas(const QSqlDatabase& db, const QString& mes, QStringList& chaves) {
    // Executa runs the parameterised select on db and leaves the rows in query for the loop below.
    QSqlQuery query;
    const QString sql =
        QStringLiteral("select distinct N.CHAVENFE from TBNF N where N.MESANOAPU=:MES and N.CHAVENFE is not null and "
                       "N.CHAVENFE <> '' and not exists (select 1 from TBNF O where O.CHAVENFE = N.CHAVENFE and "
                       "O.MESANOAPU is distinct from N.MESANOAPU)");
    if (TResultado r = ZepSql::Executa(db, query, sql, {{QStringLiteral("MES"), mes}}); !r)
        return r;
    while (query.next()) {
        QString digitos = query.value(0).toString();
        // Keeps digits only, so a key stored with separators is used as its bare digits. A value
        // with no digits is dropped.
        digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (!digitos.isEmpty())
            chaves << digitos;
    }
    return {};
}

} // namespace

QString ZepLimpeza::PeriodoGravado(const QString& escolha) {
    // Takes the two-digit month at positions 0–1 and the four-digit year at positions 3–6, so
    // MM/YYYY becomes MMYYYY. The input is not checked: any text is cut the same way.
    return escolha.mid(0, 2) + escolha.mid(3, 4);
}

QStringList ZepLimpeza::PerguntasLimpezaParcial(const QString& escolha) {
    // Exactly two digits, a slash and four digits mark a period; anything else gets the inventory
    // questions.
    static const QRegularExpression periodo(QStringLiteral("^\\d\\d/\\d{4}$"));
    if (periodo.match(escolha).hasMatch())
        return {QStringLiteral("Tem certeza que deseja realizar limpeza\rda base de dados no período %1?").arg(escolha),
                QStringLiteral("Atenção: as notas fiscais digitadas e importadas, as notas de consumidor e os "
                               "documentos de transporte do período %1 serão apagados!\rOs produtos, os "
                               "participantes e as guias GNRE ficam.")
                    .arg(escolha)};
    return {QStringLiteral("Tem certeza que deseja apagar o inventário \"%1\"?").arg(escolha),
            QStringLiteral("Atenção: o inventário \"%1\" e todos os seus itens serão apagados!").arg(escolha)};
}

QStringList ZepLimpeza::PeriodosDisponiveis(const QSqlDatabase& db, TResultado* erro) {
    QStringList lista;
    // Stores every result in *erro when given, including success, and returns whether it failed.
    auto falhou = [erro](const TResultado& r) {
        if (erro)
            *erro = r;
        return r.Ok() ? false : true;
    };
    {
        QSqlQuery query;
        // Collects the periods of notes, consumer notes and transport documents in one query.
        // UNION already merges the values the three tables share.
        if (falhou(ZepSql::Executa(
                db, query,
                QStringLiteral("SELECT DISTINCT N.MESANOAPU as mes FROM TBNF N GROUP BY N.MESANOAPU UNION "
                               "SELECT DISTINCT G.MESANOAPU as mes FROM TBNF61 G GROUP BY G.MESANOAPU UNION "
                               "SELECT DISTINCT H.MESANO as mes FROM TBCTRC H GROUP BY H.MESANO"))))
            return {};
        while (query.next()) {
            const QString mes = query.value(0).toString();
            // The six stored digits become MM/YYYY. Trimming each piece lets padded values produce
            // the same text, and the contains check then keeps only one of them.
            const QString texto = mes.mid(0, 2).trimmed() + QLatin1Char('/') + mes.mid(2, 4).trimmed();
            if (!lista.contains(texto))
                lista << texto;
        }
    }
    QSqlQuery query;
    // Inventory descriptions are appended after all periods, sorted by description, and skip any
    // text already listed.
    if (falhou(ZepSql::Executa(db, query,
                               QStringLiteral("SELECT DISTINCT P.DESCRICAO as mes FROM TBPRINV P GROUP BY P.DESCRICAO "
                                              "ORDER BY P.DESCRICAO"))))
        return {};
    while (query.next()) {
        const QString texto = query.value(0).toString().trimmed();
        if (!lista.contains(texto))
            lista << texto;
    }
    return lista;
}

namespace {

// The order matters. Cancellation keys are read while the period's notes still exist. Items are
// deleted before their notes because the item delete finds its notes through TBNF. Every statement
// uses the same :MES value.
TResultado limpaPeriodo(const QSqlDatabase& db, const QString& mes) {
    const QVariantMap porMes = {{QStringLiteral("MES"), mes}};
    QStringList chaves;
    if (TResultado r = chavesCanceladas(db, mes, chaves); !r)
        return r;
    // One delete per key. Keys shared with notes of other periods were already left out by
    // chavesCanceladas.
    for (const QString& chave : chaves)
        if (TResultado r = ZepSql::Executa(db, QStringLiteral("delete from TBNFCANC where CHAVE=:CHAVE"),
                                           {{QStringLiteral("CHAVE"), chave}});
            !r)
            return r;

    // Items belong to a note by its key, which has no period: those of a note that has a twin in
    // another period stay with the twin.
    const QString itensNF =
        QStringLiteral("delete from TBITNF I where exists (select 1 from TBNF N where N.MESANOAPU=:MES and ") +
        kMesmaNota.arg(QStringLiteral("I"), QStringLiteral("N")) +
        QStringLiteral(") and not exists (select 1 from TBNF O where O.MESANOAPU is distinct from :MES and ") +
        kMesmaNota.arg(QStringLiteral("I"), QStringLiteral("O")) + QStringLiteral(")");
    // Consumer-note items carry their own period. Each must also match a note of that period by
    // model, series, subseries, number and emission date.
    const QString itens61 = QStringLiteral(
        "delete from TBITNF61 I where I.MESANOAPU=:MES and exists (select 1 from TBNF61 N where N.MESANOAPU=:MES and "
        "N.MODELO is not distinct from I.MODELO and N.SERIE is not distinct from I.SERIE and "
        "N.SUBSERIE is not distinct from I.SUBSERIE and N.NUMNF is not distinct from I.NUMNF and "
        "N.DTEMISSAO is not distinct from I.DTEMISSAO)");
    return executaTodos(db,
                        {itensNF, QStringLiteral("delete from TBNF where MESANOAPU=:MES"), itens61,
                         QStringLiteral("delete from TBNF61 where MESANOAPU=:MES"),
                         QStringLiteral("delete from TBCTRC where MESANO=:MES")},
                        porMes);
}

// Items are deleted first, found through the ids of inventories with exactly that description, and
// then the inventories. Several inventories with the same description are all removed.
TResultado limpaInventario(const QSqlDatabase& db, const QString& descricao) {
    return executaTodos(db,
                        {QStringLiteral("delete from TBPRINVITEM where IDINV in (select ID from TBPRINV where "
                                        "DESCRICAO=:DESCRICAO)"),
                         QStringLiteral("delete from TBPRINV where DESCRICAO=:DESCRICAO")},
                        {{QStringLiteral("DESCRICAO"), descricao}});
}

// Runs the chosen parts in one transaction: an empty mes skips the period and an empty descricao
// skips the inventory. Any failure returns before Commit, so nothing of this cleanup is committed.
TResultado limpa(const QSqlDatabase& db, const QString& mes, const QString& descricao) {
    TClaTransacao transacao(db);
    if (!transacao.Ativa())
        return falhaTransacao(QStringLiteral("begin"), transacao);
    if (!mes.isEmpty())
        if (TResultado r = limpaPeriodo(db, mes); !r)
            return r;
    if (!descricao.isEmpty())
        if (TResultado r = limpaInventario(db, descricao); !r)
            return r;
    if (!transacao.Commit())
        return falhaTransacao(QStringLiteral("commit"), transacao);
    return {};
}

} // namespace

// The same text is passed as the period and as the description. A period choice also removes any
// inventory described exactly like it, and an inventory choice is cut into a period value as well.
TResultado ZepLimpeza::LimpezaParcial(const QSqlDatabase& db, const QString& escolha) {
    return limpa(db, PeriodoGravado(escolha), escolha);
}

TResultado ZepLimpeza::LimpezaInventario(const QSqlDatabase& db, const QString& descricao) {
    return limpa(db, QString(), descricao);
}

// The braces end the transaction object before the generators are reset below.
TResultado ZepLimpeza::LimpezaTotal(const QSqlDatabase& db) {
    {
        TClaTransacao transacao(db);
        if (!transacao.Ativa())
            return falhaTransacao(QStringLiteral("begin"), transacao);
        if (TResultado r =
                executaTodos(db, {QStringLiteral("delete from tbitnf"), QStringLiteral("delete from tbnf"),
                                  QStringLiteral("delete from TBSTGER"), QStringLiteral("delete from TBNFCANC"),
                                  QStringLiteral("delete from TBPRINV"), QStringLiteral("delete from TBPRINVITEM"),
                                  QStringLiteral("delete from TBNF61"), QStringLiteral("delete from TBITNF61"),
                                  QStringLiteral("delete from TBCTRC")});
            !r)
            return r;
        if (!transacao.Commit())
            return falhaTransacao(QStringLiteral("commit"), transacao);
    }
    // Generators are not transactional: they restart only once the rows are gone for good, so a
    // failed cleanup never hands out numbers the kept rows still use.
    return executaTodos(
        db, {QStringLiteral("set generator gen_tbitnf_id to 0"), QStringLiteral("set generator gen_tbnf_id to 0"),
             QStringLiteral("set generator gen_tbitnf61_id to 0"), QStringLiteral("set generator gen_tbnf61_id to 0"),
             QStringLiteral("set generator GEN_TBCTRC_ID to 0"), QStringLiteral("set generator GEN_TBNFCAC_ID to 0")});
}
