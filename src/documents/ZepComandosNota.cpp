#include "documents/ZepComandosNota.h"

#include "db/TClaTransacao.h"
#include "db/ZepSql.h"

#include <QList>
#include <QSqlQuery>
#include <QVariant>

namespace ComandosNota {

TResultado Inicia(const TClaTransacao& transacao) {
    if (!transacao.Ativa())
        return TResultado::Erro(transacao.Erro());
    return {};
}

TResultado Confirma(TClaTransacao& transacao) {
    if (transacao.Commit())
        return {};
    return TResultado::Erro(transacao.Erro());
}

TResultado Renumera(const QSqlDatabase& db, const QString& tabela, const QString& filtro, const QVariantMap& params,
                    const QString& ordem) {
    QSqlQuery q;
    if (TResultado r = ZepSql::Executa(
            db, q, QStringLiteral("SELECT ID FROM ") + tabela + filtro + QStringLiteral(" ORDER BY ") + ordem, params);
        !r)
        return r;
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    q.finish();
    const QString sql = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET NUMITEM = :NUMITEM WHERE ID = :ID");
    for (qsizetype k = 0; k < ids.size(); ++k)
        if (TResultado r = ZepSql::Executa(
                db, q, sql, {{QStringLiteral(":NUMITEM"), int(k + 1)}, {QStringLiteral(":ID"), ids.at(k)}});
            !r)
            return r;
    return {};
}

} // namespace ComandosNota
