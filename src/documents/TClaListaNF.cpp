/*
 * Builds and serves the in-memory list of fiscal notes read from tbnf, leaving out model 65.
 * CriaLista fixes the fields and their order, and Carrega fills them by matching each field name
 * to a result column. The grid, the search, the key copy, the text report and the spreadsheet
 * export then read that same copy by field name. Amounts stay in cents throughout and are
 * formatted only when written out.
 */
#include "documents/TClaListaNF.h"

#include "common/ZepUtil.h"
#include "common/ZepWindows1252.h"
#include "db/TClaMemTable.h"
#include "db/ZepDinheiro.h"
#include "db/ZepSql.h"
#include "export/ZepColunasTabela.h"

#include <QSaveFile>
#include <QSqlQuery>
#include <QTextStream>

namespace {

// Day/month/year pattern shared by the key copy and the report line.
const QString kData = QStringLiteral("dd/MM/yyyy");

} // namespace

TClaMemTable* TClaListaNF::CriaLista() {
    // Carrega looks each of these names up in the query result, so every name must be a column
    // that its SELECT returns.
    return new TClaMemTable({{QStringLiteral("MODELO"), 2},
                             {QStringLiteral("SERIE"), 3},
                             {QStringLiteral("NUMNF"), 9},
                             {QStringLiteral("CNPJ"), 14},
                             {QStringLiteral("IE"), 14},
                             {QStringLiteral("DTEMISSAO"), 0, QMetaType::QDate},
                             {QStringLiteral("UF"), 2},
                             {QStringLiteral("CFOP"), 4},
                             {QStringLiteral("VLRTOTAL"), 0, QMetaType::LongLong},
                             {QStringLiteral("MESANOAPU"), 6},
                             {QStringLiteral("ID"), 0, QMetaType::Int}});
}

QString TClaListaNF::Titulo(const QString& campo) {
    static const QHash<QString, QString> titulos{{QStringLiteral("MODELO"), QStringLiteral("Modelo")},
                                                 {QStringLiteral("SERIE"), QStringLiteral("Série")},
                                                 {QStringLiteral("NUMNF"), QStringLiteral("Nro. NF")},
                                                 {QStringLiteral("IE"), QStringLiteral("Inscrição Estadual")},
                                                 {QStringLiteral("DTEMISSAO"), QStringLiteral("Emissão")},
                                                 {QStringLiteral("VLRTOTAL"), QStringLiteral("Total da NF")},
                                                 {QStringLiteral("MESANOAPU"), QStringLiteral("Mês / Ano - Apuração")},
                                                 {QStringLiteral("ID"), QStringLiteral("Identificador")}};
    // Fields without a title, such as CNPJ, UF and CFOP, fall back to their own name.
    return titulos.value(campo, campo);
}

TResultado TClaListaNF::Carrega(const QSqlDatabase& conexao, TClaMemTable& lista) {
    lista.clear();
    QSqlQuery query;
    if (TResultado r = ZepSql::Executa(conexao, query,
                                       QStringLiteral(" select modelo, serie, numnf, cnpj, ie, dtemissao, uf, cfop, "
                                                      "vlrtotal, mesanoapu, id from tbnf where modelo <> '65'"));
        !r)
        return r;
    const ZepSql::TColunas c(query);
    QList<int> colunas;
    // Column positions are found once from the field names, so the SELECT's column order need not
    // match the list's.
    for (const auto& campo : lista.campos())
        colunas << c[campo.nome];
    while (query.next()) {
        QVariantList linha;
        for (int i = 0; i < colunas.size(); ++i) {
            const QString& nome = lista.campos().at(i).nome;
            const int coluna = colunas.at(i);
            // Each field is converted by its name: the date as a date, the total read as cents,
            // the id as an integer, and every other field through the text reader.
            if (nome == QLatin1String("DTEMISSAO"))
                linha << query.value(coluna).toDate();
            else if (nome == QLatin1String("VLRTOTAL"))
                linha << QVariant::fromValue<qint64>(LeCentavos(query.value(coluna)));
            else if (nome == QLatin1String("ID"))
                linha << query.value(coluna).toInt();
            else
                linha << ZepSql::Texto(query, coluna);
        }
        lista.appendRow(linha);
    }
    return {};
}

void TClaListaNF::CopiaChaves(const TClaMemTable& lista, TClaMemTable& notas) {
    notas.clear();
    // Every row of the copy goes in, whatever filter or order the grid applies.
    for (int r = 0; r < lista.count(); ++r) {
        QVariantMap chave;
        for (const char* campo : {"CNPJ", "NUMNF", "MODELO", "SERIE", "IE", "UF"})
            chave.insert(QLatin1String(campo), lista.text(r, QLatin1String(campo)));
        // A null date gives an empty string here.
        chave.insert(QStringLiteral("DTEMISSAO"), lista.value(r, QStringLiteral("DTEMISSAO")).toDate().toString(kData));
        notas.append(chave);
    }
}

bool TClaListaNF::Aceita(Filtro filtro, const QString& cfop) {
    switch (filtro) {
    case Filtro::Todas:
        return true;
    case Filtro::Entradas:
        // toInt on blank or non-numeric text gives 0, so such a CFOP counts as an entry and never
        // as an exit.
        return cfop.trimmed().toInt() <= 4999;
    case Filtro::Saidas:
        return cfop.trimmed().toInt() >= 5000;
    }
    // Reached only with a value outside the enumeration, which lets every note through.
    return true;
}

std::optional<TAviso> TClaListaNF::NumeroBusca(const QString& digitado, QString& numnf) {
    numnf.clear();
    const QString numero = digitado.trimmed();
    if (numero.isEmpty())
        return Mensagem(DialogKind::Warning, QStringLiteral("N° da Nota Fiscal requerido."));
    QString digitos = numero;
    // Dots and commas are dropped only for the digit test; numnf keeps them. For example "1.234"
    // passes and becomes "00001.234".
    digitos.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    if (digitos.isEmpty() || !IsNumericText(digitos))
        return Mensagem(DialogKind::Warning, QStringLiteral("N° da Nota Fiscal inválido."));
    numnf = PadLeft(numero, 9, QLatin1Char('0'));
    return std::nullopt;
}

int TClaListaNF::Localiza(const TClaMemTable& lista, const QList<int>& ordem, const QString& numnf) {
    // Compares the stored text exactly, so numnf must already be padded as NumeroBusca pads it.
    // Rows outside `ordem` are never considered.
    for (int row : ordem)
        if (lista.text(row, QStringLiteral("NUMNF")) == numnf)
            return row;
    return -1;
}

QString TClaListaNF::LinhaRelatorio(const TClaMemTable& lista, int row, const QString& ufInformante) {
    const auto campo = [&lista, row](const char* nome) { return lista.text(row, QLatin1String(nome)); };
    const QString cnpj = campo("CNPJ");
    QString ie = campo("IE");
    // Only a note from the informant's own UF gets the IE mask. An ISENTO, or an IE from another
    // state, is printed as stored.
    if (campo("UF") == ufInformante && ie != QLatin1String("ISENTO"))
        ie = FormatMaskText(QStringLiteral("999.999.999-99;0"), ie);
    QString linha;
    // Each field starts at a fixed column of the 105-character line, so it sits under its heading.
    linha = PutAtColumn(linha, 4, campo("MODELO"));
    linha = PutAtColumn(linha, 11, campo("SERIE"));
    linha = PutAtColumn(linha, 19, campo("NUMNF"));
    linha = PutAtColumn(
        linha, 30,
        FormatMaskText(cnpj.size() == 11 ? QStringLiteral("999.999.999.99;0") : QStringLiteral("99.999.999/9999-99;0"),
                       cnpj));
    linha = PutAtColumn(linha, 51, ie);
    linha = PutAtColumn(linha, 68, lista.value(row, QStringLiteral("DTEMISSAO")).toDate().toString(kData));
    linha = PutAtColumn(linha, 82, campo("UF"));
    linha = PutAtColumn(linha, 86, campo("CFOP"));
    // "###,###,##0.00" is fourteen places wide: the amounts line up with the heading's right edge.
    linha =
        PutAtColumn(linha, 92, FitRight(FormatMoney(lista.value(row, QStringLiteral("VLRTOTAL")).toLongLong()), 14));
    return linha;
}

bool TClaListaNF::EscreveRelatorio(const TClaMemTable& lista, const QList<int>& ordem, const QString& arquivo,
                                   const QString& ufInformante) {
    // An empty order returns before the file is opened, so an existing file is left as it was.
    if (ordem.isEmpty())
        return false;
    QString texto;
    QTextStream out(&texto);
    const QString fim = QStringLiteral("\r\n");
    const QString traco(105, QLatin1Char('-'));
    WriteReportHeader(out, QStringLiteral("Notas Fiscais"), 1, 105);
    out << traco << fim
        << QStringLiteral("Modelo  Serie   Número Nota  Cnpj                 Inscri.Estadual  Data Emissão  UF  CFOP "
                          "     Valor Nota")
        << fim << traco << fim;
    // Only the rows listed are summed, in cents, so the total follows the rows and filter the
    // caller passed in `ordem`.
    qint64 total = 0;
    for (int row : ordem) {
        out << LinhaRelatorio(lista, row, ufInformante) << fim;
        total += lista.value(row, QStringLiteral("VLRTOTAL")).toLongLong();
    }
    // The count and the total of the notes listed, the total under the amounts.
    const QString quantas =
        ordem.size() == 1 ? QStringLiteral("1 nota fiscal") : QStringLiteral("%1 notas fiscais").arg(ordem.size());
    out << traco << fim
        << PutAtColumn(PutAtColumn(QString(), 4, quantas + QStringLiteral(" - total")), 92,
                       FitRight(FormatMoney(total), 14))
        << fim;
    out.flush();
    // QSaveFile writes to a temporary file and replaces `arquivo` only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = CodificaWindows1252(DobraWindows1252(texto, true));
    // Success needs every byte written and then a successful commit.
    return saida.write(bytes) == bytes.size() && saida.commit();
}

TResultado TClaListaNF::TituloExportacao(const QSqlDatabase& conexao, QString& titulo) {
    titulo.clear();
    QSqlQuery query;
    if (TResultado r = ZepSql::Executa(conexao, query, QStringLiteral("SELECT RAZSOCIAL FROM TBID")); !r)
        return r;
    // Only the first row is used. No row leaves the title empty and still succeeds.
    if (query.next())
        titulo = ZepSql::Texto(query, 0).trimmed();
    return {};
}

QList<TColunaExportacao> TClaListaNF::ColunasExportacao(const TClaMemTable& lista) {
    const auto& campos = lista.campos();
    // Titles come from Titulo by field index, so fields without a title export under their names.
    return ColunasDaTabela(lista, [&campos](int c) { return Titulo(campos[c].nome); }, FormatosExportacao());
}

QHash<QString, TFormatoCampo> TClaListaNF::FormatosExportacao() {
    // Only VLRTOTAL is given a format.
    return {{QStringLiteral("VLRTOTAL"), {QStringLiteral("#,##0.00"), 2}}};
}
