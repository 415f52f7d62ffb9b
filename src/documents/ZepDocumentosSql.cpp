#include "documents/ZepDocumentosSql.h"

#include "common/ZepDialogs.h"
#include "db/ClaApiFdb.h"

#include <QMetaType>
#include <QSqlError>

namespace ZepDocumentosSql {

bool Abre(QSqlQuery& query, const QString& sql, const QVariantMap& params) {
    query.setForwardOnly(true);
    bool ok = query.prepare(sql);
    if (ok) {
        for (auto it = params.constBegin(); it != params.constEnd(); ++it)
            query.bindValue(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key(), it.value());
        ok = query.exec();
    }
    if (!ok)
        ShowMessageKind(1, ClaApiFdb::TextoErroQt(query.lastError()));
    return ok;
}

QString Texto(const QSqlQuery& query, const QString& campo) {
    QString texto = query.value(campo).toString();
    int fim = static_cast<int>(texto.size());
    while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    texto.truncate(fim);
    return texto;
}

QVariant TextoNulo() {
    return QVariant(QMetaType(QMetaType::QString));
}

} // namespace ZepDocumentosSql
