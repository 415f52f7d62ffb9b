#pragma once
// The one statement runner and the query helpers every module uses on a connection it is given:
// binding named parameters, reading trimmed text, and the runner's failure ("Erro DSQL: ..."),
// which goes back to the caller as a TResultado; nothing here shows a dialog.

#include "common/ZepAviso.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace ZepSql {

// Binds every ":NOME" -> value (the colon may be left out of the key) on a prepared query.
void Vincula(QSqlQuery& query, const QVariantMap& params);

// The statement runner: makes `query` a forward-only query on `conexao`, prepares, binds and runs
// `sql` (a statement without parameters runs unprepared, as procedure texts need). A failure
// carries FalhaDSQL's error (the statement and the engine's text).
TResultado Executa(const QSqlDatabase& conexao, QSqlQuery& query, const QString& sql, const QVariantMap& params = {});
TResultado Executa(const QSqlDatabase& conexao, const QString& sql, const QVariantMap& params = {});

// The failure of a statement, as the runner reports it: an error with MensagemErroDSQL.
TAviso FalhaDSQL(const QString& sql, const QSqlError& erro);

// The columns of a statement that ran, by name, read once. Rows are read by position: the driver
// builds a statement's column list anew each time it is asked for it (which reading a column by
// name does), with a catalogue query (a transaction) for every NUMERIC column.
// The query must outlive it; the readers below read its current row.
class TColunas {
public:
    explicit TColunas(const QSqlQuery& query);
    // The position of the column (names as the engine gives them, upper case); -1 when absent.
    int operator[](const char* nome) const;
    int operator[](const QString& nome) const;

    QVariant Valor(const char* nome) const;
    QString Texto(const char* nome) const;   // as ZepSql::Texto
    qint64 Centavos(const char* nome) const; // as LeCentavos

private:
    const QSqlQuery& query_;
    QHash<QString, int> posicoes_;
};

// A text column of the current row without trailing blanks (CHAR padding); null reads as "".
QString Texto(const QSqlQuery& query, int coluna);

// A text value bound as SQL NULL.
QVariant TextoNulo();

// "Erro DSQL: \r" + the statement as the runner holds it (ending with a line break) + "\r" + the
// engine's text.
QString MensagemErroDSQL(const QString& sql, const QString& erroMotor);

} // namespace ZepSql
