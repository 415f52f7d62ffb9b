/*
 * Exercises the export layer end to end. A synthetic row source and eight fixed columns feed the
 * .xls and .xlsx writers, the CSV writer and the TClaExportaPlanilha front end, which picks a
 * format by file extension. Spreadsheets are read back by an external Python script whose JSON
 * output is navigated with celula and texto, so cells, number formats, merges and page setup are
 * checked as a real reader sees them. Other tests cover the pt_BR locale, per-format row limits,
 * cancellation through a progress callback or a gauge window factory, and the exact bytes of the
 * CSV.
 */
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "common/TGaugeCla.h"
#include "common/ZepWindows1252.h"
#include "export/TClaArquivoCsv.h"
#include "export/TClaExportaPlanilha.h"
#include "export/TClaPlanilhaXls.h"
#include "export/TClaPlanilhaXlsx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// Rows made on demand: row r has note number r+1, a leading-zero code, a date and an amount in cents.
class FonteSintetica : public TFonteExportacao {
public:
    explicit FonteSintetica(int linhas) : linhas_(linhas) {}
    // The row count is fixed at construction, and Valor answers for any row index without touching
    // storage.
    int Linhas() const override { return linhas_; }
    // Column 0 is a model, 1 a nine-digit zero-padded note number (row 0 gives "000000001"), 2 a
    // code whose leading zero must survive, 3 a date cycling over 30 days from 2024-03-05, 4 an
    // amount in cents, 5 non-ASCII text, 6 a plain integer, and any other column a placeholder.
    QVariant Valor(int linha, int coluna) const override {
        switch (coluna) {
        case 0:
            return QStringLiteral("01");
        case 1:
            return QString::number(linha + 1).rightJustified(9, QLatin1Char('0'));
        case 2:
            return QStringLiteral("01234");
        case 3:
            return QDate(2024, 3, 5).addDays(linha % 30);
        case 4:
            // This is an amount in cents, so with two decimals row 0's 123456 reads back as
            // 1234.56 and row 2's 123458 as 1234.58.
            return QVariant::fromValue<qint64>(123456 + linha);
        case 5:
            // The accented letters and the euro sign check each output's encoding; the euro sign
            // exists in Windows-1252 but not in Latin-1.
            return QStringLiteral("Ação €");
        case 6:
            return 7;
        default:
            return QStringLiteral("x");
        }
    }

private:
    int linhas_;
};

// The last value of each entry equals the column's own position, so data cell (r, c) is expected
// to show Valor(r, c). For example, "Total da NF" with format #,##0.00 and 2 shows 123456 as
// 1234.56, and the Outro kind is expected to leave its cell empty.
QList<TColunaExportacao> colunasTeste() {
    return {{QStringLiteral("Modelo"), TTipoCampo::Texto, {}, 0, 0},
            {QStringLiteral("Nro. NF"), TTipoCampo::Texto, {}, 0, 1},
            {QStringLiteral("CNPJ"), TTipoCampo::Texto, {}, 0, 2},
            {QStringLiteral("Emissão"), TTipoCampo::Data, {}, 0, 3},
            {QStringLiteral("Total da NF"), TTipoCampo::Numero, QStringLiteral("#,##0.00"), 2, 4},
            {QStringLiteral("Série"), TTipoCampo::Texto, {}, 0, 5},
            {QStringLiteral("Qtd"), TTipoCampo::Numero, {}, 0, 6},
            {QStringLiteral("Outro"), TTipoCampo::Outro, {}, 0, 7}};
}

// Runs le_planilha.py on the file with a comma-separated list of row indexes to report, and parses
// its stdout as a JSON object. The default asks for the title, the second title row, the header
// and the first data row. A timeout or nonzero exit is recorded as a failure, but whatever object
// was parsed is still returned.
QJsonObject lePlanilha(const QString& arquivo, const QString& linhas = QStringLiteral("0,2,3,4")) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(ZEP_TEST_SCRIPTS_DIR "/le_planilha.py"), arquivo, linhas});
    // The limit is five minutes because the full-sheet test reads a file of several megabytes.
    EXPECT_TRUE(p.waitForFinished(300000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Cells are keyed "row,column" with zero-based indexes. A missing cell gives an empty object,
// whose fields then read as empty strings.
QJsonObject celula(const QJsonObject& planilha, int linha, int coluna) {
    return planilha.value(QStringLiteral("celulas"))
        .toObject()
        .value(QStringLiteral("%1,%2").arg(linha).arg(coluna))
        .toObject();
}

QString texto(const QJsonObject& o, const char* campo) {
    return o.value(QLatin1String(campo)).toString();
}

// Both spreadsheet formats must read back with the same cells.
class PlanilhaTest : public ::testing::TestWithParam<const char*> {
protected:
    QTemporaryDir dir;
    // The test parameter becomes the extension, so each instance writes lista.xls or lista.xlsx in
    // its own temporary directory.
    QString arquivo() const { return dir.filePath(QStringLiteral("lista.") + QLatin1String(GetParam())); }
    // Dispatches on the parameter to the matching writer with the same columns and title; by
    // default no progress callback is given.
    TResultadoEscrita escreve(const TFonteExportacao& fonte, const TAvancoExportacao& avanco = {}) const {
        return QByteArray(GetParam()) == "xls"
                   ? TClaPlanilhaXls::Escreve(arquivo(), colunasTeste(), fonte, QStringLiteral("Empresa Ltda"), avanco)
                   : TClaPlanilhaXlsx::Escreve(arquivo(), colunasTeste(), fonte, QStringLiteral("Empresa Ltda"),
                                               avanco);
    }
};

TEST_P(PlanilhaTest, CelulasLidasDeVoltaPorUmLeitorReal) {
    ASSERT_EQ(escreve(FonteSintetica(3)), TResultadoEscrita::Ok);
    const QJsonObject p = lePlanilha(arquivo());
    EXPECT_EQ(texto(p, "folha"), QStringLiteral("Plan1"));
    EXPECT_EQ(p.value(QStringLiteral("linhas")).toInt(), 7); // four title rows and three data rows

    // Row 0, column 3 (D1) holds the company title above the data.
    const QJsonObject titulo = celula(p, 0, 3);
    EXPECT_EQ(texto(titulo, "valor"), QStringLiteral("Empresa Ltda"));

    const QStringList rotulos{"Modelo", "Nro. NF", "CNPJ", "Emissão", "Total da NF", "Série", "Qtd", "Outro"};
    // Row 3 is the header row, all text, in column order.
    for (int c = 0; c < rotulos.size(); ++c) {
        EXPECT_EQ(texto(celula(p, 3, c), "tipo"), QStringLiteral("texto")) << c;
        EXPECT_EQ(texto(celula(p, 3, c), "valor"), rotulos[c]) << c;
    }

    // Row 4 is the first data row. The code must stay text so its leading zero is kept.
    const QJsonObject codigo = celula(p, 4, 2);
    EXPECT_EQ(texto(codigo, "tipo"), QStringLiteral("texto"));
    EXPECT_EQ(texto(codigo, "valor"), QStringLiteral("01234"));
    EXPECT_EQ(texto(codigo, "fonte"), QStringLiteral("Arial"));
    EXPECT_EQ(texto(celula(p, 4, 1), "valor"), QStringLiteral("000000001"));
    EXPECT_EQ(texto(celula(p, 4, 5), "valor"), QStringLiteral("Ação €"));

    const QJsonObject total = celula(p, 4, 4);
    EXPECT_EQ(texto(total, "tipo"), QStringLiteral("numero"));
    // Stored as a real number, 123456 cents divided by 100, with the column's format attached.
    EXPECT_DOUBLE_EQ(total.value(QStringLiteral("valor")).toDouble(), 1234.56);
    EXPECT_EQ(texto(total, "formato"), QStringLiteral("#,##0.00"));
    EXPECT_DOUBLE_EQ(celula(p, 4, 6).value(QStringLiteral("valor")).toDouble(), 7);

    const QJsonObject data = celula(p, 4, 3);
    EXPECT_EQ(texto(data, "formato"), QStringLiteral("dd/mm/yyyy"));
    // The two formats record dates and layout differently, so the checks split: xls keeps a
    // date-typed cell, while xlsx keeps a serial day number.
    if (QByteArray(GetParam()) == "xls") {
        EXPECT_EQ(texto(data, "tipo"), QStringLiteral("data"));
        EXPECT_EQ(texto(data, "valor"), QStringLiteral("2024-03-05"));
        EXPECT_TRUE(titulo.value(QStringLiteral("negrito")).toBool());
        EXPECT_FALSE(codigo.value(QStringLiteral("negrito")).toBool());
        const QJsonArray mescladas = p.value(QStringLiteral("mescladas")).toArray();
        ASSERT_EQ(mescladas.size(), 2);
        EXPECT_EQ(mescladas[0].toArray(), (QJsonArray{0, 1, 3, 17}));
        EXPECT_EQ(mescladas[1].toArray(), (QJsonArray{2, 3, 3, 24}));
    } else {
        EXPECT_EQ(texto(data, "tipo"), QStringLiteral("numero"));
        EXPECT_DOUBLE_EQ(data.value(QStringLiteral("valor")).toDouble(), 45356); // 05/03/2024
        EXPECT_EQ(p.value(QStringLiteral("mescladas")).toArray(), (QJsonArray{"D1:Q1", "D3:X3"}));
        // Page setup is checked on xlsx only: 85% scale, centred, a left margin of 0 and a top
        // margin of 0.5.
        EXPECT_EQ(texto(p, "escala"), QStringLiteral("85"));
        EXPECT_EQ(texto(p, "centrada"), QStringLiteral("1"));
        const QJsonObject m = p.value(QStringLiteral("margens")).toObject();
        EXPECT_EQ(texto(m, "left"), QStringLiteral("0"));
        EXPECT_EQ(texto(m, "top"), QStringLiteral("0.5"));
        EXPECT_EQ(texto(p, "fontePadrao"), QStringLiteral("Arial"));
        EXPECT_EQ(texto(p, "tamanhoPadrao"), QStringLiteral("10"));
    }
    // The empty kind leaves the cell empty.
    EXPECT_NE(texto(celula(p, 4, 7), "valor"), QStringLiteral("x"));
}

// Under the locale of every Brazilian user (decimal comma) the numbers are still written in the
// file's own notation: the reader refuses any other.
TEST_P(PlanilhaTest, NumerosNaNotacaoDoArquivoSobPtBr) {
    // Saves the current C locale so it can be put back after the write.
    const QByteArray anterior = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "pt_BR.UTF-8"), nullptr) << "locale pt_BR.UTF-8 ausente (o set-up o gera)";
    // Confirms the switch really produced a decimal comma; otherwise the test would prove nothing.
    const bool virgula = std::localeconv()->decimal_point == std::string(",");
    const TResultadoEscrita escrita = escreve(FonteSintetica(3));
    // The locale is restored before any ASSERT, which would return early and leave pt_BR in force
    // for later tests.
    std::setlocale(LC_ALL, anterior.constData());
    ASSERT_TRUE(virgula);
    ASSERT_EQ(escrita, TResultadoEscrita::Ok);
    // Rows 4 to 6 are the three data rows; row 6 carries 123458 cents.
    const QJsonObject p = lePlanilha(arquivo(), QStringLiteral("4,5,6"));
    EXPECT_DOUBLE_EQ(celula(p, 4, 4).value(QStringLiteral("valor")).toDouble(), 1234.56);
    EXPECT_DOUBLE_EQ(celula(p, 6, 4).value(QStringLiteral("valor")).toDouble(), 1234.58);
    if (QByteArray(GetParam()) == "xlsx") {
        EXPECT_EQ(texto(p.value(QStringLiteral("margens")).toObject(), "top"), QStringLiteral("0.5"));
        // The xlsx margins and column widths must still be readable under the comma locale.
        EXPECT_FALSE(p.value(QStringLiteral("larguras")).toArray().isEmpty());
    }
}

TEST_P(PlanilhaTest, CancelarNaoDeixaArquivo) {
    int chamadas = 0;
    // The callback asks to stop on its tenth call. The writer must report Cancelado and leave no
    // file behind.
    EXPECT_EQ(escreve(FonteSintetica(50), [&chamadas] { return ++chamadas < 10; }), TResultadoEscrita::Cancelado);
    EXPECT_FALSE(QFile::exists(arquivo()));
}

// Every PlanilhaTest runs once for xls and once for xlsx.
INSTANTIATE_TEST_SUITE_P(Formatos, PlanilhaTest, ::testing::Values("xls", "xlsx"));

TEST(PlanilhaXls, FolhaCheiaNoLimiteEUmaLinhaAMaisFalha) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("cheia.xls"));
    // The writer's maximum number of data rows. With the title rows this fills the sheet, so the
    // last row, index 65535, holds note number n.
    const int n = TClaPlanilhaXls::MaxLinhasDados;
    // Big enough for the compound file to need more than the header's 109 FAT sectors.
    ASSERT_EQ(TClaPlanilhaXls::Escreve(arquivo, colunasTeste(), FonteSintetica(n), QString()), TResultadoEscrita::Ok);
    // 109 FAT sectors of 128 entries each, with every entry covering a 512-byte sector. A file
    // above that size needs FAT sectors beyond the header's list.
    EXPECT_GT(QFileInfo(arquivo).size(), 109LL * 128 * 512);
    // Only the last row is requested, to keep the script's output small.
    const QJsonObject p = lePlanilha(arquivo, QStringLiteral("65535"));
    EXPECT_EQ(p.value(QStringLiteral("linhas")).toInt(), TClaPlanilhaXls::MaxLinhasFolha);
    EXPECT_EQ(texto(celula(p, 65535, 1), "valor"), QString::number(n).rightJustified(9, QLatin1Char('0')));

    const QString demais = dir.filePath(QStringLiteral("demais.xls"));
    // One row over the maximum fails and leaves no partial file.
    EXPECT_EQ(TClaPlanilhaXls::Escreve(demais, colunasTeste(), FonteSintetica(n + 1), QString()),
              TResultadoEscrita::Falhou);
    EXPECT_FALSE(QFile::exists(demais));
}

// An optional check that an office suite opens the file; it is skipped where soffice is not
// installed.
TEST(PlanilhaXls, AbreNoLibreOfficeQuandoInstalado) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice ausente";
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("lista.xls"));
    ASSERT_EQ(TClaPlanilhaXls::Escreve(arquivo, colunasTeste(), FonteSintetica(2), QString()), TResultadoEscrita::Ok);
    QProcess p;
    // Headless conversion to CSV in the same directory produces lista.csv.
    p.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("csv"),
                      QStringLiteral("--outdir"), dir.path(), arquivo});
    ASSERT_TRUE(p.waitForFinished(120000));
    QFile csv(dir.filePath(QStringLiteral("lista.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Row 1's zero-padded note number shows the data rows were read with their leading zeros.
    EXPECT_TRUE(csv.readAll().contains("000000002"));
}

TEST(ArquivoCsv, Celulas) {
    // The source index does not matter here, because Celula receives the value directly.
    const TColunaExportacao t{QStringLiteral("T"), TTipoCampo::Texto, {}, 0, 0};
    const TColunaExportacao d{QStringLiteral("D"), TTipoCampo::Data, {}, 0, 0};
    const TColunaExportacao m{QStringLiteral("M"), TTipoCampo::Numero, QStringLiteral("#,##0.00"), 2, 0};
    const TColunaExportacao i{QStringLiteral("I"), TTipoCampo::Numero, {}, 0, 0};
    const TColunaExportacao o{QStringLiteral("O"), TTipoCampo::Outro, {}, 0, 0};
    // In these cases text is trimmed and its semicolons removed. A run of five or more digits then
    // gets a leading apostrophe, while "0123" and mixed text do not. Dates become dd/MM/yyyy and a
    // null date becomes empty. Cents print with two decimals and a comma, so -5 gives "-0,05".
    // Plain integers print as they are, and the Outro kind prints nothing.
    const struct {
        TColunaExportacao coluna;
        QVariant valor;
        QString esperado;
    } casos[] = {
        {t, QStringLiteral("01234"), QStringLiteral("'01234")},
        {t, QStringLiteral("0123"), QStringLiteral("0123")},
        {t, QStringLiteral(" 12345678000195 "), QStringLiteral("'12345678000195")},
        {t, QStringLiteral("ABCDE1"), QStringLiteral("ABCDE1")},
        {t, QStringLiteral("A;B"), QStringLiteral("AB")},
        {t, QStringLiteral("1;2345"), QStringLiteral("'12345")},
        {d, QDate(2024, 3, 5), QStringLiteral("05/03/2024")},
        {d, QVariant(), QString()},
        {m, QVariant::fromValue<qint64>(123456), QStringLiteral("1234,56")},
        {m, QVariant::fromValue<qint64>(-5), QStringLiteral("-0,05")},
        {i, 42, QStringLiteral("42")},
        {o, QStringLiteral("x"), QString()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TClaArquivoCsv::Celula(c.coluna, c.valor), c.esperado) << c.valor.toString().toStdString();
}

// The whole file is compared byte for byte: header plus one row, semicolon separated, CRLF
// endings, Windows-1252 encoded, with the Outro column left empty.
TEST(ArquivoCsv, Windows1252ComCrLf) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("temp.csv"));
    ASSERT_EQ(TClaArquivoCsv::Escreve(arquivo, colunasTeste(), FonteSintetica(1)), TResultadoEscrita::Ok);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray esperado =
        CodificaWindows1252(QStringLiteral("Modelo;Nro. NF;CNPJ;Emissão;Total da NF;Série;Qtd;Outro\r\n"
                                           "01;'000000001;'01234;05/03/2024;1234,56;Ação €;7;\r\n"));
    EXPECT_EQ(f.readAll(), esperado);
}

// A gauge window that asks to cancel after a few refreshes.
class GaugeQueCancela : public TGaugeWindow {
public:
    explicit GaugeQueCancela(int depois) : depois_(depois) {}
    void open(const QString&, const QString&, int) override {}
    void refresh(int, const QString&) override { ++refreshes_; }
    // Asks to cancel once refresh has been called depois times.
    bool isCancelado() const override { return refreshes_ >= depois_; }
    void finish() override {}

private:
    int depois_;
    int refreshes_ = 0;
};

class ExportaPlanilhaTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // Clears the gauge factory so a cancelling gauge set by one test cannot reach the next.
    void TearDown() override { TGaugeCla::SetWindowFactory({}); }
    // Each call writes a new FonteSintetica of the given size under the test's directory, with
    // "Empresa" as the title.
    TClaExportaPlanilha::Resultado grava(int linhas, const char* nome) {
        return TClaExportaPlanilha::Grava(dir.filePath(QLatin1String(nome)), colunasTeste(), FonteSintetica(linhas),
                                          QStringLiteral("Empresa"));
    }
};

TEST_F(ExportaPlanilhaTest, FormatoPelaExtensaoELimiteDeCadaUm) {
    using R = TClaExportaPlanilha::Resultado;
    // 65536 rows exceed an xls sheet but fit in xlsx; the 4 title rows bring the sheet to 65540
    // rows.
    R r = grava(65536, "a.xlsx");
    EXPECT_EQ(r.situacao, R::Gerada);
    EXPECT_EQ(r.arquivo, dir.filePath(QStringLiteral("a.xlsx")));
    EXPECT_EQ(lePlanilha(r.arquivo, QStringLiteral("4")).value(QStringLiteral("linhas")).toInt(), 65536 + 4);

    // CSV takes the same list, with one CRLF per row plus the header.
    r = grava(65537, "b.csv");
    EXPECT_EQ(r.situacao, R::Gerada);
    QFile csv(r.arquivo);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll().count("\r\n"), 65537 + 1);

    // A small xls list is written without any warning.
    r = grava(2, "c.xls");
    EXPECT_EQ(r.situacao, R::Gerada);
    EXPECT_TRUE(r.aviso.texto.isEmpty());
    EXPECT_EQ(lePlanilha(r.arquivo, QStringLiteral("4")).value(QStringLiteral("linhas")).toInt(), 2 + 4);

    // The title rows above the data leave a 97-2003 sheet room for 65532 rows, a 2007 one for
    // 1048572; a longer list writes nothing and says which formats take it.
    for (const int n : {65537, 65533}) {
        // 65533 is one over the xls capacity of 65532 and 65537 is well over; both are refused
        // with the same warning.
        r = grava(n, "d.xls");
        EXPECT_EQ(r.situacao, R::Recusada);
        EXPECT_EQ(r.aviso.tipo, DialogKind::Warning);
        EXPECT_EQ(r.aviso.texto,
                  QStringLiteral("Quantidade de registros maior que 65532.\rEscolha o formato .xlsx ou .csv."));
    }
    // Just over the xlsx capacity, which the warning states as 1048572; only csv is offered.
    r = grava(TClaExportaPlanilha::kLimiteXlsx - 3, "e.xlsx");
    EXPECT_EQ(r.situacao, R::Recusada);
    EXPECT_EQ(r.aviso.texto, QStringLiteral("Quantidade de registros limitado em 1048572.\rEscolha o formato .csv."));
    // An unknown extension is refused as well.
    r = grava(2, "f.ods");
    EXPECT_EQ(r.situacao, R::Recusada);
    // No refused request leaves a file, and no dialog was shown, since warnings come back in the
    // result.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("d.xls"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("e.xlsx"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("f.ods"))));
    EXPECT_TRUE(dialogs.events.isEmpty());

    // ComExtensao appends .xlsx when the name has no recognised extension. It keeps a known one
    // whatever its case, and treats a numeric suffix as part of the name.
    EXPECT_EQ(TClaExportaPlanilha::ComExtensao(QStringLiteral("/p/notas")), QStringLiteral("/p/notas.xlsx"));
    EXPECT_EQ(TClaExportaPlanilha::ComExtensao(QStringLiteral("/p/notas.CSV")), QStringLiteral("/p/notas.CSV"));
    EXPECT_EQ(TClaExportaPlanilha::ComExtensao(QStringLiteral("/p/n.2024")), QStringLiteral("/p/n.2024.xlsx"));
}

// A cancelled export leaves no file in any format: half a list is not what was asked for.
TEST_F(ExportaPlanilhaTest, CancelarNaoDeixaArquivo) {
    using R = TClaExportaPlanilha::Resultado;
    // Every gauge created during the export cancels after three refreshes.
    TGaugeCla::SetWindowFactory([] { return std::make_unique<GaugeQueCancela>(3); });
    for (const char* nome : {"a.xlsx", "a.xls", "a.csv"}) {
        // xlsx and csv get 70000 rows, while xls gets 70000 / 14 = 5000, under its 65532 limit, so
        // cancellation rather than refusal is what stops it.
        const R r = grava(70000 / (QByteArray(nome) == "a.xls" ? 14 : 1), nome);
        EXPECT_EQ(r.situacao, R::Cancelada) << nome;
        EXPECT_FALSE(QFile::exists(r.arquivo)) << nome;
    }
}

} // namespace
