#pragma once
// Runs a group of statements as one transaction on a connection: begun by the constructor,
// rolled back by the destructor unless Commit() succeeded. While it is active every query on
// that connection belongs to it (QIBASE uses the connection's open transaction).
//
//     TClaTransacao transacao(DMZep().IBCConnection());
//     if (!transacao.Ativa()) ...             // could not begin: Erro() tells why
//     ... statements; return on failure (the destructor rolls back) ...
//     if (!transacao.Commit()) ...

#include <QSqlDatabase>
#include <QString>

class TClaTransacao {
public:
    explicit TClaTransacao(const QSqlDatabase& db);
    ~TClaTransacao();
    TClaTransacao(const TClaTransacao&) = delete;
    TClaTransacao& operator=(const TClaTransacao&) = delete;

    bool Ativa() const { return ativa_; }
    bool Commit();
    void Rollback();
    QString Erro() const { return erro_; } // engine text of the last failure

private:
    QSqlDatabase db_;
    bool ativa_ = false;
    QString erro_;
};
