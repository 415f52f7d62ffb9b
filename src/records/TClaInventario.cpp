#include "records/TClaInventario.h"

#include "common/ZepDialogs.h"
#include "db/ClaApiFdb.h"
#include "db/TClaMemTable.h"
#include "db/TClaTransacao.h"
#include "db/ZepDinheiro.h"
#include "db/ZepSql.h"
#include "documents/LocalizaParticipante.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The next number after the highest of the query's single value (1 when there is none); 0 on failure.
int proximo(const QSqlDatabase& conexao, const QString& sql, const QVariantMap& params) {
    QSqlQuery q;
    if (!ZepSql::Abre(conexao, q, sql, params) || !q.next())
        return 0;
    return q.value(0).isNull() ? 1 : q.value(0).toInt() + 1;
}

// An empty text as the columns' default '' rather than NULL.
QString naoNulo(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

} // namespace

const QStringList& TClaInventario::TextosPosse() {
    static const QStringList l = {QStringLiteral("Mercadorias de propriedade do Informante e em seu poder"),
                                  QStringLiteral("Mercadorias de propriedade do Informante em poder de terceiros"),
                                  QStringLiteral("Mercadorias de propriedade de terceiros em poder do Informante")};
    return l;
}

QString TClaInventario::CodigoPosse(int entrada) {
    return entrada >= 0 && entrada <= 2 ? QString::number(entrada + 1) : QString();
}

int TClaInventario::EntradaPosse(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (c == QLatin1String("1"))
        return 0;
    if (c == QLatin1String("2"))
        return 1;
    if (c == QLatin1String("3"))
        return 2;
    return -1;
}

TClaInventario::CampoCabecalho TClaInventario::ValidaCabecalho(bool dataValida, const QString& periodo) {
    if (!dataValida) {
        ShowMessageKind(DialogKind::Error, QStringLiteral("Data com formato inválido"));
        return CampoCabecalho::Data;
    }
    bool temDigito = false;
    for (const QChar c : periodo)
        temDigito = temDigito || c.isDigit();
    if (!temDigito) {
        ShowMessageKind(DialogKind::Error, QStringLiteral("Periodo de apuração não pode ficar vazio"));
        return CampoCabecalho::Periodo;
    }
    return CampoCabecalho::Nenhum;
}

int TClaInventario::Inclui(const QSqlDatabase& conexao, const QString& periodo, const QDate& data) {
    // Numbering and insertion together, so that two saves never take the same number.
    TClaTransacao transacao(conexao);
    if (!transacao.Ativa()) {
        ShowMessageKind(DialogKind::Error, transacao.Erro());
        return 0;
    }
    const int id = proximo(conexao, QStringLiteral("select max(id) as valor from tbprinv"), {});
    if (id == 0)
        return 0;
    if (!ClaApiFdb::RunDSQL(
            conexao, QStringLiteral("insert into tbprinv (id, descricao,dtinvent) values (:id,:descricao,:datainv)"),
            {{QStringLiteral(":id"), id}, {QStringLiteral(":descricao"), periodo}, {QStringLiteral(":datainv"), data}}))
        return 0;
    if (!transacao.Commit()) {
        ShowMessageKind(DialogKind::Error, transacao.Erro());
        return 0;
    }
    return id;
}

bool TClaInventario::Altera(const QSqlDatabase& conexao, int id, const QString& periodo, const QDate& data) {
    return ClaApiFdb::RunDSQL(
        conexao, QStringLiteral("update tbprinv set dtinvent=:dtinvent, descricao=:descricao where id=:id"),
        {{QStringLiteral(":dtinvent"), data}, {QStringLiteral(":descricao"), periodo}, {QStringLiteral(":id"), id}});
}

bool TClaInventario::Exclui(const QSqlDatabase& conexao, int id) {
    if (!ConfirmDefaultNo(QStringLiteral("Tem certeza da exclusão deste inventário")))
        return false;
    TClaTransacao transacao(conexao);
    if (!transacao.Ativa()) {
        ShowMessageKind(DialogKind::Error, transacao.Erro());
        return false;
    }
    const QVariantMap p{{QStringLiteral(":id"), id}};
    if (!ClaApiFdb::RunDSQL(conexao, QStringLiteral("delete from TBPRINV where ID=:id"), p) ||
        !ClaApiFdb::RunDSQL(conexao, QStringLiteral("delete from TBPRINVITEM where IDINV =:id"), p))
        return false;
    if (!transacao.Commit()) {
        ShowMessageKind(DialogKind::Error, transacao.Erro());
        return false;
    }
    ShowMessageKind(DialogKind::Information, QStringLiteral("Operação realizada com sucesso"));
    return true;
}

TClaInventario::CampoLinha TClaInventario::ValidaLinha(const TLinhaInventario& l, int entradaPosse) {
    CampoLinha primeiro = CampoLinha::Nenhum;
    auto falha = [&primeiro](const QString& texto, CampoLinha campo) {
        ShowMessageKind(DialogKind::Warning, texto);
        if (primeiro == CampoLinha::Nenhum)
            primeiro = campo;
    };
    if (l.Produto.trimmed().isEmpty())
        falha(QStringLiteral("Código do produto requerido"), CampoLinha::Produto);
    if (entradaPosse == 1 || entradaPosse == 2) {
        if (l.UF.trimmed().isEmpty())
            falha(QStringLiteral("UF do possuidor requerido"), CampoLinha::UF);
        if (l.CNPJ.trimmed().isEmpty())
            falha(QStringLiteral("CNPJ do possuidor requerido"), CampoLinha::CNPJ);
        if (l.IE.trimmed().isEmpty())
            falha(QStringLiteral("IE do possuidor requerido"), CampoLinha::IE);
    }
    return primeiro;
}

bool TClaInventario::GravaLinha(const QSqlDatabase& conexao, int idInventario, const TLinhaInventario& l) {
    QSqlQuery q;
    if (!ZepSql::Abre(conexao, q,
                      QStringLiteral("select produto from TBPRINVITEM where IDINV=:id and produto=:produto"),
                      {{QStringLiteral(":id"), idInventario}, {QStringLiteral(":produto"), l.Produto}}))
        return false;
    const bool existe = q.next();
    q.finish();
    QVariantMap p{
        {QStringLiteral(":idinv"), idInventario},           {QStringLiteral(":produto"), l.Produto},
        {QStringLiteral(":qtd"), ParamCentavos(l.Qtd)},     {QStringLiteral(":vrproduto"), ParamCentavos(l.Valor)},
        {QStringLiteral(":codposse"), naoNulo(l.CodPosse)}, {QStringLiteral(":cnpjposse"), naoNulo(l.CNPJ)},
        {QStringLiteral(":ieposse"), naoNulo(l.IE)},        {QStringLiteral(":ufposse"), naoNulo(l.UF)}};
    QSqlQuery w(conexao);
    if (existe) {
        w.prepare(QStringLiteral(" update tbprinvitem set qtd = :qtd, vrproduto = :vrproduto, codposse = :codposse, "
                                 "cnpjposse = :cnpjposse, ieposse = :ieposse, ufposse = :ufposse where produto = "
                                 ":produto and idinv = :idinv"));
        ZepSql::Vincula(w, p);
        if (!w.exec()) {
            ShowMessageKind(DialogKind::Error,
                            QStringLiteral("Erro ao atualizar produto") + ClaApiFdb::TextoErroQt(w.lastError()));
            return false;
        }
        return true;
    }
    // Numbering and insertion together, so that two saves never take the same item number.
    TClaTransacao transacao(conexao);
    if (!transacao.Ativa()) {
        ShowMessageKind(DialogKind::Error, QStringLiteral("Erro ao incluir produto") + transacao.Erro());
        return false;
    }
    const int item = proximo(conexao, QStringLiteral("select max(IDITEM) as valor from TBPRINVITEM where  IDINV=:id"),
                             {{QStringLiteral(":id"), idInventario}});
    if (item == 0)
        return false;
    p.insert(QStringLiteral(":iditem"), item);
    w.prepare(QStringLiteral("insert into tbprinvitem (idinv, iditem, produto, qtd, vrproduto, codposse, cnpjposse, "
                             "ieposse, ufposse) values (:idinv, :iditem, :produto, :qtd, :vrproduto, :codposse, "
                             ":cnpjposse, :ieposse, :ufposse)"));
    ZepSql::Vincula(w, p);
    if (!w.exec()) {
        ShowMessageKind(DialogKind::Error,
                        QStringLiteral("Erro ao incluir produto") + ClaApiFdb::TextoErroQt(w.lastError()));
        return false;
    }
    if (!transacao.Commit()) {
        ShowMessageKind(DialogKind::Error, QStringLiteral("Erro ao incluir produto") + transacao.Erro());
        return false;
    }
    return true;
}

std::optional<TLinhaInventario> TClaInventario::CarregaLinha(const QSqlDatabase& conexao, int idInventario,
                                                             const QString& produto) {
    QSqlQuery q;
    if (!ZepSql::Abre(conexao, q,
                      QStringLiteral("select inv.produto, pr.descricao, inv.codposse, inv.cnpjposse, inv.ieposse, "
                                     "inv.ufposse, inv.qtd, inv.vrproduto from tbprinvitem inv join tbpr pr on "
                                     "pr.produto = inv.produto where inv.idinv =:id and inv.produto=:produto"),
                      {{QStringLiteral(":id"), idInventario}, {QStringLiteral(":produto"), produto}}) ||
        !q.next())
        return std::nullopt;
    TLinhaInventario l;
    l.Produto = q.value(0).toString();
    l.Descricao = q.value(1).toString();
    l.CodPosse = q.value(2).toString().trimmed();
    l.CNPJ = q.value(3).toString();
    l.IE = q.value(4).toString();
    l.UF = q.value(5).toString();
    l.Qtd = LeCentavos(q.value(6));
    l.Valor = LeCentavos(q.value(7));
    return l;
}

bool TClaInventario::ExcluiLinha(const QSqlDatabase& conexao, int idInventario, const QString& produto) {
    if (!ConfirmDefaultYes(QStringLiteral("Tem certeza da exclusão deste item do inventário selecionado?")))
        return false;
    if (!ClaApiFdb::RunDSQL(conexao,
                            QStringLiteral("delete from TBPRINVITEM where PRODUTO=:produto and IDINV=:inventario"),
                            {{QStringLiteral(":produto"), produto}, {QStringLiteral(":inventario"), idInventario}}))
        return false;
    ShowMessageKind(DialogKind::Information, QStringLiteral("Operação realizada com sucesso!"));
    return true;
}

bool TClaInventario::RegistraPossuidor(const QSqlDatabase& conexao, const QString& cnpj, const QString& ie,
                                       const QString& uf) {
    const QString doc = cnpj.trimmed();
    if (doc.size() == 14)
        return LocalizaParticipante(conexao, doc, QString(), ie.trimmed(), uf.trimmed());
    if (doc.size() == 11)
        return LocalizaParticipante(conexao, QString(), doc, ie.trimmed(), uf.trimmed());
    return true;
}

TClaMemTable* TClaInventario::CriaLista() {
    return new TClaMemTable({{QStringLiteral("ID"), 0, QMetaType::Int},
                             {QStringLiteral("DTINVENT"), 0, QMetaType::QDate},
                             {QStringLiteral("DESCRICAO"), 75},
                             {QStringLiteral("ENVIADO"), 1}});
}

bool TClaInventario::CarregaLista(const QSqlDatabase& conexao, TClaMemTable& lista) {
    lista.clear();
    QSqlQuery q;
    if (!ZepSql::Abre(conexao, q, QStringLiteral("select id, DTINVENT, descricao,  enviado from tbprinv order by id")))
        return false;
    while (q.next())
        lista.append({{QStringLiteral("ID"), q.value(0).toInt()},
                      {QStringLiteral("DTINVENT"), q.value(1).toDate()},
                      {QStringLiteral("DESCRICAO"), ZepSql::Texto(q, QStringLiteral("DESCRICAO"))},
                      {QStringLiteral("ENVIADO"), ZepSql::Texto(q, QStringLiteral("ENVIADO"))}});
    return true;
}

TClaMemTable* TClaInventario::CriaListaLinhas() {
    return new TClaMemTable({{QStringLiteral("ITEM"), 0, QMetaType::Int},
                             {QStringLiteral("PRODUTO"), 14},
                             {QStringLiteral("DESCRICAO"), 53},
                             {QStringLiteral("UNIDADE"), 6},
                             {QStringLiteral("QTD"), 0, QMetaType::LongLong},
                             {QStringLiteral("VALOR"), 0, QMetaType::LongLong},
                             {QStringLiteral("CNPJ"), 14},
                             {QStringLiteral("IE"), 14},
                             {QStringLiteral("UF"), 2},
                             {QStringLiteral("POSSE"), 0}});
}

bool TClaInventario::CarregaLinhas(const QSqlDatabase& conexao, int idInventario, TClaMemTable& lista) {
    lista.clear();
    QSqlQuery q;
    if (!ZepSql::Abre(
            conexao, q,
            QStringLiteral("select inv.iditem, inv.produto, pr.descricao, pr.unidade, inv.qtd, inv.vrproduto, "
                           "inv.cnpjposse, inv.ieposse, inv.ufposse, inv.codposse from tbprinvitem inv join "
                           "tbpr pr on pr.produto = inv.produto where inv.idinv =:id order by inv.iditem"),
            {{QStringLiteral(":id"), idInventario}}))
        return false;
    while (q.next()) {
        const int entrada = EntradaPosse(q.value(9).toString());
        lista.append({{QStringLiteral("ITEM"), q.value(0).toInt()},
                      {QStringLiteral("PRODUTO"), q.value(1).toString()},
                      {QStringLiteral("DESCRICAO"), q.value(2).toString()},
                      {QStringLiteral("UNIDADE"), q.value(3).toString()},
                      {QStringLiteral("QTD"), LeCentavos(q.value(4))},
                      {QStringLiteral("VALOR"), LeCentavos(q.value(5))},
                      {QStringLiteral("CNPJ"), q.value(6).toString()},
                      {QStringLiteral("IE"), q.value(7).toString()},
                      {QStringLiteral("UF"), q.value(8).toString()},
                      {QStringLiteral("POSSE"), entrada >= 0 ? TextosPosse().at(entrada) : QString()}});
    }
    return true;
}

QDate TClaInventario::DataInventario(const QSqlDatabase& conexao, int idInventario) {
    QDate data;
    QString periodo;
    CarregaCabecalho(conexao, idInventario, data, periodo);
    return data;
}

bool TClaInventario::CarregaCabecalho(const QSqlDatabase& conexao, int idInventario, QDate& data, QString& periodo) {
    QSqlQuery q;
    if (!ZepSql::Abre(conexao, q, QStringLiteral("select * from tbprinv where id=:id"),
                      {{QStringLiteral(":id"), idInventario}}) ||
        !q.next())
        return false;
    data = q.value(QStringLiteral("DTINVENT")).toDate();
    periodo = ZepSql::Texto(q, QStringLiteral("DESCRICAO")).trimmed().left(7);
    return true;
}
