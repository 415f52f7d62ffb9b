/*
 * Writes imported electronic invoices to the database. Note headers go to TBNF, items to TBITNF,
 * products to TBPR, cancellations to TBNFCANC and voided number ranges to TBNOTAINUTI, with
 * helpers mapping protocol, freight, state and tax codes to the stored codes. Every statement runs
 * through a query prepared once per SQL text and cached in `preparadas_`; null strings are bound
 * as '' and the first failure's message goes to `erro_`. GravaNota inserts the header, and
 * GravaItem writes the items. AtualizaTotais then updates that header, and Rateia reads the items
 * back to spread a note-level amount. No method opens or commits a transaction itself.
 */
#include "importacao/TClaGravaNFe.h"

#include "common/ZepUtil.h"
#include "db/ZepDinheiro.h"
#include "db/ZepRateio.h"
#include "db/ZepSql.h"
#include "nfe/TInutiliza.h"
#include "nfe/TNF.h"
#include "nfe/TNFe.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QVector>

namespace {

// Passed to FormatMaskText to lay a key out in the form CancelaNota compares against CHAVENFE.
const QString kMascaraChave = QStringLiteral("99-99/99-99.999.999/9999-99-99-999-999.999.999-999.999.999-9;0");

// The columns that tie an item to its note. Only the number is compared through its index: the
// single-column indexes of CNPJ, IE, UF, model and series hold nearly every row of an informant
// (the same series, model and state in every note), and the engine would read them all for each
// note, so the import would slow down as the database grows. "|| ''" keeps them out of the plan.
const QString kChaveItem = QStringLiteral(
    "NUMNF = :NUMNF AND CNPJ || '' = :CNPJ AND IE || '' = :IE AND UF || '' = :UF AND MODELO || '' = :MODELO AND "
    "SERIE || '' = :SERIE AND DTEMISSAO = :DTEMISSAO");

// Currency values are bound as their cents count through ParamCentavos.
QVariant Cents(Currency valor) {
    return ParamCentavos(valor.ToCentavos());
}

// In the item key, DTEMISSAO is bound as a datetime at midnight of the issue day, whereas the
// header key binds the plain date.
QDateTime InicioDoDia(const QDate& data) {
    return QDateTime(data, QTime(0, 0));
}

// This is the key of a note's TBITNF rows, used alike by the deletes, reads and updates of its
// items.
QVariantMap ParamsChaveItem(const TChaveNota& c) {
    return {{QStringLiteral(":CNPJ"), c.CNPJ},
            {QStringLiteral(":IE"), c.IE},
            {QStringLiteral(":UF"), c.UF},
            {QStringLiteral(":NUMNF"), c.NumNF},
            {QStringLiteral(":MODELO"), c.Modelo},
            {QStringLiteral(":SERIE"), c.Serie},
            {QStringLiteral(":DTEMISSAO"), InicioDoDia(c.DtEmissao)}};
}

QString Corta(const QString& texto, int largura) {
    return texto.left(largura);
}

// Maps a distribution target to the TBITNF column whose name Rateia splices into its UPDATE.
const char* ColunaRateio(TColunaRateio coluna) {
    switch (coluna) {
    case TColunaRateio::Desconto:
        return "VLRDESC";
    case TColunaRateio::Frete:
        return "VLRFRETE";
    case TColunaRateio::Seguro:
        return "VLRSEGURO";
    case TColunaRateio::OutrasDespesas:
        return "VLROUTDESP";
    }
    return "VLRDESC";
}

// The text is trimmed first. Blank text or text that IsNumericText refuses is rejected, and
// toLongLong's ok flag rejects values outside qint64.
bool Inteiro(const QString& texto, qint64& valor) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || !IsNumericText(t))
        return false;
    bool ok = false;
    valor = t.toLongLong(&ok);
    return ok;
}

} // namespace

QString FormataChaveNFe(const QString& chave) {
    return FormatMaskText(kMascaraChave, chave.trimmed());
}

QString SituacaoProtocolo(const QString& protocolo) {
    // Only the first three characters count, so "100..." gives "1". An unknown status gives an
    // empty text, which GravaNota stores as NULL through NULLIF.
    const QString status = protocolo.left(3);
    if (status == QLatin1String("100") || status == QLatin1String("150"))
        return QStringLiteral("1");
    if (status == QLatin1String("101"))
        return QStringLiteral("2");
    if (status == QLatin1String("102"))
        return QStringLiteral("4");
    if (status == QLatin1String("110") || status == QLatin1String("301") || status == QLatin1String("302"))
        return QStringLiteral("3");
    return QString();
}

QString CodigoFrete(const QString& modFrete) {
    // Modes 0 and 3 become "1" and modes 1 and 4 become "2"; any other value, blank included,
    // becomes "0".
    const QString m = modFrete.trimmed();
    if (m == QLatin1String("0") || m == QLatin1String("3"))
        return QStringLiteral("1");
    if (m == QLatin1String("1") || m == QLatin1String("4"))
        return QStringLiteral("2");
    return QStringLiteral("0");
}

QString UFDoCodigoIBGE(const QString& codigo) {
    static const QHash<QString, QString> tabela = {
        {"11", "RO"}, {"12", "AC"}, {"13", "AM"}, {"14", "RR"}, {"15", "PA"}, {"16", "AP"}, {"17", "TO"},
        {"21", "MA"}, {"22", "PI"}, {"23", "CE"}, {"24", "RN"}, {"25", "PB"}, {"26", "PE"}, {"27", "AL"},
        {"28", "SE"}, {"29", "BA"}, {"31", "MG"}, {"32", "ES"}, {"33", "RJ"}, {"35", "SP"}, {"41", "PR"},
        {"42", "SC"}, {"43", "RS"}, {"50", "MS"}, {"51", "MT"}, {"52", "GO"}, {"53", "DF"},
    };
    // An unknown or blank code gives an empty text, which GravaInutilizados rejects.
    return tabela.value(codigo.trimmed());
}

QString ConverteCST(const QString& origem, const QString& cst, const QString& csosn) {
    // The origin defaults to "0" when blank, and only its first character is kept.
    const QString o = origem.trimmed().isEmpty() ? QStringLiteral("0") : origem.trimmed().left(1);
    const QString c = cst.trimmed();
    // A CST is padded to two digits after the origin: origin "1" with CST "0" gives "100". A
    // longer CST keeps only its last two characters.
    if (!c.isEmpty())
        return o + PadLeft(c, 2, QLatin1Char('0')).right(2);
    const QString sn = csosn.trimmed();
    // With no CST, a CSOSN stands alone, padded or cut to three digits ("12" gives "012"). With
    // neither, the result is the origin followed by "41".
    if (!sn.isEmpty())
        return PadLeft(sn, 3, QLatin1Char('0')).right(3);
    return o + QStringLiteral("41");
}

QString MesAnoApuracao(const QDate& data) {
    // The month comes first as two digits, then the four-digit year, with no separator.
    return data.toString(QStringLiteral("MMyyyy"));
}

TClaGravaNFe::TClaGravaNFe(const QSqlDatabase& conexao) : db_(conexao) {}

TClaGravaNFe::~TClaGravaNFe() = default;

QSqlQuery* TClaGravaNFe::Prepara(const QString& sql) {
    // The cache is keyed by the SQL text, so each distinct statement is prepared once per
    // instance. A failed prepare is not cached, so the next call tries it again.
    auto it = preparadas_.find(sql);
    if (it == preparadas_.end()) {
        auto query = std::make_shared<QSqlQuery>(db_);
        // Forward-only means the driver need not keep rows for moving backwards.
        query->setForwardOnly(true);
        if (!query->prepare(sql)) {
            erro_ = ZepSql::FalhaDSQL(sql, query->lastError()).texto;
            return nullptr;
        }
        it = preparadas_.insert(sql, query);
    }
    // The pointer is owned by the cache and stays valid for as long as this object lives.
    return it->get();
}

void TClaGravaNFe::Vincula(QSqlQuery& q, const QVariantMap& params) {
    // An element missing from the XML leaves a null text, which the driver binds as NULL: the
    // column would then hold NULL instead of '' and no key comparison would find the row again.
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        const QVariant& v = it.value();
        q.bindValue(it.key(),
                    v.typeId() == QMetaType::QString && v.toString().isNull() ? QVariant(QStringLiteral("")) : v);
    }
}

bool TClaGravaNFe::Executa(const QString& sql, const QVariantMap& params) {
    QSqlQuery* preparada = Prepara(sql);
    if (!preparada)
        return false;
    QSqlQuery& q = *preparada;
    Vincula(q, params);
    if (!q.exec()) {
        erro_ = ZepSql::FalhaDSQL(sql, q.lastError()).texto;
        return false;
    }
    // finish releases the result so that the cached query can be bound and run again.
    q.finish();
    return true;
}

bool TClaGravaNFe::GravaNota(const TNFe& nfe, const TChaveNota& chave, const QString& codigoFrete,
                             const QString& protocolo) {
    const QVariantMap chaveCabecalho{{QStringLiteral(":CNPJ"), chave.CNPJ},
                                     {QStringLiteral(":NUMNF"), chave.NumNF},
                                     {QStringLiteral(":MODELO"), chave.Modelo},
                                     {QStringLiteral(":SERIE"), chave.Serie},
                                     {QStringLiteral(":DTEMISSAO"), chave.DtEmissao},
                                     {QStringLiteral(":IE"), chave.IE},
                                     {QStringLiteral(":UF"), chave.UF},
                                     {QStringLiteral(":CHAVENFE"), chave.ChaveNFe}};
    // The filter matches the full key and the access key with TIPO 'NFE', so a voided-number
    // placeholder (TIPO 'DEN') is never touched here.
    const QString filtro = QStringLiteral(
        "NUMNF = :NUMNF AND CNPJ || '' = :CNPJ AND MODELO || '' = :MODELO AND SERIE || '' = :SERIE AND "
        "DTEMISSAO = :DTEMISSAO AND IE || '' = :IE AND UF || '' = :UF AND CHAVENFE = :CHAVENFE AND TIPO = 'NFE'");
    QSqlQuery* consulta = Prepara(QStringLiteral("SELECT COUNT(*) FROM TBNF WHERE ") + filtro);
    if (!consulta)
        return false;
    QSqlQuery& existe = *consulta;
    Vincula(existe, chaveCabecalho);
    if (!existe.exec() || !existe.next()) {
        erro_ = ZepSql::FalhaDSQL(existe.lastQuery(), existe.lastError()).texto;
        return false;
    }
    // `substituiuNota_` tells the caller afterwards whether this call replaced a stored note.
    const bool havia = existe.value(0).toLongLong() > 0;
    existe.finish();
    substituiuNota_ = havia;
    // The old items go with the old header: a corrected file with fewer items leaves none behind.
    if (havia && (!Executa(QStringLiteral("DELETE FROM TBNF WHERE ") + filtro, chaveCabecalho) ||
                  !Executa(QStringLiteral("DELETE FROM TBITNF WHERE ") + kChaveItem, ParamsChaveItem(chave))))
        return false;

    const TICMSTot& tot = nfe.Total.ICMSTot;
    // The departure date falls back to the issue date when the XML has none.
    const QDate saida = nfe.Ide.dSaiEnt.isValid() ? nfe.Ide.dSaiEnt : nfe.Ide.dEmi;
    // A note whose cancellation is already stored is written cancelled, in the transaction that
    // writes it: a run stopped before the cancellations are applied again leaves it right.
    QString situacao = SituacaoProtocolo(protocolo);
    {
        // Only the digits of the key are compared with TBNFCANC.CHAVE.
        QString digitos = chave.ChaveNFe;
        digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        QSqlQuery* cancelada = Prepara(QStringLiteral("SELECT COUNT(*) FROM TBNFCANC WHERE CHAVE = :CHAVE"));
        if (!cancelada)
            return false;
        Vincula(*cancelada, {{QStringLiteral(":CHAVE"), digitos}});
        if (!cancelada->exec() || !cancelada->next()) {
            erro_ = ZepSql::FalhaDSQL(cancelada->lastQuery(), cancelada->lastError()).texto;
            return false;
        }
        // A stored cancellation overrides the status derived from the protocol.
        if (cancelada->value(0).toLongLong() > 0)
            situacao = QStringLiteral("2");
        cancelada->finish();
    }
    QVariantMap p = chaveCabecalho;
    p.insert(QStringLiteral(":DTSAIENT"), saida);
    // The header's CFOP is that of the first item; a note without items gets a null text, which
    // Vincula binds as ''.
    p.insert(QStringLiteral(":CFOP"), nfe.Det.Count() > 0 ? nfe.Det.Items(0).Prod.CFOP : QString());
    p.insert(QStringLiteral(":VLRBC"), Cents(tot.vBC));
    p.insert(QStringLiteral(":VLRICMS"), Cents(tot.vICMS));
    p.insert(QStringLiteral(":VLRBCST"), Cents(tot.vBCST));
    p.insert(QStringLiteral(":VLRICMSST"), Cents(tot.vST));
    // VLRPROD starts at 0; AtualizaTotais later sets it from the item sums.
    p.insert(QStringLiteral(":VLRPROD"), ParamCentavos(0));
    p.insert(QStringLiteral(":VLRFRETE"), Cents(tot.vFrete));
    p.insert(QStringLiteral(":VLRSEGURO"), Cents(tot.vSeg));
    p.insert(QStringLiteral(":VLROUTDESP"), Cents(tot.vOutro));
    p.insert(QStringLiteral(":VLRIPI"), Cents(tot.vIPI));
    p.insert(QStringLiteral(":VLRDESC"), Cents(tot.vDesc));
    p.insert(QStringLiteral(":VLRTOTAL"), Cents(tot.vNF));
    // PIS and COFINS are never part of an NF-e's total (vNF): reported as an accessory amount of
    // register 54 they would make the items add up to more than the note.
    p.insert(QStringLiteral(":VLRPISCOF"), ParamCentavos(0));
    p.insert(QStringLiteral(":TIPOFRETE"), codigoFrete);
    p.insert(QStringLiteral(":CGCFRETE"), nfe.Transp.Transporta.CNPJ);
    p.insert(QStringLiteral(":UFFRETE"), nfe.Transp.Transporta.UF);
    p.insert(QStringLiteral(":PLACA1"), nfe.Transp.veicTransp.placa);
    p.insert(QStringLiteral(":VLRALIQTRA"), Cents(nfe.Transp.retTransp.pICMSRet));
    p.insert(QStringLiteral(":VLRICMSTRA"), Cents(nfe.Transp.retTransp.vICMSRet));
    p.insert(QStringLiteral(":SITUACAO"), situacao);
    p.insert(QStringLiteral(":MESANOAPU"), MesAnoApuracao(nfe.Ide.dEmi));
    // ID goes in as 0, and TIPOEMISSAO 'P' and TIPO 'NFE' are fixed. ChaveDoMesmoNumero and the
    // DELETE filter above rely on those two values.
    return Executa(
        QStringLiteral(
            "INSERT INTO TBNF (ID, CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, DTSAIENT, IE, UF, CFOP, VLRBC, VLRICMS, "
            "VLRBCST, VLRICMSST, VLRPROD, VLRFRETE, VLRSEGURO, VLROUTDESP, VLRIPI, VLRDESC, VLRTOTAL, VLRPISCOF, "
            "VLRSERVIC, VLRCOMPLE, TIPOFRETE, CGCFRETE, UFFRETE, PLACA1, VLRFRETTRA, VLRALIQTRA, VLRICMSTRA, "
            "SITUACAO, MESANOAPU, TIPOEMISSAO, CHAVENFE, TIPO) VALUES (0, :CNPJ, :NUMNF, :MODELO, :SERIE, "
            ":DTEMISSAO, :DTSAIENT, :IE, :UF, :CFOP, :VLRBC, :VLRICMS, :VLRBCST, :VLRICMSST, :VLRPROD, :VLRFRETE, "
            ":VLRSEGURO, :VLROUTDESP, :VLRIPI, :VLRDESC, :VLRTOTAL, :VLRPISCOF, 0, 0, :TIPOFRETE, :CGCFRETE, "
            ":UFFRETE, :PLACA1, 0, :VLRALIQTRA, :VLRICMSTRA, NULLIF(:SITUACAO, ''), :MESANOAPU, 'P', :CHAVENFE, "
            "'NFE')"),
        p);
}

bool TClaGravaNFe::ChaveDoMesmoNumero(const TChaveNota& chave, QString& outra) {
    outra.clear();
    // Looks for the lowest-ID own-issue note (TIPOEMISSAO 'P') with the same number, model and
    // series but a different, non-empty key. CNPJ, IE and UF are not compared, and `outra` stays
    // empty when no such note exists.
    QSqlQuery* consulta = Prepara(QStringLiteral(
        "SELECT FIRST 1 CHAVENFE FROM TBNF WHERE NUMNF = :NUMNF AND MODELO || '' = :MODELO AND SERIE || '' = :SERIE "
        "AND TIPOEMISSAO = 'P' AND CHAVENFE <> :CHAVENFE AND CHAVENFE <> '' ORDER BY ID"));
    if (!consulta)
        return false;
    QSqlQuery& q = *consulta;
    Vincula(q, {{QStringLiteral(":NUMNF"), chave.NumNF},
                {QStringLiteral(":MODELO"), chave.Modelo},
                {QStringLiteral(":SERIE"), chave.Serie},
                {QStringLiteral(":CHAVENFE"), chave.ChaveNFe}});
    if (!q.exec()) {
        erro_ = ZepSql::FalhaDSQL(q.lastQuery(), q.lastError()).texto;
        return false;
    }
    if (q.next())
        outra = q.value(0).toString().trimmed();
    q.finish();
    return true;
}

bool TClaGravaNFe::GravaProduto(QString& codigo, QString& unidade, QString& descricao, QString& ncm) {
    // Each value is trimmed, passed through RemoveSpecialChars and cut to its column width (14, 6,
    // 8 and 53). The caller's strings are updated, so the item refers to the code as stored.
    codigo = Corta(RemoveSpecialChars(codigo.trimmed()), 14).toUpper();
    unidade = Corta(RemoveSpecialChars(unidade.trimmed()), 6).toUpper();
    ncm = Corta(RemoveSpecialChars(ncm.trimmed()), 8);
    descricao = Corta(RemoveSpecialChars(descricao.trimmed()), 53);
    const QVariantMap chave{{QStringLiteral(":PRODUTO"), codigo}};
    // A product stored exactly as it would be written again is left alone. Replacing it anyway
    // (every note repeats the informant's products) would leave a dead version and its index
    // entries behind each time, which the next look-up of the code has to step over.
    QSqlQuery* consulta =
        Prepara(QStringLiteral("SELECT PRODUTO, DESCRICAO, UNIDADE, NCM, CODRUV FROM TBPR WHERE PRODUTO = :PRODUTO"));
    if (!consulta)
        return false;
    QSqlQuery& q = *consulta;
    Vincula(q, chave);
    if (!q.exec()) {
        erro_ = ZepSql::FalhaDSQL(q.lastQuery(), q.lastError()).texto;
        return false;
    }
    // These follow the SELECT's column order; CODRUV must read as '' (not NULL) for the row to
    // count as unchanged.
    const QString escritos[] = {codigo, descricao, unidade, ncm, QStringLiteral("")};
    int linhas = 0;
    bool igual = false;
    while (q.next()) {
        // The product is unchanged only when exactly one row exists and none of its five columns
        // is NULL or different. A second row, or any differing value, leads to the delete and
        // reinsert below.
        igual = ++linhas == 1;
        for (int i = 0; igual && i < 5; ++i)
            igual = !q.value(i).isNull() && q.value(i).toString() == escritos[i];
    }
    q.finish();
    if (linhas == 1 && igual)
        return true;
    // Deleting and reinserting collapses every stored row of the code into one, with CODRUV left
    // out of the insert.
    return Executa(QStringLiteral("DELETE FROM TBPR WHERE PRODUTO = :PRODUTO"), chave) &&
           Executa(QStringLiteral("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE, NCM) VALUES (:PRODUTO, "
                                  ":DESCRICAO, :UNIDADE, :NCM)"),
                   {{QStringLiteral(":PRODUTO"), codigo},
                    {QStringLiteral(":DESCRICAO"), descricao},
                    {QStringLiteral(":UNIDADE"), unidade},
                    {QStringLiteral(":NCM"), ncm}});
}

bool TClaGravaNFe::GravaItem(const TChaveNota& chave, int numItem, const TDetCollectionItem& item, const QString& cst) {
    const TProd& prod = item.Prod;
    QString codigo = prod.cProd, unidade = prod.uCom, descricao = prod.xProd, ncm = prod.NCM;
    // The product row is written first, and its cleaned code is what the item stores.
    if (!GravaProduto(codigo, unidade, descricao, ncm))
        return false;
    const TICMS& icms = item.Imposto.ICMS;
    QVariantMap p = ParamsChaveItem(chave);
    p.insert(QStringLiteral(":NUMITEM"), numItem);
    p.insert(QStringLiteral(":PRODUTO"), codigo);
    p.insert(QStringLiteral(":CFOP"), prod.CFOP);
    p.insert(QStringLiteral(":CST"), cst);
    p.insert(QStringLiteral(":QTD"), Cents(prod.qCom));
    p.insert(QStringLiteral(":VLRPROD"), Cents(prod.vProd));
    p.insert(QStringLiteral(":ALIQICMS"), Cents(icms.pICMS));
    p.insert(QStringLiteral(":VLRIPI"), Cents(item.Imposto.IPI.vIPI));
    p.insert(QStringLiteral(":VLRBC"), Cents(icms.vBC));
    p.insert(QStringLiteral(":VLRBCST"), Cents(icms.vBCST));
    p.insert(QStringLiteral(":VLRICMSST"), Cents(icms.vICMSST));
    p.insert(QStringLiteral(":VLRDESC"), Cents(prod.vDesc));
    p.insert(QStringLiteral(":VLRFRETE"), Cents(prod.vFrete));
    p.insert(QStringLiteral(":VLRSEGURO"), Cents(prod.vSeg));
    // ALIQIPI, VLROUTDESP and REDUCAOBC go in as 0. Rateia may later overwrite VLRDESC, VLRFRETE,
    // VLRSEGURO or VLROUTDESP.
    return Executa(
        QStringLiteral("INSERT INTO TBITNF (ID, CNPJ, IE, UF, NUMNF, MODELO, SERIE, DTEMISSAO, NUMITEM, PRODUTO, CFOP, "
                       "CST, QTD, VLRPROD, ALIQICMS, ALIQIPI, VLRIPI, VLRBC, VLRBCST, VLRICMSST, VLRDESC, VLRFRETE, "
                       "VLRSEGURO, VLROUTDESP, REDUCAOBC) VALUES (0, :CNPJ, :IE, :UF, :NUMNF, :MODELO, :SERIE, "
                       ":DTEMISSAO, :NUMITEM, :PRODUTO, :CFOP, :CST, :QTD, :VLRPROD, :ALIQICMS, 0, :VLRIPI, :VLRBC, "
                       ":VLRBCST, :VLRICMSST, :VLRDESC, :VLRFRETE, :VLRSEGURO, 0, 0)"),
        p);
}

bool TClaGravaNFe::AtualizaTotais(const TChaveNota& chave, const TTotaisItens& t) {
    // The WHERE clause matches the key and TIPO 'NFE' but leaves out DTEMISSAO; a negative base
    // sum is stored as 0.
    return Executa(QStringLiteral("UPDATE TBNF SET VLRBC = :VLRBC, VLRPROD = :VLRPROD, VLRBCST = :VLRBCST, "
                                  "VLRICMSST = :VLRICMSST, VLRIPI = :VLRIPI WHERE NUMNF = :NUMNF AND MODELO || '' = "
                                  ":MODELO AND SERIE || '' = :SERIE AND CHAVENFE = :CHAVENFE AND UF || '' = :UF AND "
                                  "IE || '' = :IE AND CNPJ || '' = :CNPJ AND TIPO = 'NFE'"),
                   {{QStringLiteral(":VLRBC"), ParamCentavos(qMax<qint64>(t.VlrBC, 0))},
                    {QStringLiteral(":VLRPROD"), ParamCentavos(t.VlrProd)},
                    {QStringLiteral(":VLRBCST"), ParamCentavos(t.VlrBCST)},
                    {QStringLiteral(":VLRICMSST"), ParamCentavos(t.VlrICMSST)},
                    {QStringLiteral(":VLRIPI"), ParamCentavos(t.VlrIPI)},
                    {QStringLiteral(":MODELO"), chave.Modelo},
                    {QStringLiteral(":SERIE"), chave.Serie},
                    {QStringLiteral(":NUMNF"), chave.NumNF},
                    {QStringLiteral(":CHAVENFE"), chave.ChaveNFe},
                    {QStringLiteral(":UF"), chave.UF},
                    {QStringLiteral(":IE"), chave.IE},
                    {QStringLiteral(":CNPJ"), chave.CNPJ}});
}

TResultadoRateio TClaGravaNFe::Rateia(const TChaveNota& chave, TColunaRateio coluna, qint64 total) {
    QVector<int> ids, itens;
    QVector<qint64> valores, quantidades;
    {
        // Items come in item order, then ID, so each share lines up by position with `ids` and
        // `itens`.
        QSqlQuery* consulta = Prepara(QStringLiteral("SELECT ID, VLRPROD, QTD, NUMITEM FROM TBITNF WHERE ") +
                                      kChaveItem + QStringLiteral(" ORDER BY NUMITEM, ID"));
        if (!consulta)
            return TResultadoRateio::Falhou;
        QSqlQuery& q = *consulta;
        Vincula(q, ParamsChaveItem(chave));
        if (!q.exec()) {
            erro_ = ZepSql::FalhaDSQL(q.lastQuery(), q.lastError()).texto;
            return TResultadoRateio::Falhou;
        }
        while (q.next()) {
            ids << q.value(0).toInt();
            valores << LeCentavos(q.value(1));
            quantidades << LeCentavos(q.value(2));
            itens << q.value(3).toInt();
        }
        q.finish();
    }
    qint64 somaValores = 0, somaQuantidades = 0;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        somaValores += valores.at(i);
        somaQuantidades += quantidades.at(i);
    }
    // The values are the base when their sum is positive, otherwise the quantities; when neither
    // sum is positive there is nothing to divide by.
    if (somaValores <= 0 && somaQuantidades <= 0)
        return TResultadoRateio::SemBase;
    // When Partilha returns shares, they are indexed alongside `ids`; when it returns none, the
    // result is reported as SemBase.
    const std::optional<QList<qint64>> partilha = Partilha(total, somaValores > 0 ? valores : quantidades);
    if (!partilha)
        return TResultadoRateio::SemBase;
    const QList<qint64>& partes = *partilha;
    // TBITNF has no index on ID: the row is reached through the note's key (its number's index).
    const QString sql =
        QStringLiteral("UPDATE TBITNF SET %1 = :VALOR WHERE ").arg(QLatin1String(ColunaRateio(coluna))) + kChaveItem +
        QStringLiteral(" AND NUMITEM = :NUMITEM AND ID = :ID");
    // Each item is updated in turn; a failure stops the loop with the earlier items already
    // changed.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        QVariantMap p = ParamsChaveItem(chave);
        p.insert(QStringLiteral(":VALOR"), ParamCentavos(partes.at(i)));
        p.insert(QStringLiteral(":NUMITEM"), itens.at(i));
        p.insert(QStringLiteral(":ID"), ids.at(i));
        if (!Executa(sql, p))
            return TResultadoRateio::Falhou;
    }
    return TResultadoRateio::Gravado;
}

bool TClaGravaNFe::GravaCancelamento(const TNF& cancel) {
    QSqlQuery* consulta = Prepara(QStringLiteral("SELECT COUNT(*) FROM TBNFCANC WHERE CHAVE = :CHAVE"));
    if (!consulta)
        return false;
    QSqlQuery& q = *consulta;
    // The key is checked before inserting, so a repeated cancellation adds no second row.
    Vincula(q, {{QStringLiteral(":CHAVE"), cancel.Chave}});
    if (!q.exec() || !q.next()) {
        erro_ = ZepSql::FalhaDSQL(q.lastQuery(), q.lastError()).texto;
        return false;
    }
    const bool existe = q.value(0).toLongLong() > 0;
    q.finish();
    if (existe)
        return true; // a key already stored keeps its first date
    return Executa(QStringLiteral("INSERT INTO TBNFCANC (ID, CHAVE, DTCANCELA) VALUES (0, :CHAVE, :DTCANCELA)"),
                   {{QStringLiteral(":CHAVE"), cancel.Chave},
                    {QStringLiteral(":DTCANCELA"), QDate::fromString(cancel.DtRece, QStringLiteral("dd/MM/yyyy"))}});
}

bool TClaGravaNFe::CancelaNota(const QString& chave) {
    // The lookup compares CHAVENFE with the masked form of the key.
    const QString formatada = FormataChaveNFe(chave);
    TChaveNota nota;
    bool achou = false;
    {
        QSqlQuery* consulta = Prepara(QStringLiteral(
            "SELECT CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, IE, UF FROM TBNF WHERE CHAVENFE = :CHAVENFE ORDER BY ID"));
        if (!consulta)
            return false;
        QSqlQuery& q = *consulta;
        Vincula(q, {{QStringLiteral(":CHAVENFE"), formatada}});
        if (!q.exec()) {
            erro_ = ZepSql::FalhaDSQL(q.lastQuery(), q.lastError()).texto;
            return false;
        }
        // Only the first matching row (the lowest ID) supplies the item key.
        if (q.next()) {
            achou = true;
            // The columns in the order of the SELECT above.
            nota.CNPJ = ZepSql::Texto(q, 0);
            nota.NumNF = ZepSql::Texto(q, 1);
            nota.Modelo = ZepSql::Texto(q, 2);
            nota.Serie = ZepSql::Texto(q, 3);
            nota.DtEmissao = q.value(4).toDate();
            nota.IE = ZepSql::Texto(q, 5);
            nota.UF = ZepSql::Texto(q, 6);
        }
        q.finish();
    }
    if (!achou)
        return true; // the key stays stored for a later run
    // The header update marks every row with that key, while the items are flagged through the
    // first row's key only.
    return Executa(QStringLiteral("UPDATE TBNF SET SITUACAO = '2' WHERE CHAVENFE = :CHAVENFE"),
                   {{QStringLiteral(":CHAVENFE"), formatada}}) &&
           Executa(QStringLiteral("UPDATE TBITNF SET CANCELA = 'S' WHERE ") + kChaveItem, ParamsChaveItem(nota));
}

bool TClaGravaNFe::GravaInutilizados(const TInutiliza& faixa, const QString& ieInformante) {
    qint64 inicio = 0, fim = 0;
    // Both ends must parse and be in order, so a range from "10" to "5" is refused.
    if (!Inteiro(faixa.NroInicial, inicio) || !Inteiro(faixa.NroFinal, fim) || inicio > fim) {
        erro_ = QStringLiteral("numeração da faixa inválida (%1 a %2)").arg(faixa.NroInicial, faixa.NroFinal);
        return false;
    }
    // The size counts both ends: 1 to 1000 is 1000 numbers. The cap bounds how many placeholder
    // rows one range can create.
    if (fim - inicio + 1 > kMaximoInutilizados) {
        erro_ = QStringLiteral("faixa com mais de %1 números (%2 a %3)")
                    .arg(kMaximoInutilizados)
                    .arg(faixa.NroInicial, faixa.NroFinal);
        return false;
    }
    const QString uf = UFDoCodigoIBGE(faixa.Uf);
    if (uf.isEmpty()) {
        erro_ = QStringLiteral("código de UF desconhecido: %1").arg(faixa.Uf);
        return false;
    }
    // The range row keeps the numeric state code as received, while the placeholders below use the
    // letters from UFDoCodigoIBGE.
    const QVariantMap chave{{QStringLiteral(":UF"), faixa.Uf},          {QStringLiteral(":ANO"), faixa.Ano},
                            {QStringLiteral(":CNPJ"), faixa.CNPJ},      {QStringLiteral(":MODELO"), faixa.Modelo},
                            {QStringLiteral(":SERIE"), faixa.Serie},    {QStringLiteral(":NROINI"), faixa.NroInicial},
                            {QStringLiteral(":NROFIM"), faixa.NroFinal}};
    QVariantMap linha = chave;
    linha.insert(QStringLiteral(":DTRECEB"), faixa.DtRecebimento);
    linha.insert(QStringLiteral(":STATUS"), faixa.Status);
    linha.insert(QStringLiteral(":PROTOCOLO"), faixa.Protocolo);
    // Delete then insert makes a re-import of the same range replace its row instead of adding
    // another.
    if (!Executa(QStringLiteral("DELETE FROM TBNOTAINUTI WHERE UF = :UF AND ANO = :ANO AND CNPJ = :CNPJ AND MODELO = "
                                ":MODELO AND SERIE = :SERIE AND NROINI = :NROINI AND NROFIM = :NROFIM"),
                 chave) ||
        !Executa(QStringLiteral("INSERT INTO TBNOTAINUTI (UF, ANO, CNPJ, MODELO, SERIE, NROINI, NROFIM, DTRECEB, "
                                "STATUS, PROTOCOLO) VALUES (:UF, :ANO, :CNPJ, :MODELO, :SERIE, :NROINI, :NROFIM, "
                                ":DTRECEB, :STATUS, :PROTOCOLO)"),
                 linha))
        return false;
    // One TBNF placeholder is written per number, padded to nine digits, so 42 becomes
    // "000000042"; `ieInformante` supplies their IE.
    for (qint64 n = inicio; n <= fim; ++n)
        if (!GravaNotaInutilizada(uf, faixa.Ano, faixa.CNPJ, faixa.Modelo, faixa.Serie, faixa.Status,
                                  PadLeft(QString::number(n), 9, QLatin1Char('0')), faixa.DtRecebimento, ieInformante))
            return false;
    return true;
}

bool TClaGravaNFe::GravaNotaInutilizada(const QString& UF, const QString& ano, const QString& CNPJ,
                                        const QString& modelo, const QString& serie, const QString& status,
                                        const QString& numero, const QDate& dataNota, const QString& ieInformante) {
    Q_UNUSED(ano);
    Q_UNUSED(status);
    const QVariantMap chave{{QStringLiteral(":CNPJ"), CNPJ},
                            {QStringLiteral(":NUMNF"), numero},
                            {QStringLiteral(":MODELO"), modelo},
                            {QStringLiteral(":SERIE"), serie},
                            {QStringLiteral(":DTEMISSAO"), dataNota},
                            {QStringLiteral(":IE"), ieInformante},
                            {QStringLiteral(":UF"), UF}};
    // Each placeholder uses the receipt date as both its issue and departure dates, with CFOP
    // '5000', SITUACAO '4' and TIPO 'DEN'.
    QVariantMap linha = chave;
    linha.insert(QStringLiteral(":MESANOAPU"), MesAnoApuracao(dataNota));
    // Only a placeholder is replaced: a real note that happens to share the key stays.
    return Executa(QStringLiteral("DELETE FROM TBNF WHERE NUMNF = :NUMNF AND CNPJ || '' = :CNPJ AND MODELO || '' = "
                                  ":MODELO AND SERIE || '' = :SERIE AND DTEMISSAO = :DTEMISSAO AND IE || '' = :IE AND "
                                  "UF || '' = :UF AND TIPO = 'DEN'"),
                   chave) &&
           Executa(QStringLiteral("INSERT INTO TBNF (ID, CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, DTSAIENT, IE, UF, "
                                  "CFOP, SITUACAO, MESANOAPU, TIPOEMISSAO, TIPO) VALUES (0, :CNPJ, :NUMNF, :MODELO, "
                                  ":SERIE, :DTEMISSAO, :DTEMISSAO, :IE, :UF, '5000', '4', :MESANOAPU, 'P', 'DEN')"),
                   linha);
}
