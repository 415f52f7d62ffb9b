/*
 * Product registry for the screens, working on TBPR rows of code, description, unit, NCM and
 * CODRUV: loading the full list, reading one product, validation, the duplicate question, saving,
 * deletion and prefix search in the list. Busca is the single read by code and feeds both
 * ConfereNovo and Grava, so the duplicate question and the save's refusal see the same row. Grava
 * trims the values it writes, then updates or inserts depending on whether the code is stored.
 * Exclui refuses while any TBITNF item uses the product.
 */
#include "documents/TClaProduto.h"

#include "db/TClaMemTable.h"
#include "db/ZepSql.h"

using namespace ZepSql;

namespace {
// The code must match exactly; whether it is trimmed is up to the caller.
const QString kSelectProduto =
    QStringLiteral("select produto, descricao, unidade, ncm, codruv from tbpr where produto=:produto");
}

TClaMemTable* TClaProduto::CriaLista() {
    // The field names are TBPR column names, because Carrega copies the columns by these names.
    return new TClaMemTable({{QStringLiteral("PRODUTO"), 14},
                             {QStringLiteral("DESCRICAO"), 53},
                             {QStringLiteral("UNIDADE"), 6},
                             {QStringLiteral("NCM"), 8},
                             {QStringLiteral("CODRUV"), 14}});
}

TResultado TClaProduto::Carrega(const QSqlDatabase& conexao, TClaMemTable& lista) {
    lista.clear();
    QSqlQuery query;
    if (TResultado r = Executa(conexao, query, QStringLiteral("select * from TBPR order by produto asc")); !r)
        return r;
    const TColunas c(query);
    QList<int> colunas;
    for (const auto& campo : lista.campos())
        colunas << c[campo.nome];
    while (query.next()) {
        QVariantMap linha;
        for (int i = 0; i < colunas.size(); ++i)
            linha.insert(lista.campos().at(i).nome,
                         query.isNull(colunas.at(i)) ? QVariant() : QVariant(Texto(query, colunas.at(i))));
        lista.append(linha);
    }
    return {};
}

std::optional<TProduto> TClaProduto::Busca(const QSqlDatabase& conexao, const QString& codigo, TResultado* falha) {
    QSqlQuery query;
    const TResultado leitura = Executa(conexao, query, kSelectProduto, {{QStringLiteral(":produto"), codigo}});
    // `falha` receives the read's result every time, success included, so a caller can tell a
    // missing row from an error.
    if (falha)
        *falha = leitura;
    if (!leitura || !query.next())
        return std::nullopt;
    const TColunas c(query);
    return TProduto{Texto(query, c["PRODUTO"]), Texto(query, c["DESCRICAO"]), Texto(query, c["UNIDADE"]),
                    Texto(query, c["NCM"])};
}

std::optional<TAviso> TClaProduto::Valida(const TProduto& produto) {
    // The checks stop at the first failure, in field order, and each names its column for the
    // focus.
    if (produto.Produto.trimmed().isEmpty())
        return Mensagem(DialogKind::Warning, QStringLiteral("Código requerido"), QStringLiteral("PRODUTO"));
    if (produto.Descricao.trimmed().isEmpty())
        return Mensagem(DialogKind::Warning, QStringLiteral("Descrição requerida"), QStringLiteral("DESCRICAO"));
    if (produto.Unidade.trimmed().isEmpty())
        return Mensagem(DialogKind::Warning, QStringLiteral("Unidade requerida"), QStringLiteral("UNIDADE"));
    if (!NcmValido(produto.Ncm))
        return Mensagem(
            DialogKind::Warning,
            QStringLiteral("NCM inválido!\rInforme os 8 algarismos do código NCM ou deixe o campo em branco."),
            QStringLiteral("NCM"));
    return std::nullopt;
}

// A blank NCM passes; otherwise it must be exactly eight ASCII digits after trimming, so " 1234567
// " (seven digits) and "1234.567" both fail.
bool TClaProduto::NcmValido(const QString& ncm) {
    const QString t = ncm.trimmed();
    if (t.isEmpty())
        return true;
    if (t.size() != 8)
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

std::optional<TAviso> TClaProduto::ConfereNovo(const QSqlDatabase& conexao, const QString& codigo, TResultado* falha) {
    // A blank code asks nothing and clears `falha`, since no read is made that could fail.
    if (codigo.trimmed().isEmpty()) {
        if (falha)
            *falha = {};
        return std::nullopt;
    }
    if (!Busca(conexao, codigo.trimmed(), falha))
        return std::nullopt;
    return Pergunta(DialogKind::ConfirmYes, QStringLiteral("produto-cadastrado"),
                    QStringLiteral("Produto já cadastrado!\r\rDeseja abri-lo para alteração?"),
                    QStringLiteral("PRODUTO"));
}

TResultado TClaProduto::Grava(const QSqlDatabase& conexao, const TProduto& produto, bool inclusao) {
    const QString codigo = produto.Produto.trimmed();
    TResultado leitura;
    const bool existe = Busca(conexao, codigo, &leitura).has_value();
    if (!leitura)
        return leitura;
    // A new product never takes the place of a stored one: that one is changed through "Alterar".
    if (existe && inclusao)
        return TResultado::Falha(DialogKind::Warning, QStringLiteral("Produto já cadastrado!"),
                                 QStringLiteral("PRODUTO"));
    // Every text is trimmed, and CODRUV is always written as TextoNulo(), on update as well as on
    // insert.
    const QVariantMap params{{QStringLiteral(":produto"), codigo},
                             {QStringLiteral(":descricao"), produto.Descricao.trimmed()},
                             {QStringLiteral(":unidade"), produto.Unidade.trimmed()},
                             {QStringLiteral(":ncm"), produto.Ncm.trimmed()},
                             {QStringLiteral(":codruv"), TextoNulo()}};
    // A code that is not yet stored is inserted even when `inclusao` is false.
    if (existe)
        return Executa(conexao,
                       QStringLiteral("update tbpr set descricao=:descricao,unidade=:unidade, ncm=:ncm,"
                                      "codruv=:codruv where produto=:produto"),
                       params);
    return Executa(conexao,
                   QStringLiteral("insert into tbpr (produto,descricao,unidade,ncm,codruv) values "
                                  "(:produto,:descricao,:unidade,:ncm,:codruv)"),
                   params);
}

QString TClaProduto::PerguntaExclusao(const TProduto& produto) {
    // The lines of the question are separated by \r\r, as in the other messages.
    return QStringLiteral("Produto..: ") + produto.Produto + QStringLiteral("\r\rDescrição: ") + produto.Descricao +
           QStringLiteral("\r\rUnidade..: ") + produto.Unidade +
           QStringLiteral("\r\rTem certeza da exclusão deste produto?");
}

TResultado TClaProduto::Exclui(const QSqlDatabase& conexao, const TProduto& produto) {
    QSqlQuery query;
    if (TResultado r =
            Executa(conexao, query, QStringLiteral("select count(*) as valor from TBITNF where produto=:produto"),
                    {{QStringLiteral(":produto"), produto.Produto}});
        !r)
        return r;
    // When no row comes back, the use count is zero; finish() releases the count query before the
    // delete runs on the same connection.
    const qint64 usos = query.next() ? query.value(0).toLongLong() : 0;
    query.finish();
    if (usos >= 1)
        return TResultado::Falha(DialogKind::Warning,
                                 QStringLiteral("Existe Nota Fiscal com este Produto!\r\rExclusão cancelada!"));
    // The product code is bound as given, without trimming.
    return Executa(conexao, QStringLiteral("delete from TBPR where produto=:produto"),
                   {{QStringLiteral(":produto"), produto.Produto}});
}

// Rows are tried in the order of `ordem`, and the first whose PRODUTO starts with the prefix, case
// ignored, wins. An empty prefix matches the first row in `ordem`, and no match gives -1.
int TClaProduto::LocalizaPrefixo(const TClaMemTable& lista, const QList<int>& ordem, const QString& prefixo) {
    for (int row : ordem)
        if (lista.text(row, QStringLiteral("PRODUTO")).startsWith(prefixo, Qt::CaseInsensitive))
            return row;
    return -1;
}
