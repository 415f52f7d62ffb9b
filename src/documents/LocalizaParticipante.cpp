#include "documents/LocalizaParticipante.h"

#include "db/ClaApiFdb.h"
#include "db/ZepSql.h"

#include <QVariantMap>

using namespace ZepSql;

namespace {

const QString kCampos = QStringLiteral("SELECT IDPART, NOME, CNPJ, CPF, IE, UF FROM TBPART WHERE ");

bool estrangeiroSemDocumento(const QString& CNPJ, const QString& CPF, const QString& UF) {
    return CPF.trimmed().isEmpty() && CNPJ.trimmed().isEmpty() && UF.trimmed().toUpper() == QLatin1String("EX");
}

// The look-up statement and its parameters for the given keys; false when there is no key.
// The parameters are cast to a generous width so that a value longer than the column is simply
// not found (as a quoted literal would be) instead of failing on the parameter's size.
bool montaBusca(const QString& CNPJ, const QString& CPF, const QString& IE, const QString& UF, const QString& Nome,
                QString& sql, QVariantMap& params) {
    if (!CPF.trimmed().isEmpty()) {
        sql = kCampos + QStringLiteral("CPF = CAST(:CPF AS VARCHAR(255)) ORDER BY IDPART");
        params = {{QStringLiteral(":CPF"), CPF}};
        return true;
    }
    if (!CNPJ.trimmed().isEmpty()) {
        sql = kCampos +
              QStringLiteral("CNPJ = CAST(:CNPJ AS VARCHAR(255)) AND IE = CAST(:IE AS VARCHAR(255)) ORDER BY IDPART");
        params = {{QStringLiteral(":CNPJ"), CNPJ}, {QStringLiteral(":IE"), IE}};
        return true;
    }
    if (estrangeiroSemDocumento(CNPJ, CPF, UF) && !Nome.trimmed().isEmpty()) {
        sql = kCampos + QStringLiteral("UF = 'EX' AND COALESCE(CPF, '') = '' AND COALESCE(CNPJ, '') = '' AND "
                                       "NOME = CAST(:NOME AS VARCHAR(400)) ORDER BY IDPART");
        params = {{QStringLiteral(":NOME"), Nome}};
        return true;
    }
    return false;
}

enum class Busca { Achou, NaoAchou, Falhou };

Busca busca(const QSqlDatabase& conexao, const QString& sql, const QVariantMap& params, TParticipante& achado) {
    QSqlQuery query;
    if (!Abre(conexao, query, sql, params))
        return Busca::Falhou;
    if (!query.next())
        return Busca::NaoAchou;
    achado.IdPart = query.value(QStringLiteral("IDPART")).toInt();
    achado.Nome = Texto(query, QStringLiteral("NOME"));
    achado.CNPJ = Texto(query, QStringLiteral("CNPJ"));
    achado.CPF = Texto(query, QStringLiteral("CPF"));
    achado.IE = Texto(query, QStringLiteral("IE"));
    achado.UF = Texto(query, QStringLiteral("UF"));
    return Busca::Achou;
}

enum class Resultado { Encontrado, Inserido, Falhou };

// Looks the participant up and inserts it when missing; `relê` reads the inserted row back.
Resultado localiza(const QSqlDatabase& conexao, const QString& CNPJ, const QString& CPF, const QString& IE,
                   const QString& UF, const QString& Nome, bool comNome, bool rele, TParticipante& achado) {
    QString sql;
    QVariantMap params;
    if (!montaBusca(CNPJ, CPF, IE, UF, Nome, sql, params))
        return Resultado::Falhou;
    switch (busca(conexao, sql, params, achado)) {
    case Busca::Achou:
        return Resultado::Encontrado;
    case Busca::Falhou:
        return Resultado::Falhou;
    case Busca::NaoAchou:
        break;
    }
    QVariantMap valores{{QStringLiteral(":CNPJ"), CNPJ},
                        {QStringLiteral(":CPF"), CPF},
                        {QStringLiteral(":IE"), IE},
                        {QStringLiteral(":UF"), UF}};
    // A foreign participant without documents is kept by its name, so the name always goes in.
    const bool gravaNome = comNome || estrangeiroSemDocumento(CNPJ, CPF, UF);
    bool ok;
    if (gravaNome) {
        valores.insert(QStringLiteral(":NOME"), Nome);
        ok = ClaApiFdb::RunDSQL(
            conexao,
            QStringLiteral("INSERT INTO TBPART (IDPART,CNPJ,CPF,IE,UF,NOME) VALUES (0,:CNPJ,:CPF,:IE, :UF, :NOME)"),
            valores);
    } else {
        ok = ClaApiFdb::RunDSQL(
            conexao, QStringLiteral("INSERT INTO TBPART (IDPART,CNPJ,CPF,IE, UF) VALUES (0,:CNPJ,:CPF,:IE, :UF)"),
            valores);
    }
    if (!ok)
        return Resultado::Falhou;
    if (rele && busca(conexao, sql, params, achado) != Busca::Achou)
        return Resultado::Falhou;
    return Resultado::Inserido;
}

} // namespace

bool LocalizaParticipante(const QSqlDatabase& conexao, const QString& CNPJ, const QString& CPF, const QString& IE,
                          const QString& UF) {
    TParticipante achado;
    return localiza(conexao, CNPJ, CPF, IE, UF, QString(), false, false, achado) != Resultado::Falhou;
}

bool LocalizaParticipante(const QSqlDatabase& conexao, const QString& CNPJ, const QString& CPF, const QString& IE,
                          const QString& UF, const QString& Nome) {
    TParticipante achado;
    return localiza(conexao, CNPJ, CPF, IE, UF, Nome, true, false, achado) != Resultado::Falhou;
}

std::optional<TParticipante> LocalizaParticipanteDados(const QSqlDatabase& conexao, const QString& CNPJ,
                                                       const QString& CPF, const QString& IE, const QString& UF,
                                                       const QString& Nome) {
    TParticipante achado;
    if (localiza(conexao, CNPJ, CPF, IE, UF, Nome, false, true, achado) == Resultado::Falhou)
        return std::nullopt;
    return achado;
}

int LocalizaParticipanteID(const QSqlDatabase& conexao, const QString& CNPJ, const QString& CPF, const QString& IE,
                           const QString& UF, const QString& Nome) {
    TParticipante achado;
    if (localiza(conexao, CNPJ, CPF, IE, UF, Nome, false, true, achado) == Resultado::Falhou)
        return 0;
    return achado.IdPart;
}
