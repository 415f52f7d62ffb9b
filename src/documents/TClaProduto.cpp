#include "documents/TClaProduto.h"

#include "common/ZepDialogs.h"
#include "db/ClaApiFdb.h"
#include "db/TClaMemTable.h"
#include "db/ZepSql.h"

using namespace ZepSql;

namespace {
const QString kSelectProduto =
    QStringLiteral("select produto, descricao, unidade, ncm, codruv from tbpr where produto=:produto");
}

TClaMemTable* TClaProduto::CriaLista() {
    return new TClaMemTable({{QStringLiteral("PRODUTO"), 14},
                             {QStringLiteral("DESCRICAO"), 53},
                             {QStringLiteral("UNIDADE"), 6},
                             {QStringLiteral("NCM"), 8},
                             {QStringLiteral("CODRUV"), 14}});
}

bool TClaProduto::Carrega(const QSqlDatabase& conexao, TClaMemTable& lista) {
    lista.clear();
    QSqlQuery query;
    if (!Abre(conexao, query, QStringLiteral("select * from TBPR order by produto asc")))
        return false;
    while (query.next()) {
        QVariantMap linha;
        for (const auto& campo : lista.campos())
            linha.insert(campo.nome,
                         query.value(campo.nome).isNull() ? QVariant() : QVariant(Texto(query, campo.nome)));
        lista.append(linha);
    }
    return true;
}

std::optional<TProduto> TClaProduto::Busca(const QSqlDatabase& conexao, const QString& codigo, bool* ok) {
    QSqlQuery query;
    const bool abriu = Abre(conexao, query, kSelectProduto, {{QStringLiteral(":produto"), codigo}});
    if (ok)
        *ok = abriu;
    if (!abriu || !query.next())
        return std::nullopt;
    return TProduto{Texto(query, QStringLiteral("PRODUTO")), Texto(query, QStringLiteral("DESCRICAO")),
                    Texto(query, QStringLiteral("UNIDADE")), Texto(query, QStringLiteral("NCM"))};
}

TClaProduto::Campo TClaProduto::Valida(const TProduto& produto) {
    if (produto.Produto.trimmed().isEmpty()) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Código requerido"));
        return Campo::Produto;
    }
    if (produto.Descricao.trimmed().isEmpty()) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Descrição requerida"));
        return Campo::Descricao;
    }
    if (produto.Unidade.trimmed().isEmpty()) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Unidade requerida"));
        return Campo::Unidade;
    }
    return Campo::Nenhum;
}

bool TClaProduto::Grava(const QSqlDatabase& conexao, const TProduto& produto) {
    const QString codigo = produto.Produto.trimmed();
    bool ok = false;
    const bool existe = Busca(conexao, codigo, &ok).has_value();
    if (!ok)
        return false;
    const QVariantMap params{{QStringLiteral(":produto"), codigo},
                             {QStringLiteral(":descricao"), produto.Descricao.trimmed()},
                             {QStringLiteral(":unidade"), produto.Unidade.trimmed()},
                             {QStringLiteral(":ncm"), produto.Ncm.trimmed()},
                             {QStringLiteral(":codruv"), TextoNulo()}};
    if (existe)
        return ClaApiFdb::RunDSQL(conexao,
                                  QStringLiteral("update tbpr set descricao=:descricao,unidade=:unidade, ncm=:ncm,"
                                                 "codruv=:codruv where produto=:produto"),
                                  params);
    return ClaApiFdb::RunDSQL(conexao,
                              QStringLiteral("insert into tbpr (produto,descricao,unidade,ncm,codruv) values "
                                             "(:produto,:descricao,:unidade,:ncm,:codruv)"),
                              params);
}

TClaProduto::Exclusao TClaProduto::Exclui(const QSqlDatabase& conexao, const TProduto& produto) {
    const QString pergunta = QStringLiteral("Produto..: ") + produto.Produto + QStringLiteral("\r\rDescrição: ") +
                             produto.Descricao + QStringLiteral("\r\rUnidade..: ") + produto.Unidade +
                             QStringLiteral("\r\rTem certeza da exclusão deste produto?");
    if (!ConfirmDefaultNo(pergunta))
        return Exclusao::Cancelada;

    QSqlQuery query;
    if (!Abre(conexao, query, QStringLiteral("select count(*) as valor from TBITNF where produto=:produto"),
              {{QStringLiteral(":produto"), produto.Produto}}) ||
        !query.next())
        return Exclusao::Falhou;
    const qint64 usos = query.value(0).toLongLong();
    query.finish();
    if (usos >= 1) {
        ShowMessageKind(DialogKind::Warning,
                        QStringLiteral("Existe Nota Fiscal com este Produto!\r\rExclusão cancelada!"));
        return Exclusao::Bloqueada;
    }
    if (!ClaApiFdb::RunDSQL(conexao, QStringLiteral("delete from TBPR where produto=:produto"),
                            {{QStringLiteral(":produto"), produto.Produto}}))
        return Exclusao::Falhou;
    ShowMessageKind(DialogKind::Information, QStringLiteral("Operação realizada com sucesso"));
    return Exclusao::Excluida;
}

int TClaProduto::LocalizaPrefixo(const TClaMemTable& lista, const QList<int>& ordem, const QString& prefixo) {
    for (int row : ordem)
        if (lista.text(row, QStringLiteral("PRODUTO")).startsWith(prefixo, Qt::CaseInsensitive))
            return row;
    return -1;
}
