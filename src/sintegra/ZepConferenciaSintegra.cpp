/*
 * Checks the totals written in the 90 lines against the records that are actually present, and
 * asks the database whether a month has consumer sales. ConfereRegistros90 counts a finished list
 * and passes the counts to ConfereTotais90. An empty answer means the totals agree; any other text
 * is the message for the user.
 */
#include "sintegra/ZepConferenciaSintegra.h"

#include "db/ZepSql.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

QString tipoContado(const QString& registro) {
    return registro.left(2);
}

} // namespace

QString ConfereRegistros90(const QStringList& registros) {
    QMap<QString, qint64> contados;
    QStringList linhas90;
    for (const QString& r : registros) {
        // Counting goes by the first two characters, so a 61R line falls under 61; 10 and 11 are
        // neither counted nor read.
        const QString tipo = tipoContado(r);
        if (tipo == QLatin1String("10") || tipo == QLatin1String("11"))
            continue;
        if (tipo == QLatin1String("90"))
            linhas90 << r;
        else
            ++contados[tipo];
    }
    // The 99 total must equal the size of the whole list, with the 10, 11 and 90 lines included.
    return ConfereTotais90(linhas90, contados, registros.size());
}

QString ConfereTotais90(const QStringList& linhas90, const QMap<QString, qint64>& contados, qint64 totalArquivo) {
    QMap<QString, qint64> informados;
    qint64 total = -1;
    for (const QString& r : linhas90) {
        // Pairs of type and N(8) from position 31 up to the first blank pair.
        for (qsizetype p = 30; p + 10 <= 125; p += 10) {
            const QString par = r.mid(p, 10);
            if (par.trimmed().isEmpty())
                break;
            bool ok = false;
            // For example, "5000000012" gives type 50 and a count of 12. A type repeated over
            // several 90 lines adds up, while a later 99 replaces an earlier one.
            const qint64 qtd = par.mid(2).toLongLong(&ok);
            if (!ok)
                return QStringLiteral("O registro 90 tem um total ilegível: ") + par +
                       QStringLiteral("\rO arquivo não foi gravado.");
            if (par.left(2) == QLatin1String("99"))
                total = qtd;
            else
                informados[par.left(2)] += qtd;
        }
    }
    const auto diverge = [](const QString& tipo, qint64 informado, qint64 contado) {
        return QStringLiteral("Os totais do registro 90 não conferem com o arquivo: tipo %1 informado %2, "
                              "registros no arquivo %3.\rO arquivo não foi gravado.")
            .arg(tipo)
            .arg(informado)
            .arg(contado);
    };
    // Types that were counted but not informed are checked too, as informed 0. The key order of
    // QMap decides which mismatch is reported first.
    QMap<QString, qint64> todos = contados;
    for (auto it = informados.cbegin(); it != informados.cend(); ++it)
        todos.insert(it.key(), 0);
    for (auto it = todos.cbegin(); it != todos.cend(); ++it) {
        const qint64 informado = informados.value(it.key());
        const qint64 contado = contados.value(it.key());
        if (informado != contado)
            return diverge(it.key(), informado, contado);
    }
    // Without a 99 pair, total stays at -1, which no file size equals.
    if (total != totalArquivo)
        return diverge(QStringLiteral("99"), total, totalArquivo);
    return QString();
}

bool ExisteVendaConsumidor(const QSqlDatabase& conexao, const TClaPeriodoSintegra& periodo, TResultado* erro) {
    const QString sql = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM TBNF61 WHERE MESANOAPU = :MES1) + (SELECT COUNT(*) FROM TBITNF61 WHERE "
        "MESANOAPU = :MES2) + (SELECT COUNT(*) FROM TBNF WHERE MESANOAPU = :MES3 AND MODELO = '65') FROM RDB$DATABASE");
    QSqlQuery q;
    // Each subquery has its own placeholder, and all of them are bound to the same month.
    // RDB$DATABASE yields one row, which carries the sum.
    TResultado r = ZepSql::Executa(conexao, q, sql,
                                   {{QStringLiteral(":MES1"), periodo.MesAno()},
                                    {QStringLiteral(":MES2"), periodo.MesAno()},
                                    {QStringLiteral(":MES3"), periodo.MesAno()}});
    if (!r) {
        if (erro)
            *erro = r;
        return false;
    }
    return q.next() && q.value(0).toLongLong() > 0;
}
