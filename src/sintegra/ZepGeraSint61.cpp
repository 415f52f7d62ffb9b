#include "sintegra/ZepGeraSint61.h"

#include "db/ZepDinheiro.h"
#include "db/ZepSql.h"
#include "sintegra/TClaNotasMes.h"
#include "sintegra/ZepSintegraFormato.h"

#include <QHash>
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <map>

namespace {

// A day's notes of one model, series and subseries share the first and last numbers, and a
// note without items borrows the rate of an item of that day.
struct TDia61 {
    QString numInicial, numFinal;
    bool temItem = false;
    qint64 idItem = 0; // the lowest item id: the day's rate comes from the item typed first
    qint64 aliqItem = 0;
};

// The rate of a day without any item.
constexpr qint64 kAliquotaSemItens = 1800;

// Both passes below only look at the days of the month's notes; the key carries the date, so the
// range is only a bound on what the engine reads.
const QString kFaixaDias = QStringLiteral(" BETWEEN (SELECT MIN(M.DTEMISSAO) FROM TBNF61 M WHERE M.MESANOAPU = :MES1)"
                                          " AND (SELECT MAX(M.DTEMISSAO) FROM TBNF61 M WHERE M.MESANOAPU = :MES2)");

// MIN and MAX compare the text of the number with the engine's own order, as an ORDER BY would.
const QString kSqlDias =
    QStringLiteral("SELECT N.MODELO, N.SERIE, N.SUBSERIE, N.DTEMISSAO, MIN(N.NUMNF), MAX(N.NUMNF) FROM TBNF61 N "
                   "WHERE N.DTEMISSAO") +
    kFaixaDias + QStringLiteral(" GROUP BY N.MODELO, N.SERIE, N.SUBSERIE, N.DTEMISSAO");

const QString kSqlAliqDias =
    QStringLiteral("SELECT IT.MODELO, IT.SERIE, IT.SUBSERIE, IT.DTEMISSAO, IT.ID, IT.ALIQICMS FROM TBITNF61 IT "
                   "WHERE IT.DTEMISSAO") +
    kFaixaDias;

// The ICMS base of a consumer-note item. Items typed before the item screen had a base box were
// stored with base 0 whatever their rate: a taxed one of those counts its value less its discount
// (the base the note's header is checked against), so no record shows ICMS over a base of 0.
const QString kBaseItem61 = QStringLiteral("CASE WHEN IT.VLRBC = 0 AND IT.ALIQICMS > 0 THEN IT.VLRPROD - "
                                           "COALESCE(IT.VLRDESC, 0) ELSE IT.VLRBC END");

// Each note of the month (its header rows summed over the key and UF) followed by its items,
// notes by date (the order of register 61), then number and the rest of the key; headers (kind 0)
// before items (kind 1).
// Rows stored without a series or subseries (NULL) still find their items.
const QString kSqlNotas =
    QStringLiteral(
        "SELECT 0 AS TIPO, N.MODELO, N.SERIE, N.SUBSERIE, N.NUMNF, N.DTEMISSAO, N.UF, SUM(N.VLRTOTAL) AS V1, "
        "SUM(N.VLRBC) AS V2, SUM(N.VLRICMS) AS V3, SUM(N.VLRISENTO) AS V4, SUM(N.VLROUTRAS) AS V5 "
        "FROM TBNF61 N WHERE N.MESANOAPU = :MES1 "
        "GROUP BY N.MODELO, N.SERIE, N.SUBSERIE, N.DTEMISSAO, N.UF, N.NUMNF "
        "UNION ALL "
        "SELECT 1, IT.MODELO, IT.SERIE, IT.SUBSERIE, IT.NUMNF, IT.DTEMISSAO, '', IT.VLRPROD, ") +
    kBaseItem61 +
    QStringLiteral(
        ", IT.ALIQICMS, "
        "IT.VLRISENTA, IT.VLROUTRAS FROM TBITNF61 IT "
        "JOIN (SELECT DISTINCT K.MODELO, K.SERIE, K.SUBSERIE, K.NUMNF, K.DTEMISSAO FROM TBNF61 K "
        "WHERE K.MESANOAPU = :MES2) K ON IT.NUMNF = K.NUMNF AND IT.DTEMISSAO = K.DTEMISSAO AND IT.MODELO = K.MODELO "
        "AND IT.SERIE IS NOT DISTINCT FROM K.SERIE AND IT.SUBSERIE IS NOT DISTINCT FROM K.SUBSERIE "
        "ORDER BY 6, 5, 2, 3, 4, 1, 7");

// The items of the month's consumer notes (by their own period) and of the month's NFC-e (by
// their note's period), NFC-e items of CFOP 5206/6206 left out, summed per product and rate.
const QString kSqlProdutos =
    QStringLiteral("SELECT U.PRODUTO, SUM(U.QTD), SUM(U.VLRPROD), SUM(U.VLRBC), U.ALIQICMS FROM ("
                   "SELECT IT.PRODUTO, IT.QTD, IT.VLRPROD, ") +
    kBaseItem61 +
    QStringLiteral(
        " AS VLRBC, IT.ALIQICMS FROM TBITNF61 IT WHERE IT.MESANOAPU = :MES1 "
        "UNION ALL "
        "SELECT INF.PRODUTO, INF.QTD, INF.VLRPROD, INF.VLRBC, INF.ALIQICMS FROM TBITNF INF "
        "JOIN TBNF N ON INF.CNPJ = N.CNPJ AND INF.IE = N.IE AND INF.NUMNF = N.NUMNF AND INF.MODELO = N.MODELO "
        "AND INF.SERIE = N.SERIE AND INF.DTEMISSAO = N.DTEMISSAO "
        "WHERE N.MODELO = '65' AND N.MESANOAPU = :MES2 AND INF.CFOP <> '5206' AND INF.CFOP <> '6206') U "
        "GROUP BY U.PRODUTO, U.ALIQICMS ORDER BY U.PRODUTO, U.ALIQICMS");

QString texto(const QSqlQuery& q, int coluna) {
    QString s = q.value(coluna).toString();
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

QString chaveDia(const QString& modelo, const QString& serie, const QString& subserie, const QDate& data) {
    return modelo + QChar(0x1f) + serie + QChar(0x1f) + subserie + QChar(0x1f) + QString::number(data.toJulianDay());
}

bool executa(TContextoSintegra& ctx, QSqlQuery& q, const QString& sql) {
    return Consulta(ctx, q, sql,
                    {{QStringLiteral(":MES1"), ctx.periodo.MesAno()}, {QStringLiteral(":MES2"), ctx.periodo.MesAno()}});
}

bool leDias(TContextoSintegra& ctx, QHash<QString, TDia61>& dias) {
    QSqlQuery q;
    if (!executa(ctx, q, kSqlDias))
        return false;
    while (q.next()) {
        TDia61& d = dias[chaveDia(texto(q, 0), texto(q, 1), texto(q, 2), q.value(3).toDate())];
        d.numInicial = texto(q, 4);
        d.numFinal = texto(q, 5);
    }
    QSqlQuery qa;
    if (!executa(ctx, qa, kSqlAliqDias))
        return false;
    while (qa.next()) {
        const auto it = dias.find(chaveDia(texto(qa, 0), texto(qa, 1), texto(qa, 2), qa.value(3).toDate()));
        if (it == dias.end())
            continue;
        const qint64 id = qa.value(4).toLongLong();
        if (!it->temItem || id < it->idItem) {
            it->temItem = true;
            it->idItem = id;
            it->aliqItem = LeCentavos(qa.value(5));
        }
    }
    return true;
}

// Half away from zero, of a value in ten-thousandths of a cent.
qint64 arredondaCentavos(qint64 decimilesimos) {
    return decimilesimos >= 0 ? (decimilesimos + 5000) / 10000 : -((-decimilesimos + 5000) / 10000);
}

struct TSomaAliq61 {
    qint64 prod = 0, bc = 0, icmsDecimilesimos = 0, isenta = 0, outras = 0;
};

} // namespace

QString MontaRegistro61(const TNota61& n, const QString& numInicial, const QString& numFinal, const TValores61& v) {
    QString r;
    r.reserve(kTamanhoRegistro);
    r.append(QLatin1String("61"));
    r.append(QString(28, QLatin1Char(' ')));
    r.append(CampoData(n.dtEmissao));
    r.append(n.modelo.trimmed());
    r.append(CampoX(n.serie, 3));
    r.append(CampoX(n.subserie, 2));
    r.append(ExtractNumNF(numInicial));
    r.append(ExtractNumNF(numFinal));
    AcrescentaV(r, v.total, 13);
    AcrescentaV(r, v.bc, 13);
    AcrescentaV(r, v.icms, 12);
    AcrescentaV(r, v.isento, 13);
    AcrescentaV(r, v.outras, 13);
    AcrescentaV(r, v.aliq, 4);
    r.append(QLatin1Char(' '));
    return r;
}

QString MontaRegistro61R(const QString& mesAno, const QString& produto, qint64 qtd, qint64 vlrProd, qint64 vlrBC,
                         qint64 aliq) {
    QString r;
    r.reserve(kTamanhoRegistro);
    r.append(QLatin1String("61R"));
    r.append(mesAno);
    AcrescentaX(r, produto, 14);
    AcrescentaV(r, qtd * 10, 13); // hundredths as stored, written with three places
    AcrescentaV(r, vlrProd, 16);
    AcrescentaV(r, vlrBC, 16);
    AcrescentaV(r, aliq, 4);
    r.append(QString(54, QLatin1Char(' ')));
    return r;
}

bool TClaGeraSint61::Gera(TContextoSintegra& ctx) {
    QHash<QString, TDia61> dias;
    if (!leDias(ctx, dias))
        return false;

    QSqlQuery q;
    if (!executa(ctx, q, kSqlNotas))
        return false;

    struct Cabecalho {
        TValores61 valores;
    };
    TNota61 nota;
    bool temNota = false;
    QList<Cabecalho> cabecalhos; // one per UF the key was stored with (normally one)
    std::map<qint64, TSomaAliq61> porAliq;

    auto fechaNota = [&] {
        if (!temNota)
            return;
        const TDia61 dia = dias.value(chaveDia(nota.modelo, nota.serie, nota.subserie, nota.dtEmissao));
        // An empty day entry cannot happen for a note read in the same run; its own number then stands in.
        const QString ini = dia.numInicial.isEmpty() ? nota.numnf : dia.numInicial;
        const QString fim = dia.numFinal.isEmpty() ? nota.numnf : dia.numFinal;
        for (const Cabecalho& c : std::as_const(cabecalhos)) {
            if (porAliq.size() < 2) {
                TValores61 v = c.valores;
                // A header stored with ICMS but no base takes its items' base.
                if (v.bc == 0 && v.icms > 0 && porAliq.size() == 1)
                    v.bc = porAliq.begin()->second.bc;
                if (porAliq.size() == 1)
                    v.aliq = porAliq.begin()->first;
                else
                    v.aliq = dia.temItem ? dia.aliqItem : kAliquotaSemItens;
                ctx.registros << MontaRegistro61(nota, ini, fim, v);
                continue;
            }
            for (const auto& [aliq, s] : porAliq) {
                TValores61 v;
                v.total = s.prod;
                v.bc = s.bc;
                v.icms = arredondaCentavos(s.icmsDecimilesimos);
                v.isento = s.isenta;
                v.outras = s.outras;
                v.aliq = aliq;
                ctx.registros << MontaRegistro61(nota, ini, fim, v);
            }
        }
        cabecalhos.clear();
        porAliq.clear();
        temNota = false;
    };

    while (q.next()) {
        const int tipo = q.value(0).toInt();
        TNota61 chave{texto(q, 1), texto(q, 2), texto(q, 3), texto(q, 4), q.value(5).toDate()};
        const bool mesma = temNota && chave.numnf == nota.numnf && chave.dtEmissao == nota.dtEmissao &&
                           chave.modelo == nota.modelo && chave.serie == nota.serie && chave.subserie == nota.subserie;
        if (!mesma) {
            fechaNota();
            nota = std::move(chave);
            temNota = true;
        }
        if (tipo == 0) {
            Cabecalho c;
            c.valores.total = LeCentavos(q.value(7));
            c.valores.bc = LeCentavos(q.value(8));
            c.valores.icms = LeCentavos(q.value(9));
            c.valores.isento = LeCentavos(q.value(10));
            c.valores.outras = LeCentavos(q.value(11));
            cabecalhos << c;
        } else {
            const qint64 prod = LeCentavos(q.value(7));
            const qint64 aliq = LeCentavos(q.value(9));
            TSomaAliq61& s = porAliq[aliq];
            s.prod += prod;
            s.bc += LeCentavos(q.value(8));
            s.icmsDecimilesimos += prod * aliq;
            s.isenta += LeCentavos(q.value(10));
            s.outras += LeCentavos(q.value(11));
        }
    }
    fechaNota();
    return true;
}

bool TClaGeraSint61R::Gera(TContextoSintegra& ctx) {
    QSqlQuery q;
    if (!executa(ctx, q, kSqlProdutos))
        return false;
    const QString mesAno = ctx.periodo.MesAno();
    while (q.next()) {
        const QString produto = texto(q, 0);
        ctx.registros << MontaRegistro61R(mesAno, produto, LeCentavos(q.value(1)), LeCentavos(q.value(2)),
                                          LeCentavos(q.value(3)), LeCentavos(q.value(4)));
        ctx.produtos.Adiciona(produto);
    }
    return true;
}
