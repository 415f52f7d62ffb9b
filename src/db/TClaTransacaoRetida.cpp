#include "db/TClaTransacaoRetida.h"

#include "db/ClaApiFdb.h"

#include <QSqlError>

TClaTransacaoRetida::TClaTransacaoRetida(const QSqlDatabase& db) : db_(db) {
    Inicia();
}

TClaTransacaoRetida::~TClaTransacaoRetida() {
    Encerra();
}

bool TClaTransacaoRetida::Inicia() {
    if (!db_.transaction()) {
        erro_ = ClaApiFdb::TextoErroQt(db_.lastError());
        return false;
    }
    ativa_ = true;
    ++geracao_;
    // Prepared inside the transaction, so that they act on it.
    confirma_ = QSqlQuery(db_);
    desfaz_ = QSqlQuery(db_);
    if (!confirma_.prepare(QStringLiteral("COMMIT RETAIN")) || !desfaz_.prepare(QStringLiteral("ROLLBACK RETAIN"))) {
        erro_ = ClaApiFdb::TextoErroQt(confirma_.lastError().isValid() ? confirma_.lastError() : desfaz_.lastError());
        Encerra();
        return false;
    }
    return true;
}

void TClaTransacaoRetida::Encerra() {
    if (!ativa_)
        return;
    ativa_ = false;
    confirma_ = QSqlQuery();
    desfaz_ = QSqlQuery();
    // Only what no Commit() took is undone.
    if (!db_.rollback())
        erro_ = ClaApiFdb::TextoErroQt(db_.lastError());
}

bool TClaTransacaoRetida::Executa(QSqlQuery& q) {
    if (q.exec())
        return true;
    erro_ = ClaApiFdb::TextoErroQt(q.lastError());
    return false;
}

bool TClaTransacaoRetida::Commit() {
    if (!ativa_)
        return false;
    if (Executa(confirma_))
        return true;
    const QString erro = erro_;
    Rollback();
    erro_ = erro;
    return false;
}

void TClaTransacaoRetida::Rollback() {
    if (!ativa_ || Executa(desfaz_))
        return;
    // The unit's state is unknown: the whole transaction goes, and a new one begins.
    const QString erro = erro_;
    Encerra();
    Inicia();
    erro_ = erro;
}
