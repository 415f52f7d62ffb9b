#include "documents/ZepComandosNota.h"

#include "common/ZepDialogs.h"
#include "db/TClaTransacao.h"
#include "db/ZepSql.h"

#include <QList>
#include <QSqlError>
#include <QVariant>

namespace ComandosNota {

bool Executa(const QSqlDatabase& db, QSqlQuery& q, const QString& sql, const QVariantMap& params) {
    q = QSqlQuery(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        ZepSql::MostraErroDSQL(sql, q.lastError());
        return false;
    }
    ZepSql::Vincula(q, params);
    if (!q.exec()) {
        ZepSql::MostraErroDSQL(sql, q.lastError());
        return false;
    }
    return true;
}

bool Inicia(const TClaTransacao& transacao) {
    if (!transacao.Ativa())
        ShowMessageKind(DialogKind::Error, transacao.Erro());
    return transacao.Ativa();
}

bool Confirma(TClaTransacao& transacao) {
    if (transacao.Commit())
        return true;
    ShowMessageKind(DialogKind::Error, transacao.Erro());
    return false;
}

bool Renumera(const QSqlDatabase& db, const QString& tabela, const QString& filtro, const QVariantMap& params,
              const QString& ordem) {
    QSqlQuery q;
    if (!Executa(db, q, QStringLiteral("SELECT ID FROM ") + tabela + filtro + QStringLiteral(" ORDER BY ") + ordem,
                 params))
        return false;
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    q.finish();
    const QString sql = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET NUMITEM = :NUMITEM WHERE ID = :ID");
    for (qsizetype k = 0; k < ids.size(); ++k)
        if (!Executa(db, q, sql, {{QStringLiteral(":NUMITEM"), int(k + 1)}, {QStringLiteral(":ID"), ids.at(k)}}))
            return false;
    return true;
}

} // namespace ComandosNota
