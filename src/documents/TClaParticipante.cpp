#include "documents/TClaParticipante.h"

#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"
#include "db/ClaApiFdb.h"
#include "db/TClaMemTable.h"
#include "db/ZepSql.h"
#include "documents/LocalizaParticipante.h"
#include "validation/ZepDigito.h"

using namespace ZepSql;

namespace {

bool ehEstrangeiro(const QString& uf) {
    return uf.trimmed().toUpper() == QLatin1String("EX");
}

} // namespace

bool TClaParticipante::ChecaCampo(Campo campo, const QString& texto) {
    switch (campo) {
    case Campo::CPF:
        if (!texto.trimmed().isEmpty() && !ChkCPF(texto)) {
            ShowMessageKind(DialogKind::Warning, QStringLiteral("CPF inválido"));
            return false;
        }
        return true;
    case Campo::CNPJ:
        if (!texto.trimmed().isEmpty() && !ChkCNPJ(texto)) {
            ShowMessageKind(DialogKind::Warning, QStringLiteral("CNPJ inválido"));
            return false;
        }
        return true;
    case Campo::UF:
        if (texto.trimmed().isEmpty()) {
            ShowMessageKind(DialogKind::Warning, QStringLiteral("UF requerida"));
            return false;
        }
        if (!IsValidUF(texto.trimmed())) {
            ShowMessageKind(DialogKind::Warning, QStringLiteral("UF inválida!"));
            return false;
        }
        return true;
    case Campo::IE:
    case Campo::Nome:
        return true;
    }
    return true;
}

std::optional<TClaParticipante::Campo> TClaParticipante::Valida(const TParticipanteEdicao& dados) {
    // The checks of leaving the CPF and CNPJ boxes run again: a click on OK must not save what
    // leaving the box would have refused.
    if (!ChecaCampo(Campo::CPF, dados.CPF))
        return Campo::CPF;
    if (!ChecaCampo(Campo::CNPJ, dados.CNPJ))
        return Campo::CNPJ;

    if (ehEstrangeiro(dados.UF)) {
        // Without CPF or CNPJ a foreign participant is kept by its name, which is then required.
        if (dados.CPF.trimmed().isEmpty() && dados.CNPJ.trimmed().isEmpty() && dados.Nome.trimmed().isEmpty()) {
            ShowMessageKind(DialogKind::Warning,
                            QStringLiteral("Para cadastrar empresa do exterior sem CPF ou CNPJ é necessária a "
                                           "Razão Social"));
            return Campo::Nome;
        }
        return std::nullopt;
    }

    std::optional<Campo> falha;
    if (dados.CPF.trimmed().isEmpty() && dados.CNPJ.trimmed().isEmpty()) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Para cadastrar a empresa é necessário CPF ou CNPJ"));
        falha = Campo::CNPJ;
    }
    if (dados.UF.trimmed().isEmpty()) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("UF requerido."));
        return Campo::UF;
    }
    if (!ChecaCampo(Campo::UF, dados.UF))
        return Campo::UF;
    if (dados.IE.trimmed() == QLatin1String("ISENTO"))
        return falha;
    if (!ChkIE(dados.IE, dados.UF.trimmed())) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Inscrição Estadual inválida."));
        return Campo::IE;
    }
    return falha;
}

bool TClaParticipante::Grava(const QSqlDatabase& conexao, const TParticipanteEdicao& dados, int& idParticipante) {
    // The name goes to the look-up too: it is the key of a foreign participant without documents.
    idParticipante = LocalizaParticipanteID(conexao, dados.CNPJ, dados.CPF, dados.IE, dados.UF, dados.Nome);
    QVariantMap params{{QStringLiteral(":NOME"), dados.Nome}, {QStringLiteral(":CNPJ"), dados.CNPJ},
                       {QStringLiteral(":CPF"), dados.CPF},   {QStringLiteral(":IE"), dados.IE},
                       {QStringLiteral(":UF"), dados.UF},     {QStringLiteral(":IDPART"), idParticipante}};
    bool ok;
    if (idParticipante == 0)
        ok =
            ClaApiFdb::RunDSQL(conexao,
                               QStringLiteral(" INSERT INTO TBPART (IDPART,NOME,CNPJ,CPF,IE,UF) VALUES (:IDPART,:NOME, "
                                              ":CNPJ, :CPF, :IE, :UF)"),
                               params);
    else
        ok = ClaApiFdb::RunDSQL(
            conexao,
            QStringLiteral(" UPDATE TBPART SET NOME = :NOME, CNPJ = :CNPJ, CPF = :CPF, IE = :IE, UF = "
                           ":UF WHERE IDPART = :IDPART"),
            params);
    if (!ok)
        return false;
    ShowMessageKind(DialogKind::Information, QStringLiteral("Dados salvos com sucesso"));
    return true;
}

TClaMemTable* TClaParticipante::CriaLista() {
    return new TClaMemTable({{QStringLiteral("CNPJ"), 14},
                             {QStringLiteral("IE"), 14},
                             {QStringLiteral("CPF"), 11},
                             {QStringLiteral("UF"), 2},
                             {QStringLiteral("NOME"), 100},
                             {QStringLiteral("ORIGEM"), 2}});
}

bool TClaParticipante::Seleciona(const QSqlDatabase& conexao, Busca busca, const QString& texto, TClaMemTable& lista) {
    lista.clear();
    QString sql = QStringLiteral(" SELECT DISTINCT N.CPF, N.CNPJ, N.IE, N.UF, 'CD' AS ORIGEM, N.NOME FROM TBPART N");
    QVariantMap params;
    if (!texto.trimmed().isEmpty()) {
        // The pattern is bound; its cast keeps a pattern longer than the column from failing.
        const QString padrao = QStringLiteral("CAST(:PADRAO AS VARCHAR(500))");
        params.insert(QStringLiteral(":PADRAO"), texto + QLatin1Char('%'));
        switch (busca) {
        case Busca::CnpjCpf:
            params.insert(QStringLiteral(":PADRAO2"), texto + QLatin1Char('%'));
            sql += QStringLiteral(" WHERE (N.CPF LIKE ") + padrao + QStringLiteral(") OR (N.CNPJ LIKE ") +
                   QStringLiteral("CAST(:PADRAO2 AS VARCHAR(500))") + QStringLiteral(")");
            break;
        case Busca::IE:
            sql += QStringLiteral(" WHERE (N.IE LIKE ") + padrao + QStringLiteral(")");
            break;
        case Busca::RazaoSocial:
            sql += QStringLiteral(" WHERE (N.NOME LIKE ") + padrao + QStringLiteral(")");
            break;
        }
    }
    QSqlQuery query;
    if (!Abre(conexao, query, sql, params))
        return false;
    while (query.next()) {
        QVariantMap linha;
        for (const auto& campo : lista.campos())
            linha.insert(campo.nome, Texto(query, campo.nome));
        lista.append(linha);
    }
    return true;
}
