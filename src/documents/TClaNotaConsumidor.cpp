/*
 * Keeps the register 61 consumer notes (TBNF61, with items in TBITNF61) and reads the model-65
 * notes from TBNF for the same screens. A note is identified by the six-field key of TChaveNF61.
 * Every statement binds that key through parametrosChave and appends the shared WHERE text
 * kFiltroChave, so they all match the same rows. Edits that touch several rows run inside a
 * transaction opened with ComandosNota::Inicia and ended with Confirma, returning at the first
 * failure. Amounts are integers in cents. A header discount is shared over the items by their
 * value, and ConfereConsistencia compares the header totals with the sums of the items.
 */
#include "documents/TClaNotaConsumidor.h"

#include "common/ZepUtil.h"
#include "db/TClaMemTable.h"
#include "db/TClaTransacao.h"
#include "db/ZepDinheiro.h"
#include "db/ZepRateio.h"
#include "db/ZepSql.h"
#include "documents/ZepComandosNota.h"
#include "validation/ZepCalcDV.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cstdlib>

namespace {

using ZepSql::Executa;

// Amounts compared between the header and the items may differ by up to 5 cents.
constexpr qint64 kToleranciaCentavos = 5;

// A blank key field is stored as an empty text, never as NULL, so that it compares equal.
QString campo(const QString& s) {
    // trimmed() of a null QString stays null, which would bind as NULL, so an empty literal
    // replaces it.
    QString t = s.trimmed();
    if (t.isNull())
        t = QStringLiteral("");
    return t;
}

// Binds all six key fields, which every statement using kFiltroChave needs. The inserts add :UF on
// top.
QVariantMap parametrosChave(const TChaveNF61& c) {
    return {{":MODELO", campo(c.modelo)}, {":SERIE", campo(c.serie)}, {":SUBSERIE", campo(c.subserie)},
            {":NUMNF", campo(c.numnf)},   {":DTEMISSAO", c.emissao},  {":MES", campo(c.mesAno)}};
}

const QString kFiltroChave =
    QStringLiteral(" WHERE MODELO = :MODELO AND SERIE = :SERIE AND SUBSERIE = :SUBSERIE AND NUMNF = :NUMNF AND "
                   "DTEMISSAO = :DTEMISSAO AND MESANOAPU = :MES");

// Half away from zero of a value in ten-thousandths of a cent.
qint64 arredonda(qint64 v) {
    // Adds half a unit before dividing, so halves round away from zero: 15000 gives 2, 14999 gives
    // 1, and -15000 gives -2.
    return v >= 0 ? (v + 5000) / 10000 : -((-v + 5000) / 10000);
}

QString dinheiro(qint64 centavos) {
    return FormatMoney(centavos);
}

// "Valores divergentes em: " + difference + the header's and the items' lines.
QString divergencia(qint64 diferenca, const QString& rotuloCabecalho, qint64 cabecalho, const QString& rotuloItens,
                    qint64 itens) {
    // The lines of the message are separated by carriage returns.
    return QStringLiteral("Valores divergentes em: ") + dinheiro(diferenca) + QStringLiteral("\r") + rotuloCabecalho +
           dinheiro(cabecalho) + QStringLiteral("\r") + rotuloItens + dinheiro(itens);
}

} // namespace

namespace NotaConsumidor {

QString TextoValor(qint64 centavos) {
    return FormatMoney(centavos);
}

QString ConfereModelo(const QString& modelo) {
    const QString m = modelo.trimmed();
    if (m.isEmpty())
        return QStringLiteral("Modelo da Nota Fiscal requerido!");
    // Compared after trimming, so "2" without its leading zero is rejected.
    static const QStringList validos = {"02", "13", "14", "15", "16"};
    if (!validos.contains(m))
        return QStringLiteral("Modelo impróprio para Registro 61\r\rModelos válidos são: 02, 13, 14, 15 e 16");
    return {};
}

QString ConfereSubSerie(const QString& subserie) {
    // The length is checked after trimming, so a blank sub-series is accepted.
    if (subserie.trimmed().size() > 2)
        return QStringLiteral("A sub série não pode conter mais que dois caracteres");
    return {};
}

QString ConfereNumero(const QString& numero) {
    const QString n = numero.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Número da Nota Fiscal requerido!");
    // A text failing SoDigitos is rejected before its length is checked, so only a text that
    // passes can reach the six-character limit.
    if (!SoDigitos(n))
        return QStringLiteral("Conteúdo inválido.");
    if (n.size() > 6)
        return QStringLiteral("Numero da nota fiscal deve possuir até 6 caracteres");
    return {};
}

bool VerificaNumeroNota(const QString& numero) {
    const QString n = numero.trimmed();
    // True only for one to nine zeros and nothing else: "000" gives true, while "0010" and a blank
    // give false.
    return !n.isEmpty() && n.size() <= 9 && n.count(QLatin1Char('0')) == n.size();
}

QString NumeroArmazenado(const QString& numero) {
    // For example "42" becomes "000042". A number longer than six characters is kept whole.
    return numero.trimmed().rightJustified(6, QLatin1Char('0'));
}

TResultado Identifica(const QSqlDatabase& db, TChaveNF61& chave, int& id, bool* existia) {
    id = 0;
    if (existia)
        *existia = false;
    // The caller's key is rewritten with the padded number, so later calls with the same key match
    // the stored row.
    chave.numnf = NumeroArmazenado(chave.numnf);
    QSqlQuery q;
    if (TResultado r = Executa(db, q, QStringLiteral("SELECT ID FROM TBNF61") + kFiltroChave, parametrosChave(chave));
        !r)
        return r;
    if (q.next()) {
        if (existia)
            *existia = true;
        id = q.value(0).toInt();
        return {};
    }
    // The SELECT is finished before the insert runs on the same connection.
    q.finish();

    // The id comes back from the insert itself: a "largest id" read afterwards could be another row's.
    const QString sql = QStringLiteral(
        "INSERT INTO TBNF61 (ID, MODELO, SERIE, SUBSERIE, NUMNF, UF, DTEMISSAO, MESANOAPU) VALUES (0, :MODELO, "
        ":SERIE, :SUBSERIE, :NUMNF, :UF, :DTEMISSAO, :MES) RETURNING ID");
    QVariantMap params = parametrosChave(chave);
    // UF is not part of the key, so it is bound only here, for the new row.
    params.insert(QStringLiteral(":UF"), campo(chave.uf));
    QSqlQuery ins;
    if (!Executa(db, ins, sql, params) || !ins.next())
        return TResultado::Erro(QStringLiteral("Erro na gravação da nota fiscal ") + ins.lastError().text());
    id = ins.value(0).toInt();
    return {};
}

namespace {

// The columns both item lists read first: id, number, product, description, unit, quantity,
// value, rate, base and discount.
TItemNF61 leItemComum(const QSqlQuery& q) {
    // Text fields are trimmed. When the product is missing from TBPR, the left join gives a null
    // description and unit, which become empty strings.
    TItemNF61 it;
    it.id = q.value(0).toInt();
    it.numItem = q.value(1).toInt();
    it.produto = q.value(2).toString().trimmed();
    it.descricao = q.value(3).toString().trimmed();
    it.unidade = q.value(4).toString().trimmed();
    it.qtd = LeCentavos(q.value(5));
    it.vlrProd = LeCentavos(q.value(6));
    it.aliq = LeCentavos(q.value(7));
    it.bc = LeCentavos(q.value(8));
    it.desc = LeCentavos(q.value(9));
    return it;
}

} // namespace

TResultado Itens(const QSqlDatabase& db, const TChaveNF61& chave, QList<TItemNF61>& itens) {
    itens.clear();
    QSqlQuery q;
    // Products are matched case-insensitively, and the items come back ordered by ID.
    if (TResultado r =
            Executa(db, q,
                    QStringLiteral("SELECT NF.ID, NF.NUMITEM, NF.PRODUTO, P.DESCRICAO, P.UNIDADE, NF.QTD, NF.VLRPROD, "
                                   "NF.ALIQICMS, NF.VLRBC, NF.VLRDESC, NF.VLRISENTA, NF.VLROUTRAS, NF.VLRNTRIB "
                                   "FROM TBITNF61 NF LEFT JOIN TBPR P ON UPPER(P.PRODUTO) = UPPER(NF.PRODUTO) "
                                   "WHERE NF.MODELO = :MODELO AND NF.SERIE = :SERIE AND NF.SUBSERIE = :SUBSERIE AND "
                                   "NF.NUMNF = :NUMNF AND NF.DTEMISSAO = :DTEMISSAO AND NF.MESANOAPU = :MES "
                                   "ORDER BY NF.ID"),
                    parametrosChave(chave));
        !r)
        return r;
    while (q.next()) {
        TItemNF61 it = leItemComum(q);
        it.isenta = LeCentavos(q.value(10));
        it.outras = LeCentavos(q.value(11));
        it.ntrib = LeCentavos(q.value(12));
        itens << it;
    }
    return {};
}

TResultado IncluiItem(const QSqlDatabase& db, const TChaveNF61& chave, const TItemNF61& item) {
    // The next item number is read and the row inserted within one transaction, so both are
    // committed together.
    TClaTransacao transacao(db);
    if (TResultado r = ComandosNota::Inicia(transacao); !r)
        return r;
    QSqlQuery q;
    if (TResultado r =
            Executa(db, q, QStringLiteral("SELECT MAX(NUMITEM) FROM TBITNF61") + kFiltroChave, parametrosChave(chave));
        !r)
        return r;
    // No row or a NULL maximum, meaning no items yet, starts at 1; with items 1 to 3 the new one
    // gets 4.
    const int proximo = (q.next() && !q.value(0).isNull() ? q.value(0).toInt() : 0) + 1;
    q.finish();
    QVariantMap p = parametrosChave(chave);
    p.insert(QStringLiteral(":UF"), campo(chave.uf));
    p.insert(QStringLiteral(":NUMITEM"), proximo);
    p.insert(QStringLiteral(":PRODUTO"), item.produto.trimmed());
    p.insert(QStringLiteral(":QTD"), ParamCentavos(item.qtd));
    p.insert(QStringLiteral(":VLRPROD"), ParamCentavos(item.vlrProd));
    p.insert(QStringLiteral(":ALIQICMS"), ParamCentavos(item.aliq));
    p.insert(QStringLiteral(":VLRBC"), ParamCentavos(item.bc));
    p.insert(QStringLiteral(":VLRDESC"), ParamCentavos(item.desc));
    p.insert(QStringLiteral(":VLRISENTA"), ParamCentavos(item.isenta));
    p.insert(QStringLiteral(":VLROUTRAS"), ParamCentavos(item.outras));
    p.insert(QStringLiteral(":VLRNTRIB"), ParamCentavos(item.ntrib));
    if (TResultado r =
            Executa(db, q,
                    QStringLiteral("INSERT INTO TBITNF61 (ID, MODELO, SERIE, SUBSERIE, NUMNF, UF, DTEMISSAO, NUMITEM, "
                                   "PRODUTO, QTD, VLRPROD, ALIQICMS, VLRBC, VLRDESC, VLRISENTA, VLROUTRAS, VLRNTRIB, "
                                   "MESANOAPU) VALUES (0, :MODELO, :SERIE, :SUBSERIE, :NUMNF, :UF, :DTEMISSAO, "
                                   ":NUMITEM, :PRODUTO, :QTD, :VLRPROD, :ALIQICMS, :VLRBC, :VLRDESC, :VLRISENTA, "
                                   ":VLROUTRAS, :VLRNTRIB, :MES)"),
                    p);
        !r)
        return r;
    q.finish();
    return ComandosNota::Confirma(transacao);
}

TResultado AlteraItem(const QSqlDatabase& db, const TChaveNF61& chave, const TItemNF61& item) {
    QVariantMap p = parametrosChave(chave);
    p.insert(QStringLiteral(":NUMITEM"), item.numItem);
    p.insert(QStringLiteral(":PRODUTO"), item.produto.trimmed());
    p.insert(QStringLiteral(":QTD"), ParamCentavos(item.qtd));
    p.insert(QStringLiteral(":VLRPROD"), ParamCentavos(item.vlrProd));
    p.insert(QStringLiteral(":ALIQICMS"), ParamCentavos(item.aliq));
    p.insert(QStringLiteral(":VLRBC"), ParamCentavos(item.bc));
    p.insert(QStringLiteral(":VLRDESC"), ParamCentavos(item.desc));
    p.insert(QStringLiteral(":VLRISENTA"), ParamCentavos(item.isenta));
    p.insert(QStringLiteral(":VLROUTRAS"), ParamCentavos(item.outras));
    p.insert(QStringLiteral(":VLRNTRIB"), ParamCentavos(item.ntrib));
    QSqlQuery q;
    // Runs as a single UPDATE with no transaction. The row is matched by key, item number and
    // product, and the product is part of the match, not of the SET.
    return Executa(db, q,
                   QStringLiteral("UPDATE TBITNF61 SET QTD = :QTD, VLRPROD = :VLRPROD, ALIQICMS = :ALIQICMS, "
                                  "VLRBC = :VLRBC, VLRDESC = :VLRDESC, VLRISENTA = :VLRISENTA, VLROUTRAS = :VLROUTRAS, "
                                  "VLRNTRIB = :VLRNTRIB") +
                       kFiltroChave + QStringLiteral(" AND NUMITEM = :NUMITEM AND PRODUTO = :PRODUTO"),
                   p);
}

TResultado ExcluiItem(const QSqlDatabase& db, const TChaveNF61& chave, int numItem, const QString& produto) {
    TClaTransacao transacao(db);
    if (TResultado r = ComandosNota::Inicia(transacao); !r)
        return r;
    QVariantMap p = parametrosChave(chave);
    p.insert(QStringLiteral(":NUMITEM"), numItem);
    p.insert(QStringLiteral(":PRODUTO"), produto.trimmed());
    QSqlQuery q;
    // The item is matched by its number and its product together.
    if (TResultado r = Executa(db, q,
                               QStringLiteral("DELETE FROM TBITNF61") + kFiltroChave +
                                   QStringLiteral(" AND PRODUTO = :PRODUTO AND NUMITEM = :NUMITEM"),
                               p);
        !r)
        return r;
    // The remaining items keep their rows (and their order); only their numbers close the gap.
    if (TResultado r = ComandosNota::Renumera(db, QStringLiteral("TBITNF61"), kFiltroChave, parametrosChave(chave),
                                              QStringLiteral("ID"));
        !r)
        return r;
    return ComandosNota::Confirma(transacao);
}

namespace {

QList<qint64> valoresDosItens(const QList<TItemNF61>& itens) {
    QList<qint64> valores;
    valores.reserve(itens.size());
    for (const TItemNF61& it : itens)
        valores << it.vlrProd;
    return valores;
}

qint64 somaDescontos(const QList<TItemNF61>& itens) {
    qint64 soma = 0;
    for (const TItemNF61& it : itens)
        soma += it.desc;
    return soma;
}

// Each item's discount becomes its share of `desconto`; false (nothing changed) when the items are
// all worth 0.
bool reparte(QList<TItemNF61>& itens, qint64 desconto) {
    // Items are weighted by vlrProd. Each share replaces the discount of the item at the same
    // index.
    const std::optional<QList<qint64>> partes = Partilha(desconto, valoresDosItens(itens));
    if (!partes)
        return false;
    for (qsizetype i = 0; i < itens.size(); ++i)
        itens[i].desc = partes->at(i);
    return true;
}

} // namespace

// Recognises a discount spread from the header: the current sum is split again, and every item
// must hold exactly its share. A sum of zero or less counts as not spread.
bool DescontosRateados(const QList<TItemNF61>& itens) {
    const qint64 soma = somaDescontos(itens);
    if (soma <= 0)
        return false;
    const std::optional<QList<qint64>> partes = Partilha(soma, valoresDosItens(itens));
    if (!partes)
        return false;
    for (qsizetype i = 0; i < itens.size(); ++i)
        if (itens.at(i).desc != partes->at(i))
            return false;
    return true;
}

bool RateiaDesconto(QList<TItemNF61>& itens, qint64 descontoCabecalho) {
    if (descontoCabecalho <= 0 || itens.isEmpty())
        return false;
    const qint64 soma = somaDescontos(itens);
    // Nothing changes when the items already add up to the header, or when a larger item sum was
    // typed item by item. For example, a header of 10.00 over discounts of 3.00 and 2.00 is spread
    // again, while a header of 4.00 over typed 3.00 and 2.00 is left alone.
    if (soma == descontoCabecalho || (soma > descontoCabecalho && !DescontosRateados(itens)))
        return false;
    return reparte(itens, descontoCabecalho);
}

bool RefazRateio(const QList<TItemNF61>& antes, QList<TItemNF61>& depois) {
    // Only a spread discount is redone, by sharing the old total over the new items. The result is
    // true when at least one discount moved.
    if (!DescontosRateados(antes) || depois.isEmpty())
        return false;
    const qint64 desconto = somaDescontos(antes);
    // The discounts before the split, kept to tell whether anything moved.
    const QList<TItemNF61> anteriores = depois;
    if (!reparte(depois, desconto))
        return false;
    for (qsizetype i = 0; i < depois.size(); ++i)
        if (depois.at(i).desc != anteriores.at(i).desc)
            return true;
    return false;
}

// Each discount is written by the item's ID. Any failing UPDATE returns before Confirma.
TResultado GravaDescontos(const QSqlDatabase& db, const QList<TItemNF61>& itens) {
    TClaTransacao transacao(db);
    if (TResultado r = ComandosNota::Inicia(transacao); !r)
        return r;
    QSqlQuery q;
    for (const TItemNF61& it : itens)
        if (TResultado r = Executa(db, q, QStringLiteral("UPDATE TBITNF61 SET VLRDESC = :DESCONTO WHERE ID = :ID"),
                                   {{":DESCONTO", ParamCentavos(it.desc)}, {":ID", it.id}});
            !r)
            return r;
    return ComandosNota::Confirma(transacao);
}

TDivergenciaNF61 ConfereConsistencia(const TTotaisNF61& t, const QList<TItemNF61>& itens) {
    if (itens.isEmpty()) {
        // A note without items is consistent only while every header amount is zero or less.
        if (t.total > 0 || t.bc > 0 || t.icms > 0 || t.isento > 0 || t.outras > 0 || t.desc > 0 || t.ntrib > 0)
            return {TCampoNF61::Lista, QStringLiteral("Entre com os dados referentes aos itens")};
        return {};
    }
    // The base is the value minus the discount of each item. For example, a base of 10000 cents at
    // a rate of 1800 gives 18,000,000, which is 1800 cents.
    qint64 desc = 0, prod = 0, isenta = 0, outras = 0, ntrib = 0, bc = 0, icms = 0; // icms in 10^-4 cents
    for (const TItemNF61& it : itens) {
        desc += it.desc;
        prod += it.vlrProd;
        isenta += it.isenta;
        outras += it.outras;
        ntrib += it.ntrib;
        bc += it.vlrProd - it.desc;
        icms += (it.vlrProd - it.desc) * it.aliq;
    }
    // The header ICMS is scaled by 10^4 to meet the unrounded sum, and so is the tolerance, so up
    // to 5 cents passes. Only the message uses the sum rounded by arredonda.
    if (std::llabs(t.icms * 10000 - icms) > kToleranciaCentavos * 10000) {
        const qint64 somaIcms = arredonda(icms);
        return {TCampoNF61::Icms,
                divergencia(t.icms - somaIcms, QStringLiteral("Valor Total ICMS = "), t.icms,
                            QStringLiteral("Somatória dos Valores de ICMS nos Itens\rFormula utilizada VrBC * "
                                           "Aliquota = "),
                            somaIcms)};
    }
    // The base is checked only when the header gives one; a zero base skips the test.
    if (t.bc > 0 && std::llabs(t.bc - bc) > kToleranciaCentavos)
        return {TCampoNF61::BCIcms,
                divergencia(t.bc - bc, QStringLiteral("Valor Total Base Cálculo = "), t.bc,
                            QStringLiteral("Somatória dos itens. Valores da Base de Cálculo ="), bc)};
    // The checks run in a fixed order, and only the first mismatch is reported.
    if (std::llabs(t.isento - isenta) > kToleranciaCentavos)
        return {TCampoNF61::Isento,
                divergencia(t.isento - isenta, QStringLiteral("Valor Total Soma Isento = "), t.isento,
                            QStringLiteral("Somatória dos Itens. Valores do Valor Isento ="), isenta)};
    if (std::llabs(t.outras - outras) > kToleranciaCentavos)
        return {TCampoNF61::Outras,
                divergencia(t.outras - outras, QStringLiteral("Valor Total Soma Outras = "), t.outras,
                            QStringLiteral("Somatória dos Itens. Valores do Valor Outras ="), outras)};
    if (std::llabs(t.desc - desc) > kToleranciaCentavos)
        return {TCampoNF61::Descontos,
                divergencia(t.desc - desc, QStringLiteral("Valor Total Soma Descontos = "), t.desc,
                            QStringLiteral("Somatória dos Itens. Valores do Valor Desconto ="), desc)};
    if (std::llabs(t.ntrib - ntrib) > kToleranciaCentavos)
        return {TCampoNF61::NaoTributado,
                divergencia(t.ntrib - ntrib, QStringLiteral("Valor Total Não Tributado = "), t.ntrib,
                            QStringLiteral("Somatória dos Itens. Valores do Valor Não Tributado ="), ntrib)};
    // For example, products of 100.00 with discounts of 5.00 against a header total of 95.04 pass,
    // while 95.06 does not.
    if (std::llabs((prod - desc) - t.total) > kToleranciaCentavos)
        return {TCampoNF61::TotalNF,
                divergencia((prod - desc) - t.total, QStringLiteral("Valor Total = "), t.total,
                            QStringLiteral("Somatória dos valores: Vr.Produtos - Vr.Desconto\r nos itens ="),
                            prod - desc)};
    return {};
}

TResultado SalvaCabecalho(const QSqlDatabase& db, const TChaveNF61& chave, const TTotaisNF61& t,
                          const QList<TItemNF61>& rateados) {
    QVariantMap p = parametrosChave(chave);
    p.insert(QStringLiteral(":VLRBC"), ParamCentavos(t.bc));
    p.insert(QStringLiteral(":VLRICMS"), ParamCentavos(t.icms));
    p.insert(QStringLiteral(":VLRISENTO"), ParamCentavos(t.isento));
    p.insert(QStringLiteral(":VLROUTRAS"), ParamCentavos(t.outras));
    p.insert(QStringLiteral(":VLRDESC"), ParamCentavos(t.desc));
    p.insert(QStringLiteral(":VLRNTRIBU"), ParamCentavos(t.ntrib));
    p.insert(QStringLiteral(":VLRTOTAL"), ParamCentavos(t.total));
    // The items' discounts belong to the header they were spread from: both are stored or neither.
    TClaTransacao transacao(db);
    if (TResultado r = ComandosNota::Inicia(transacao); !r)
        return r;
    QSqlQuery q;
    // The item discounts are written before the header. A failure in either returns before
    // Confirma.
    for (const TItemNF61& it : rateados)
        if (TResultado r = Executa(db, q, QStringLiteral("UPDATE TBITNF61 SET VLRDESC = :DESCONTO WHERE ID = :ID"),
                                   {{":DESCONTO", ParamCentavos(it.desc)}, {":ID", it.id}});
            !r)
            return r;
    if (TResultado r =
            Executa(db, q,
                    QStringLiteral("UPDATE TBNF61 SET VLRBC = :VLRBC, VLRICMS = :VLRICMS, VLRISENTO = :VLRISENTO, "
                                   "VLROUTRAS = :VLROUTRAS, VLRDESC = :VLRDESC, VLRNTRIBU = :VLRNTRIBU, "
                                   "VLRTOTAL = :VLRTOTAL") +
                        kFiltroChave,
                    p);
        !r)
        return r;
    q.finish();
    return ComandosNota::Confirma(transacao);
}

TResultado ExcluiNota(const QSqlDatabase& db, const TChaveNF61& chave) {
    TClaTransacao transacao(db);
    if (TResultado r = ComandosNota::Inicia(transacao); !r)
        return r;
    QSqlQuery q;
    // Items are deleted before the header, both by the full key.
    if (TResultado r = Executa(db, q, QStringLiteral("DELETE FROM TBITNF61") + kFiltroChave, parametrosChave(chave));
        !r)
        return r;
    if (TResultado r = Executa(db, q, QStringLiteral("DELETE FROM TBNF61") + kFiltroChave, parametrosChave(chave)); !r)
        return r;
    q.finish();
    return ComandosNota::Confirma(transacao);
}

TResultado CarregaNota(const QSqlDatabase& db, const TChaveNF61& chave, TTotaisNF61& t, bool& achou) {
    // Outputs are reset first, so a missing note gives zero totals, achou false and success.
    t = {};
    achou = false;
    QSqlQuery q;
    if (TResultado r = Executa(
            db, q,
            QStringLiteral("SELECT VLRBC, VLRICMS, VLRISENTO, VLROUTRAS, VLRDESC, VLRNTRIBU, VLRTOTAL FROM TBNF61") +
                kFiltroChave,
            parametrosChave(chave));
        !r)
        return r;
    if (!q.next())
        return {};
    achou = true;
    t.bc = LeCentavos(q.value(0));
    t.icms = LeCentavos(q.value(1));
    t.isento = LeCentavos(q.value(2));
    t.outras = LeCentavos(q.value(3));
    t.desc = LeCentavos(q.value(4));
    t.ntrib = LeCentavos(q.value(5));
    t.total = LeCentavos(q.value(6));
    return {};
}

TResultado CarregaNfce(const QSqlDatabase& db, const TChaveNF61& chave, TTotaisNF61& t, QList<TItemNF61>& itens,
                       bool& achou) {
    t = {};
    achou = false;
    itens.clear();
    // TBNF has no sub-series or month, so only four key fields are bound. The number is trimmed
    // here but not padded.
    const QVariantMap p = {{":MODELO", campo(chave.modelo)},
                           {":SERIE", campo(chave.serie)},
                           {":NUMNF", campo(chave.numnf)},
                           {":DTEMISSAO", chave.emissao}};
    QSqlQuery q;
    if (TResultado r = Executa(
            db, q,
            QStringLiteral("SELECT VLRBC, VLRICMS, VLROUTDESP, VLRFRETE, VLRSEGURO, VLRDESC, VLRTOTAL FROM TBNF "
                           "WHERE MODELO = :MODELO AND NUMNF = :NUMNF AND SERIE = :SERIE AND "
                           "DTEMISSAO = :DTEMISSAO"),
            p);
        !r)
        return r;
    if (!q.next())
        return {};
    achou = true;
    t.bc = LeCentavos(q.value(0));
    t.icms = LeCentavos(q.value(1));
    // Other expenses fill outras, and freight plus insurance fill ntrib. isento stays 0.
    t.outras = LeCentavos(q.value(2));
    t.ntrib = LeCentavos(q.value(3)) + LeCentavos(q.value(4));
    t.desc = LeCentavos(q.value(5));
    t.total = LeCentavos(q.value(6));
    q.finish();
    if (TResultado r =
            Executa(db, q,
                    QStringLiteral("SELECT NF.ID, NF.NUMITEM, NF.PRODUTO, P.DESCRICAO, P.UNIDADE, NF.QTD, NF.VLRPROD, "
                                   "NF.ALIQICMS, NF.VLRBC, NF.VLRDESC, NF.VLROUTDESP FROM TBITNF NF "
                                   "LEFT JOIN TBPR P ON UPPER(P.PRODUTO) = UPPER(NF.PRODUTO) WHERE NF.MODELO = :MODELO "
                                   "AND NF.SERIE = :SERIE AND NF.NUMNF = :NUMNF AND NF.DTEMISSAO = :DTEMISSAO "
                                   "ORDER BY NF.ID"),
                    p);
        !r)
        return r;
    while (q.next()) {
        TItemNF61 it = leItemComum(q);
        // Model-65 items have no exempt or untaxed columns; only other expenses go to outras.
        it.outras = LeCentavos(q.value(10));
        itens << it;
    }
    return {};
}

TClaMemTable* CriaLista() {
    return new TClaMemTable({{QStringLiteral("MODELO"), 2},
                             {QStringLiteral("SERIE"), 3},
                             {QStringLiteral("SUBSERIE"), 3},
                             {QStringLiteral("NUMNF"), 9},
                             {QStringLiteral("DTEMISSAO"), 0, QMetaType::QDate},
                             {QStringLiteral("UF"), 2},
                             {QStringLiteral("VLRTOTAL"), 0, QMetaType::LongLong},
                             {QStringLiteral("MESANOAPU"), 6},
                             {QStringLiteral("ID"), 0, QMetaType::Int}});
}

TResultado CarregaLista(const QSqlDatabase& db, TClaMemTable& lista) {
    lista.clear();
    QSqlQuery q;
    // The union gives model-65 rows an empty sub-series and month, so both halves have the same
    // columns.
    if (TResultado r = Executa(
            db, q,
            QStringLiteral("SELECT MODELO, SERIE, SUBSERIE, NUMNF, DTEMISSAO, UF, VLRTOTAL, MESANOAPU, ID "
                           "FROM TBNF61 UNION ALL SELECT MODELO, SERIE, '', NUMNF, DTEMISSAO, UF, VLRTOTAL, '', "
                           "ID FROM TBNF WHERE MODELO = '65'"),
            {});
        !r)
        return r;
    while (q.next()) {
        const QDate dia = q.value(4).toDate();
        QString mesAno = q.value(7).toString().trimmed();
        // An NFC-e belongs to the month of its issue date.
        if (q.value(0).toString().trimmed() == QLatin1String("65"))
            mesAno = dia.toString(QStringLiteral("MMyyyy"));
        // Values go in the order of CriaLista's fields, so the two must change together.
        lista.appendRow({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                         q.value(2).toString().trimmed(), q.value(3).toString().trimmed(), dia,
                         q.value(5).toString().trimmed(), QVariant::fromValue<qint64>(LeCentavos(q.value(6))), mesAno,
                         q.value(8).toInt()});
    }
    return {};
}

std::optional<TAviso> NumeroBusca(const QString& texto, QString& numero) {
    numero.clear();
    const QString n = texto.trimmed();
    if (n.isEmpty())
        return Mensagem(DialogKind::Warning, QStringLiteral("N° da Nota Fiscal requerido."));
    if (!SoDigitos(n) || n.size() > 9)
        return Mensagem(DialogKind::Warning, QStringLiteral("N° da Nota Fiscal inválido."));
    // For example, "123" becomes "000000123".
    numero = n.rightJustified(9, QLatin1Char('0'));
    return std::nullopt;
}

int Localiza(const TClaMemTable& lista, const QList<int>& ordem, const QString& numero) {
    // Leading zeros are dropped on both sides, so a stored "000042" matches a search for
    // "000000042". An all-zero number becomes empty.
    auto semZeros = [](const QString& s) {
        qsizetype i = 0;
        while (i < s.size() && s.at(i) == QLatin1Char('0'))
            ++i;
        return s.mid(i);
    };
    const QString alvo = semZeros(numero.trimmed());
    for (int row : ordem)
        if (semZeros(lista.text(row, QStringLiteral("NUMNF")).trimmed()) == alvo)
            return row;
    return -1;
}

} // namespace NotaConsumidor
