#include "app/ZepRegistraParticipante.h"

#include "app/ZepDialogs.h"
#include "db/ClaApiFdb.h"
#include "db/TDMZep.h"

#include <QSqlError>
#include <QSqlQuery>

bool RegistraParticipanteInformante(const QString& cnpj, const QString& cpf, const QString& ie, const QString& uf) {
    TDMZep& dm = DMZep();
    bool existe = false;
    {
        QSqlQuery query = dm.IBCQuery();
        query.setForwardOnly(true);
        const QString sql = !cpf.isEmpty() ? QStringLiteral("SELECT IDPART FROM TBPART WHERE CPF=:CPF")
                                           : QStringLiteral("SELECT IDPART FROM TBPART WHERE CNPJ=:CNPJ AND IE=:IE");
        query.prepare(sql);
        if (!cpf.isEmpty()) {
            query.bindValue(QStringLiteral(":CPF"), cpf);
        } else {
            query.bindValue(QStringLiteral(":CNPJ"), cnpj);
            query.bindValue(QStringLiteral(":IE"), ie);
        }
        if (!query.exec()) {
            ShowMessageKind(0, QStringLiteral("Erro DSQL: \r") + sql + QStringLiteral("\n\r") +
                                   ClaApiFdb::TextoErroQt(query.lastError()));
            return false;
        }
        existe = query.next();
    }
    if (existe)
        return true;
    return dm.RunDSQL(QStringLiteral("INSERT INTO TBPART (IDPART,CNPJ,CPF,IE, UF) VALUES (0,:CNPJ,:CPF,:IE, :UF)"),
                      {{QStringLiteral(":CNPJ"), cnpj},
                       {QStringLiteral(":CPF"), cpf},
                       {QStringLiteral(":IE"), ie},
                       {QStringLiteral(":UF"), uf}});
}
