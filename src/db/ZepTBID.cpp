/*
 * Reads the informant's identification row from TBID into the shared structure, and gives a copy
 * with its blanks trimmed. LeTBID builds the SELECT and adds a key filter only when some part of
 * the key is given. It runs the statement through the statement runner and copies each column of
 * the first row as text into the caller's structure.
 */
#include "db/ZepTBID.h"

#include "db/ZepSql.h"

#include <QSqlQuery>
#include <QVariant>

// Trims each text field of a copy. ContIPI passes through unchanged, and the original keeps its
// stored blanks.
TDadosInformante TDadosInformante::Aparado() const {
    TDadosInformante t = *this;
    for (QString* s : {&t.CNPJ, &t.UF, &t.IE, &t.RazSocial, &t.Logradouro, &t.Numero, &t.Complemento, &t.Bairro,
                       &t.Municipio, &t.Cep, &t.Fax, &t.Fone, &t.Contato})
        *s = s->trimmed();
    return t;
}

TLeituraTBID LeTBID(const QSqlDatabase& conexao, const TChaveInformante& chave, TDadosInformante& d, TAviso* falha) {
    QString sql = QStringLiteral("SELECT CNPJ, IE, RAZSOCIAL, LOGRADOURO, NUMERO, COMPLETO, BAIRRO, MUNICIPIO, UF, "
                                 "FAX, CEP, CONTATO, FONE, CONTIPI FROM TBID");
    // An empty key leaves the statement unfiltered and the parameter map empty, so the first row
    // returned is read.
    if (!chave.Vazia())
        sql += QStringLiteral(" WHERE CNPJ=:CNPJ AND IE=:IE AND UF=:UF");
    QVariantMap params;
    if (!chave.Vazia())
        params = {{QStringLiteral(":CNPJ"), chave.CNPJ},
                  {QStringLiteral(":IE"), chave.IE},
                  {QStringLiteral(":UF"), chave.UF}};
    QSqlQuery q;
    if (TResultado r = ZepSql::Executa(conexao, q, sql, params); !r) {
        if (falha)
            *falha = r.Aviso();
        return TLeituraTBID::Falhou;
    }
    // Only the first row is read. On Ausente and Falhou `d` is left as the caller passed it.
    if (!q.next())
        return TLeituraTBID::Ausente;
    const ZepSql::TColunas c(q);
    auto texto = [&c](const char* campo) { return c.Valor(campo).toString(); };
    d.CNPJ = texto("CNPJ");
    d.IE = texto("IE");
    d.RazSocial = texto("RAZSOCIAL");
    d.Logradouro = texto("LOGRADOURO");
    d.Numero = texto("NUMERO");
    d.Complemento = texto("COMPLETO");
    d.Bairro = texto("BAIRRO");
    d.Municipio = texto("MUNICIPIO");
    d.UF = texto("UF");
    d.Fax = texto("FAX");
    d.Cep = texto("CEP");
    d.Contato = texto("CONTATO");
    d.Fone = texto("FONE");
    // True only for the text S once trimmed; any other value, empty included, gives false.
    d.ContIPI = texto("CONTIPI").trimmed() == QLatin1String("S");
    return TLeituraTBID::Lida;
}
