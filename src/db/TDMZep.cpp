#include "db/TDMZep.h"

#include "db/ClaApiFdb.h"
#include "db/TClaConst.h"

namespace {
TDMZep* g_instancia = nullptr;
}

TDMZep::TDMZep(QObject* parent)
    : QObject(parent), cdsinf_({{QStringLiteral("CNPJ"), 14},
                                {QStringLiteral("IE"), 14},
                                {QStringLiteral("UF"), 2},
                                {QStringLiteral("RAZSOCIAL"), 60},
                                {QStringLiteral("MUNICIPIO"), 30},
                                {QStringLiteral("FILENAME"), 240}},
                               this),
      tbnotas_({{QStringLiteral("CNPJ"), 15},
                {QStringLiteral("NUMNF"), 10},
                {QStringLiteral("MODELO"), 5},
                {QStringLiteral("SERIE"), 5},
                {QStringLiteral("DTEMISSAO"), 15},
                {QStringLiteral("IE"), 14},
                {QStringLiteral("UF"), 2}},
               this) {
    Q_ASSERT_X(!g_instancia, "TDMZep", "only one data module per process");
    setObjectName(QStringLiteral("DMZep"));
    cdsinf_.setObjectName(QStringLiteral("CDSINF"));
    tbnotas_.setObjectName(QStringLiteral("TBNotas"));
    QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), kConexao);
    g_instancia = this;
}

TDMZep::~TDMZep() {
    {
        QSqlDatabase db = QSqlDatabase::database(kConexao, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(kConexao);
    if (g_instancia == this)
        g_instancia = nullptr;
}

TDMZep* TDMZep::Instance() {
    return g_instancia;
}

TDMZep& DMZep() {
    Q_ASSERT_X(g_instancia, "DMZep", "the data module has not been created");
    return *g_instancia;
}

QSqlDatabase TDMZep::IBCConnection() const {
    return QSqlDatabase::database(kConexao, false);
}

QSqlQuery TDMZep::IBCQuery() const {
    return QSqlQuery(IBCConnection());
}

TResultado TDMZep::ConectaBanco(const QString& filename) {
    QSqlDatabase db = IBCConnection();
    const TClaConst& constantes = TClaConst::Instance();
    return ClaApiFdb::ConectaBanco(db, filename, constantes.GetUserBcoFDB(), constantes.GetPassBcoFDB());
}

void TDMZep::Desconecta() {
    IBCConnection().close();
}

bool TDMZep::Conectado() const {
    return IBCConnection().isOpen();
}

QString TDMZep::NomeBanco() const {
    return IBCConnection().databaseName();
}
