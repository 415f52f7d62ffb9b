#pragma once
// The data module: the one shared connection to the current informant's database, the general
// query and statement runner on it, and the in-memory tables shared between screens.
//
// One instance per process (the main window creates it; tests create one or let TempDatabase do
// it). Screens reach it through DMZep() and hand IBCConnection() to the core, whose functions
// always take the connection they work on. The connection is a QSqlDatabase registered under the
// fixed name kConexao, so code that holds no pointer can also use QSqlDatabase::database(kConexao).
//
// Statements commit one by one. Keep QSqlQuery objects short-lived: an open SELECT holds a
// transaction until the query is finished or destroyed, and compaction, backup and restore need
// the file free. Use TClaTransacao where several statements must succeed together.

#include "common/ZepAviso.h"
#include "db/TClaMemTable.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

class TDMZep : public QObject {
    Q_OBJECT
public:
    static inline const QString kConexao = QStringLiteral("ZepIBCConnection");

    explicit TDMZep(QObject* parent = nullptr);
    ~TDMZep() override;

    static TDMZep* Instance(); // nullptr when no data module exists

    // The shared connection (a handle; copies refer to the same connection).
    QSqlDatabase IBCConnection() const;
    // A new query bound to the shared connection: the general query of the screens.
    QSqlQuery IBCQuery() const;

    // Opens (creating when missing) a taxpayer database on the shared connection with the
    // credentials of TClaConst; a failure comes back for the caller to show (ClaApiFdb::ConectaBanco).
    TResultado ConectaBanco(const QString& filename);
    void Desconecta();
    bool Conectado() const;
    QString NomeBanco() const; // file name of the open (or last opened) database

    // Informants found in the data folder: CNPJ, IE, UF, RAZSOCIAL, MUNICIPIO, FILENAME.
    TClaMemTable& CDSINF() { return cdsinf_; }
    // Keys of the fiscal notes found by the note search: CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, IE, UF.
    TClaMemTable& TBNotas() { return tbnotas_; }

private:
    TClaMemTable cdsinf_;
    TClaMemTable tbnotas_;
};

// The data module of the process; it must exist.
TDMZep& DMZep();
