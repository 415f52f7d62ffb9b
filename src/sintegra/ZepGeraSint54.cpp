#include "sintegra/ZepGeraSint54.h"

#include "common/ZepUtil.h"
#include "db/ZepSql.h"
#include "sintegra/ZepOrdemSintegra.h"
#include "sintegra/ZepSintegraFormato.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

QString zeros(int n) {
    return QString(n, QLatin1Char('0'));
}

QString brancos(int n) {
    return QString(n, QLatin1Char(' '));
}

// Type, CNPJ, model, series and number: positions 1-27 of every 54 record.
QString inicio54(const TNotaSintegra& n) {
    return QStringLiteral("54") + MontaCGC(n.cnpj) + n.modelo.trimmed() + CampoX(n.serie, 3) + ExtractNumNF(n.numnf);
}

QString campoValor12(qint64 centavos) {
    return CampoV(centavos, 12);
}

// Text without the blanks the engine keeps at its end.
QString semBrancosFinais(QString s) {
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

} // namespace

bool Entra54(const TNotaSintegra& n) {
    return n.situacao.trimmed() == QLatin1String("1") && n.modelo.trimmed() != QLatin1String("65");
}

bool IsCfopRemessa54(const QString& cfop) {
    const QString c = cfop.trimmed();
    return c == QLatin1String("5206") || c == QLatin1String("6206");
}

QString MontaRegistro54Item(const TNotaSintegra& n, const TItemSintegra& it) {
    // A million of these in a busy month: built in place, field by field.
    QString r;
    r.reserve(kTamanhoRegistro);
    r.append(QLatin1String("54"));
    AcrescentaN(r, n.cnpj, 14);
    r.append(n.modelo.trimmed());
    AcrescentaX(r, n.serie, 3);
    r.append(ExtractNumNF(n.numnf));
    r.append(it.cfop.trimmed().left(4));
    AcrescentaN(r, it.cst, 3);
    AcrescentaN(r, QString::number(it.numItem), 3);
    AcrescentaX(r, it.produto, 14);
    AcrescentaV(r, it.qtd * 10, 11); // hundredths as stored, written with three places
    AcrescentaV(r, it.vlrProd, 12);
    AcrescentaV(r, it.vlrDesc, 12);
    AcrescentaV(r, it.vlrBC, 12);
    AcrescentaV(r, it.vlrBCST, 12);
    AcrescentaV(r, it.vlrIPI, 12);
    r.append(CampoAliquota(it.aliqICMS));
    return r;
}

QStringList MontaRegistros54Acessorios(const TNotaSintegra& n, const TResumoItens& r) {
    if (IsCfopRemessa54(n.cfop))
        return {};
    const struct {
        const char* numero;
        qint64 valor;
    } acessorios[] = {{"991", n.vlrFrete},  {"992", n.vlrSeguro}, {"993", n.vlrPisCof},
                      {"997", n.vlrComple}, {"998", n.vlrServic}, {"999", n.vlrOutDesp}};
    QStringList registros;
    QString aliquota;
    for (const auto& a : acessorios) {
        if (a.valor <= 0)
            continue;
        // Some amount is above 0: the note's rate is the highest rate of its items.
        if (aliquota.isEmpty()) {
            const QList<qint64> aliquotas = r.Aliquotas();
            aliquota = CampoAliquota(aliquotas.isEmpty() ? 0 : aliquotas.last());
        }
        registros << inicio54(n) + n.cfop.trimmed().left(4) + brancos(3) + QLatin1String(a.numero) + brancos(14) +
                         zeros(23) + campoValor12(a.valor) + zeros(36) + aliquota;
    }
    return registros;
}

QString MontaRegistro75(const TClaPeriodoSintegra& periodo, const TProdutoSintegra& p) {
    return QStringLiteral("75") + CampoData(periodo.PrimeiroDia()) + CampoData(periodo.UltimoDia()) +
           CampoX(p.produto, 14) + CampoN(p.ncm, 8) + CampoX(p.descricao, 53) + CampoX(p.unidade, 6) + zeros(27);
}

bool TClaGeraSint54::Gera(TContextoSintegra& ctx) {
    TClaNotasMes* notas = TClaNotasMes::Do(ctx);
    if (!notas)
        return false;
    return notas->Descarrega54(ctx);
}

bool TClaGeraSint75::Gera(TContextoSintegra& ctx) {
    const QStringList& codigos = ctx.produtos.Codigos();
    if (codigos.isEmpty())
        return true;
    // The engine compares codes exactly, apart from blanks at the end.
    QHash<QString, qsizetype> posicao;
    posicao.reserve(codigos.size());
    for (qsizetype i = 0; i < codigos.size(); ++i)
        posicao.insert(semBrancosFinais(codigos.at(i)), i);

    // One pass over the products instead of one query per code.
    QList<TProdutoSintegra> produtos(codigos.size());
    QList<bool> achou(codigos.size(), false);
    const QString sql = QStringLiteral("SELECT PRODUTO, DESCRICAO, UNIDADE, NCM FROM TBPR");
    QSqlQuery q;
    if (!Consulta(ctx, q, sql))
        return false;
    while (q.next()) {
        const auto it = posicao.constFind(semBrancosFinais(q.value(0).toString()));
        if (it == posicao.cend() || achou.at(*it))
            continue;
        achou[*it] = true;
        produtos[*it] = TProdutoSintegra{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                         q.value(3).toString()};
    }

    // A code without its product would leave the file without the description the authority
    // requires for it; the user registers the product and generates again.
    QStringList faltando;
    for (qsizetype i = 0; i < codigos.size(); ++i)
        if (!achou.at(i))
            faltando << codigos.at(i).trimmed();
    if (!faltando.isEmpty()) {
        const qsizetype total = faltando.size();
        if (total > 20) {
            faltando = faltando.mid(0, 20);
            faltando << QStringLiteral("e mais %1").arg(total - 20);
        }
        return ctx.Falha(QStringLiteral("Produto sem cadastro na tabela de produtos: ") +
                         faltando.join(QStringLiteral(", ")) +
                         QStringLiteral(".\rCadastre o produto. O arquivo não foi gerado."));
    }

    // The set keeps the locale's order; the file goes by the bytes of the code field.
    QList<std::pair<QByteArray, QString>> registros;
    registros.reserve(produtos.size());
    for (const TProdutoSintegra& p : std::as_const(produtos)) {
        const QString r = MontaRegistro75(ctx.periodo, p);
        registros.append({ChaveOrdemRegistro(r), r});
    }
    std::stable_sort(registros.begin(), registros.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& r : std::as_const(registros))
        ctx.registros << r.second;
    return true;
}
