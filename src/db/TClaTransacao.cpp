#include "db/TClaTransacao.h"

#include "db/ClaApiFdb.h"

TClaTransacao::TClaTransacao(const QSqlDatabase& db) : db_(db) {
    ativa_ = db_.transaction();
    if (!ativa_)
        erro_ = ClaApiFdb::TextoErroQt(db_.lastError());
}

TClaTransacao::~TClaTransacao() {
    Rollback();
}

bool TClaTransacao::Commit() {
    if (!ativa_)
        return false;
    if (!db_.commit()) {
        erro_ = ClaApiFdb::TextoErroQt(db_.lastError());
        Rollback();
        return false;
    }
    ativa_ = false;
    return true;
}

void TClaTransacao::Rollback() {
    if (!ativa_)
        return;
    ativa_ = false;
    if (!db_.rollback())
        erro_ = ClaApiFdb::TextoErroQt(db_.lastError());
}
