/*
 * Finds a counterparty in TBPART by CPF, by CNPJ with IE, or by name for a foreign one without
 * documents, and registers it when it is absent. montaBusca picks the key and builds the
 * parameterised SELECT, and busca reads its first row. localiza chains the look-up, the insert and
 * an optional second look-up with the same statement. The public forms differ in whether the name
 * is stored, whether the inserted row is read back, and how the result reaches the caller.
 * BuscaParticipante uses montaBusca and busca alone and never inserts.
 */
#include "documents/LocalizaParticipante.h"

#include "db/ZepSql.h"

#include <QVariantMap>

using namespace ZepSql;

namespace {

// All three look-up statements select these same six columns, so busca can read any of them by
// name.
const QString kCampos = QStringLiteral("SELECT IDPART, NOME, CNPJ, CPF, IE, UF FROM TBPART WHERE ");

// Blank CPF and CNPJ and a UF of EX in any case; for example " ex " qualifies.
bool estrangeiroSemDocumento(const QString& CNPJ, const QString& CPF, const QString& UF) {
    return CPF.trimmed().isEmpty() && CNPJ.trimmed().isEmpty() && UF.trimmed().toUpper() == QLatin1String("EX");
}

// The look-up statement and its parameters for the given keys; false when there is no key.
// The parameters are cast to a generous width so that a value longer than the column is simply
// not found (as a quoted literal would be) instead of failing on the parameter's size.
bool montaBusca(const QString& CNPJ, const QString& CPF, const QString& IE, const QString& UF, const QString& Nome,
                QString& sql, QVariantMap& params) {
    // The order of these tests sets the precedence: a CPF wins over a CNPJ, so when both are given
    // the look-up is by CPF alone.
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
    // Reached only when both documents are blank, so the foreign test here depends on UF alone. A
    // blank name leaves no key.
    if (estrangeiroSemDocumento(CNPJ, CPF, UF) && !Nome.trimmed().isEmpty()) {
        sql = kCampos + QStringLiteral("UF = 'EX' AND COALESCE(CPF, '') = '' AND COALESCE(CNPJ, '') = '' AND "
                                       "NOME = CAST(:NOME AS VARCHAR(400)) ORDER BY IDPART");
        params = {{QStringLiteral(":NOME"), Nome}};
        return true;
    }
    return false;
}

// The oldest row with these keys in `achado`; `achou` false when there is none.
TResultado busca(const QSqlDatabase& conexao, const QString& sql, const QVariantMap& params, TParticipante& achado,
                 bool& achou) {
    // Reset first, so a failed statement or an empty result never leaves achou true from an
    // earlier call.
    achou = false;
    QSqlQuery query;
    if (TResultado r = Executa(conexao, query, sql, params); !r)
        return r;
    // No row is not a failure: the result is an empty TResultado with achou false, and `achado` is
    // untouched.
    if (!query.next())
        return {};
    achou = true;
    const TColunas c(query);
    achado.IdPart = query.value(c["IDPART"]).toInt();
    achado.Nome = Texto(query, c["NOME"]);
    achado.CNPJ = Texto(query, c["CNPJ"]);
    achado.CPF = Texto(query, c["CPF"]);
    achado.IE = Texto(query, c["IE"]);
    achado.UF = Texto(query, c["UF"]);
    return {};
}

// Looks the participant up and inserts it when missing; `rele` reads the inserted row back.
TResultado localiza(const QSqlDatabase& conexao, const QString& CNPJ, const QString& CPF, const QString& IE,
                    const QString& UF, const QString& Nome, bool comNome, bool rele, TParticipante& achado) {
    QString sql;
    QVariantMap params;
    if (!montaBusca(CNPJ, CPF, IE, UF, Nome, sql, params))
        return TResultado(Mensagem(DialogKind::Warning, QString())); // no key: nothing to look up, nothing to say
    bool achou = false;
    // A failed look-up or a found row ends here. Only a successful look-up without a row goes on
    // to the insert.
    if (TResultado r = busca(conexao, sql, params, achado, achou); !r || achou)
        return r;
    QVariantMap valores{{QStringLiteral(":CNPJ"), CNPJ},
                        {QStringLiteral(":CPF"), CPF},
                        {QStringLiteral(":IE"), IE},
                        {QStringLiteral(":UF"), UF}};
    // A foreign participant without documents is kept by its name, so the name always goes in.
    const bool gravaNome = comNome || estrangeiroSemDocumento(CNPJ, CPF, UF);
    TResultado insercao;
    if (gravaNome) {
        valores.insert(QStringLiteral(":NOME"), Nome);
        insercao = Executa(
            conexao,
            QStringLiteral("INSERT INTO TBPART (IDPART,CNPJ,CPF,IE,UF,NOME) VALUES (0,:CNPJ,:CPF,:IE, :UF, :NOME)"),
            valores);
    } else {
        insercao = Executa(conexao,
                           QStringLiteral("INSERT INTO TBPART (IDPART,CNPJ,CPF,IE, UF) VALUES (0,:CNPJ,:CPF,:IE, :UF)"),
                           valores);
    }
    // Without rele, `achado` stays as the caller passed it, so its IdPart is not filled for a new
    // row.
    if (!insercao || !rele)
        return insercao;
    // Reuses the look-up statement and parameters, so the row read back is matched by the same key
    // rules as the first search.
    if (TResultado r = busca(conexao, sql, params, achado, achou); !r)
        return r;
    // If the re-read finds no row after a successful insert, the result is a Warning with empty
    // text.
    return achou ? TResultado() : TResultado(Mensagem(DialogKind::Warning, QString()));
}

} // namespace

TResultado LocalizaParticipante(const QSqlDatabase& conexao, const QString& CNPJ, const QString& CPF, const QString& IE,
                                const QString& UF) {
    TParticipante achado;
    // No name is stored, except for a foreign participant without documents, which localiza
    // forces.
    return localiza(conexao, CNPJ, CPF, IE, UF, QString(), false, false, achado);
}

TResultado LocalizaParticipante(const QSqlDatabase& conexao, const QString& CNPJ, const QString& CPF, const QString& IE,
                                const QString& UF, const QString& Nome) {
    TParticipante achado;
    // comNome is true, so every new row gets the name. A row that is found is returned unchanged.
    return localiza(conexao, CNPJ, CPF, IE, UF, Nome, true, false, achado);
}

std::optional<TParticipante> LocalizaParticipanteDados(const QSqlDatabase& conexao, const QString& CNPJ,
                                                       const QString& CPF, const QString& IE, const QString& UF,
                                                       const QString& Nome, TResultado* falha) {
    TParticipante achado;
    // rele is true, so `achado` also carries the IDPART of a row just inserted. The name is stored
    // only for a foreign participant without documents.
    const TResultado r = localiza(conexao, CNPJ, CPF, IE, UF, Nome, false, true, achado);
    // falha receives every outcome, a success included.
    if (falha)
        *falha = r;
    if (!r)
        return std::nullopt;
    return achado;
}

std::optional<TParticipante> BuscaParticipante(const QSqlDatabase& conexao, const QString& CNPJ, const QString& CPF,
                                               const QString& IE, const QString& UF, const QString& Nome,
                                               TResultado* falha) {
    // Cleared first, so a missing key leaves an empty result in falha instead of an older one.
    if (falha)
        *falha = {};
    QString sql;
    QVariantMap params;
    if (!montaBusca(CNPJ, CPF, IE, UF, Nome, sql, params))
        return std::nullopt;
    TParticipante achado;
    bool achou = false;
    const TResultado r = busca(conexao, sql, params, achado, achou);
    if (falha)
        *falha = r;
    if (!r || !achou)
        return std::nullopt;
    return achado;
}

TResultado LocalizaParticipanteID(const QSqlDatabase& conexao, const QString& CNPJ, const QString& CPF,
                                  const QString& IE, const QString& UF, const QString& Nome, int& id) {
    TParticipante achado;
    // id stays 0 on any failure, the no-key warning included.
    id = 0;
    const TResultado r = localiza(conexao, CNPJ, CPF, IE, UF, Nome, false, true, achado);
    if (r)
        id = achado.IdPart;
    return r;
}
