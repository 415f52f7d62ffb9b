#pragma once
// A chain of transactions on one connection for a long run of small units of work (the NF-e
// import: one document after another). Each Commit() ends the unit with COMMIT RETAIN and each
// Rollback() with ROLLBACK RETAIN: the unit is committed (or undone) as by a plain commit, and
// the engine goes on with a new transaction under the same handle. The driver ties a prepared
// statement to the transaction it was prepared in, so statements prepared once keep working for
// every later unit instead of being prepared again for each one.
//
//     TClaTransacaoRetida cadeia(DMZep().IBCConnection());
//     if (!cadeia.Ativa()) ...                // could not begin: Erro() tells why
//     for (...) { ... statements ...; ok ? cadeia.Commit() : cadeia.Rollback(); }
//
// The destructor undoes what no Commit() took and ends the chain. While the chain is active
// every query on the connection belongs to it; the connection must not be in a transaction when
// the chain begins.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

class TClaTransacaoRetida {
public:
    explicit TClaTransacaoRetida(const QSqlDatabase& db);
    ~TClaTransacaoRetida();
    TClaTransacaoRetida(const TClaTransacaoRetida&) = delete;
    TClaTransacaoRetida& operator=(const TClaTransacaoRetida&) = delete;

    bool Ativa() const { return ativa_; }
    // Commits the work since the last Commit() or Rollback(). On failure that work is undone.
    bool Commit();
    // Undoes the work since the last Commit() or Rollback(). Should the engine refuse, the chain
    // is rolled back and begun again: statements prepared before then must be prepared again,
    // which Geracao() tells by changing.
    void Rollback();
    int Geracao() const { return geracao_; }
    QString Erro() const { return erro_; } // engine text of the last failure

private:
    bool Inicia();
    bool Executa(QSqlQuery& q);
    void Encerra();

    QSqlDatabase db_;
    QSqlQuery confirma_, desfaz_;
    bool ativa_ = false;
    int geracao_ = 0;
    QString erro_;
};
