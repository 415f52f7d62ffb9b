#include "db/ZepSql.h"

#include "db/ClaApiFdb.h"
#include "db/ZepDinheiro.h"

#include <QMetaType>
#include <QSqlRecord>

namespace ZepSql {

void Vincula(QSqlQuery& query, const QVariantMap& params) {
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        query.bindValue(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key(), it.value());
}

TResultado Executa(const QSqlDatabase& conexao, QSqlQuery& query, const QString& sql, const QVariantMap& params) {
    query = QSqlQuery(conexao);
    query.setForwardOnly(true);
    bool ok;
    if (params.isEmpty()) {
        // Unprepared, so that the ":NAME" variables of a procedure's text reach the engine as written.
        ok = query.exec(sql);
    } else {
        ok = query.prepare(sql);
        if (ok) {
            Vincula(query, params);
            ok = query.exec();
        }
    }
    if (!ok)
        return FalhaDSQL(sql, query.lastError());
    return {};
}

TResultado Executa(const QSqlDatabase& conexao, const QString& sql, const QVariantMap& params) {
    QSqlQuery query;
    return Executa(conexao, query, sql, params);
}

TAviso FalhaDSQL(const QString& sql, const QSqlError& erro) {
    return Mensagem(DialogKind::Error, MensagemErroDSQL(sql, ClaApiFdb::TextoErroQt(erro)));
}

TColunas::TColunas(const QSqlQuery& query) : query_(query) {
    const QSqlRecord registro = query.record();
    for (int i = 0; i < registro.count(); ++i)
        posicoes_.insert(registro.fieldName(i).toUpper(), i);
}

int TColunas::operator[](const char* nome) const {
    return posicoes_.value(QLatin1String(nome), -1);
}

int TColunas::operator[](const QString& nome) const {
    return posicoes_.value(nome, -1);
}

QVariant TColunas::Valor(const char* nome) const {
    return query_.value((*this)[nome]);
}

QString TColunas::Texto(const char* nome) const {
    return ZepSql::Texto(query_, (*this)[nome]);
}

qint64 TColunas::Centavos(const char* nome) const {
    return LeCentavos(Valor(nome));
}

QString Texto(const QSqlQuery& query, int coluna) {
    QString texto = query.value(coluna).toString();
    int fim = static_cast<int>(texto.size());
    while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    texto.truncate(fim);
    return texto;
}

QVariant TextoNulo() {
    return QVariant(QMetaType(QMetaType::QString));
}

QString MensagemErroDSQL(const QString& sql, const QString& erroMotor) {
    // The runner holds the statement as lines of text, so what it shows ends with a line break.
    QString held = sql;
    if (!held.endsWith(QLatin1Char('\n')))
        held += QLatin1Char('\n');
    return QStringLiteral("Erro DSQL: \r") + held + QStringLiteral("\r") + erroMotor;
}

} // namespace ZepSql
