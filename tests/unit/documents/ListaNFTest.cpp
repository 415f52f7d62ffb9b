/*
 * Loads four notes into TBNF and turns them into the in-memory fiscal-note list, then checks how
 * that list is used. SetUp runs the inserts before TClaListaNF::Carrega, so every test starts from
 * the same loaded list. The tests cover which models are loaded, how amounts become cents, copying
 * the rows into the data module's notes table, the CFOP filter, checking and padding a searched
 * number, and the fixed-width text report. The last test runs the command-line tool, which lists
 * and exports the same notes. Localiza and EscreveRelatorio take an explicit list of rows, which
 * todas() supplies in table order.
 */
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "db/TClaMemTable.h"
#include "db/TDMZep.h"
#include "documents/TClaListaNF.h"
#include "export/TClaExportaPlanilha.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One TBNF row written as text. The insert casts total to NUMERIC(15,2) in SQL, so an amount such
// as 1000000.05 reaches the engine exactly as written.
struct NotaTeste {
    const char *modelo, *numnf, *cnpj, *ie, *uf, *cfop, *total;
};

// An entry, two exits (one of them to a CPF, exempt) and an NFC-e that no list of fiscal notes shows.
constexpr NotaTeste kNotas[] = {
    {"01", "000000123", "11222333000181", "110042490114", "SP", "1102", "1234.56"},
    {"55", "000000124", "12345678909", "ISENTO", "SP", "5102", "10.00"},
    {"65", "000000999", "", "", "SP", "5102", "5.00"},
    {"01", "000000777", "33000167000101", "12345678", "RJ", "6102", "1000000.05"},
};

class ListaNFTest : public ::testing::Test {
protected:
    // Every row is inserted with ID 0, yet the first test expects each loaded ID to be positive.
    void SetUp() override {
        ASSERT_TRUE(banco.ok());
        // banco.exec returns an empty string on success and the engine's message otherwise, so
        // comparing it with QString() prints the error when an insert fails.
        for (const NotaTeste& n : kNotas)
            ASSERT_EQ(banco.exec(QStringLiteral(
                                     "INSERT INTO TBNF (ID, MODELO, SERIE, NUMNF, CNPJ, IE, UF, CFOP, DTEMISSAO, "
                                     "VLRTOTAL, MESANOAPU) VALUES (0, :M, '1', :N, :C, :I, :U, :F, DATE '2024-03-05', "
                                     "CAST(:T AS NUMERIC(15,2)), '032024')"),
                                 {{":M", n.modelo},
                                  {":N", n.numnf},
                                  {":C", n.cnpj},
                                  {":I", n.ie},
                                  {":U", n.uf},
                                  {":F", n.cfop},
                                  {":T", n.total}}),
                      QString());
        // Carrega fills the list created by CriaLista in place, and it must run after the inserts.
        // Its result converts to bool.
        ASSERT_TRUE(TClaListaNF::Carrega(banco.db(), *lista));
    }

    // Every row index from 0 to count() - 1, in table order, to use as the selection for Localiza
    // and EscreveRelatorio.
    QList<int> todas() const {
        QList<int> o;
        for (int r = 0; r < lista->count(); ++r)
            o << r;
        return o;
    }

    TempDatabase banco;
    // Records any dialog the code would show, so a test can require that none appeared.
    ScriptedDialogs dialogs;
    // Created once per fixture by CriaLista and owned here. SetUp loads into it after the rows
    // exist.
    std::unique_ptr<TClaMemTable> lista{TClaListaNF::CriaLista()};
};

} // namespace

// Only three of the four notes load: the model 65 note is left out. VLRTOTAL comes back as integer
// cents, so 1000000.05 becomes 100000005, and the date comes back as a QDate.
TEST_F(ListaNFTest, CarregaTudoMenosNFCeComTotalEmCentavos) {
    ASSERT_EQ(lista->count(), 3);
    QStringList numeros;
    for (int r = 0; r < lista->count(); ++r)
        numeros << lista->text(r, QStringLiteral("NUMNF"));
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList{"000000123", "000000124", "000000777"}));
    // Localiza returns the row index of the number within the given rows, or -1 when there is no
    // match.
    const int r = TClaListaNF::Localiza(*lista, todas(), QStringLiteral("000000777"));
    EXPECT_EQ(lista->value(r, QStringLiteral("VLRTOTAL")).toLongLong(), 100000005);
    EXPECT_EQ(lista->value(r, QStringLiteral("DTEMISSAO")).toDate(), QDate(2024, 3, 5));
    EXPECT_GT(lista->value(r, QStringLiteral("ID")).toInt(), 0);

    // CopiaChaves replaces the contents of the data module's TBNotas. The stale "velha" row
    // disappears and three rows remain. The date is then read as dd/MM/yyyy text, and a CPF or
    // ISENTO is kept as stored.
    TClaMemTable& notas = banco.dm().TBNotas();
    notas.append({{QStringLiteral("NUMNF"), QStringLiteral("velha")}});
    TClaListaNF::CopiaChaves(*lista, notas);
    ASSERT_EQ(notas.count(), 3);
    const int n = notas.locate({QStringLiteral("NUMNF")}, {QStringLiteral("000000124")});
    ASSERT_GE(n, 0);
    EXPECT_EQ(notas.text(n, QStringLiteral("CNPJ")), QStringLiteral("12345678909"));
    EXPECT_EQ(notas.text(n, QStringLiteral("DTEMISSAO")), QStringLiteral("05/03/2024"));
    EXPECT_EQ(notas.text(n, QStringLiteral("IE")), QStringLiteral("ISENTO"));
}

// Entradas accepts CFOPs up to 4999 and Saidas accepts 5000 and above; Todas accepts any CFOP. The
// 4999/5000 pairs pin the boundary from both sides.
TEST_F(ListaNFTest, FiltroPeloCfop) {
    using F = TClaListaNF::Filtro;
    const struct {
        F filtro;
        const char* cfop;
        bool aceita;
    } casos[] = {{F::Todas, "5102", true},     {F::Entradas, "1102", true}, {F::Entradas, "4999", true},
                 {F::Entradas, "5000", false}, {F::Saidas, "5000", true},   {F::Saidas, "4999", false},
                 {F::Saidas, "6102", true},    {F::Entradas, "6102", false}};
    for (const auto& c : casos)
        EXPECT_EQ(TClaListaNF::Aceita(c.filtro, QLatin1String(c.cfop)), c.aceita) << c.cfop;
}

// NumeroBusca trims the typed text and left-pads it with zeros to nine characters. It returns a
// Warning TAviso instead of a number when the text is blank, or when it has letters or only
// separators. "1.23" passes the character check and becomes 000001.23, which Localiza cannot find.
TEST_F(ListaNFTest, NumeroDaBusca) {
    const struct {
        const char* digitado;
        const char* numero;
        const char* mensagem;
    } casos[] = {
        {"123", "000000123", nullptr},
        {" 124 ", "000000124", nullptr},
        {"1.23", "000001.23", nullptr}, // passes the test, padded as typed: it finds nothing
        {"", "", "N° da Nota Fiscal requerido."},
        {"   ", "", "N° da Nota Fiscal requerido."},
        {"12A", "", "N° da Nota Fiscal inválido."},
        {".,", "", "N° da Nota Fiscal inválido."},
    };
    for (const auto& c : casos) {
        QString numero;
        const std::optional<TAviso> aviso = TClaListaNF::NumeroBusca(QString::fromUtf8(c.digitado), numero);
        EXPECT_EQ(numero, QLatin1String(c.numero)) << c.digitado;
        EXPECT_EQ(aviso ? aviso->texto : QString(), QString::fromUtf8(c.mensagem ? c.mensagem : "")) << c.digitado;
        if (aviso) {
            EXPECT_EQ(aviso->tipo, DialogKind::Warning);
        }
    }
    // NumeroBusca returns its warning rather than showing it, so the scripted dialogs must have
    // recorded nothing.
    EXPECT_TRUE(dialogs.events.isEmpty());
    EXPECT_EQ(TClaListaNF::Localiza(*lista, todas(), QStringLiteral("000001.23")), -1);
}

// Writes the three notes in the order given. Each line ends in CR LF, so splitting on LF leaves a
// CR on twelve lines and an empty thirteenth piece. Rows are 105 characters wide. CNPJ and CPF get
// punctuation and the SP inscription is punctuated, while ISENTO and the RJ inscription print as
// stored. The total line sums 1.234,56 + 10,00 + 1.000.000,05 = 1.001.244,61.
TEST_F(ListaNFTest, RelatorioDe105Colunas) {
    const QString arquivo = banco.path(QStringLiteral("arquivo.txt"));
    QList<int> ordem{TClaListaNF::Localiza(*lista, todas(), QStringLiteral("000000123")),
                     TClaListaNF::Localiza(*lista, todas(), QStringLiteral("000000124")),
                     TClaListaNF::Localiza(*lista, todas(), QStringLiteral("000000777"))};
    ASSERT_TRUE(TClaListaNF::EscreveRelatorio(*lista, ordem, arquivo, QStringLiteral("SP")));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    // Heading of four lines, rule, titles, rule, three notes, rule, count and total, and the last
    // line break.
    ASSERT_EQ(linhas.size(), 13);
    for (const QByteArray& l : linhas.mid(0, 12))
        EXPECT_TRUE(l.endsWith('\r'));
    EXPECT_TRUE(linhas[2].startsWith("Notas Fiscais"));
    EXPECT_EQ(linhas[4].trimmed(), QByteArray(105, '-'));
    // The titles line is 105 characters plus its CR.
    EXPECT_EQ(linhas[5].size(), 106);
    const QByteArray esperadas[] = {
        "   01     1       000000123  11.222.333/0001-81   110.042.490-114  05/03/2024    SP  1102        1.234,56",
        "   55     1       000000124  123.456.789.09       ISENTO           05/03/2024    SP  5102           10,00",
        "   01     1       000000777  33.000.167/0001-01   12345678         05/03/2024    RJ  6102    1.000.000,05",
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(linhas[7 + i].chopped(1), esperadas[i]) << i;
        EXPECT_EQ(linhas[7 + i].size() - 1, 105) << i; // the amount ends under "Valor Nota"
    }
    EXPECT_EQ(linhas[10].trimmed(), QByteArray(105, '-'));
    // The count text is 26 characters long and the amount 12, so 67 spaces put the total's last
    // digit in column 105, under the amounts above it.
    EXPECT_EQ(linhas[11].chopped(1),
              QByteArray("   3 notas fiscais - total") + QByteArray(105 - 26 - 12, ' ') + "1.001.244,61");

    // The earlier report is removed first, so the existence check shows that an empty row order
    // makes EscreveRelatorio fail without creating a file.
    QFile::remove(arquivo);
    EXPECT_FALSE(TClaListaNF::EscreveRelatorio(*lista, {}, arquivo, QStringLiteral("SP")));
    EXPECT_FALSE(QFile::exists(arquivo));
}

namespace {

// Runs the tool's "notas" command with the given arguments and waits up to two minutes. It stores
// the exit code when a pointer is given and returns standard output decoded as UTF-8.
QString cli(const QStringList& args, int* codigo = nullptr) {
    QProcess p;
    p.start(QStringLiteral(ZEP_CLI_PATH), QStringList{QStringLiteral("notas")} + args);
    EXPECT_TRUE(p.waitForFinished(120000));
    if (codigo)
        *codigo = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Adds a TBID row with the company name, then disconnects so the tool can open the database file
// itself. --saidas prints the two exit notes as tab-separated lines with Brazilian amounts. No
// filter gives three lines and --entradas gives one.
TEST_F(ListaNFTest, ZepCliListaEExporta) {
    ASSERT_EQ(
        banco.exec(QStringLiteral("INSERT INTO TBID (CNPJ, RAZSOCIAL) VALUES ('11222333000181', 'PAPELARIA ÁGUIA')")),
        QString());
    banco.desconecta();
    int codigo = -1;
    const QString saidas = cli({QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--saidas")}, &codigo);
    EXPECT_EQ(codigo, 0);
    QStringList linhas = saidas.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{
                          "01\t1\t000000777\t33000167000101\t12345678\t05/03/2024\tRJ\t6102\t1.000.000,05",
                          "55\t1\t000000124\t12345678909\tISENTO\t05/03/2024\tSP\t5102\t10,00",
                      }));
    EXPECT_EQ(cli({QStringLiteral("--banco"), banco.filePath()}).count(QLatin1Char('\n')), 3);
    EXPECT_EQ(cli({QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--entradas")}, &codigo)
                  .count(QLatin1Char('\n')),
              1);

    // The .xls export of the entries is read back by a Python script. It is given the file and
    // "0,3,4" and prints JSON with a row count and cells keyed "row,column", each holding a value
    // and a type.
    const QString xls = banco.path(QStringLiteral("notas.xls"));
    cli({QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--entradas"), QStringLiteral("--exportar"), xls},
        &codigo);
    ASSERT_EQ(codigo, 0);
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(ZEP_TEST_SCRIPTS_DIR "/le_planilha.py"), xls, QStringLiteral("0,3,4")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QJsonObject planilha = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    // Five rows: the TBID company name in row 0, the titles in row 3 and the one entry note in row
    // 4. The note's date is typed as a date and its total is the number 1234.56.
    EXPECT_EQ(planilha.value(QStringLiteral("linhas")).toInt(), 5);
    const QJsonObject celulas = planilha.value(QStringLiteral("celulas")).toObject();
    EXPECT_EQ(celulas.value(QStringLiteral("0,3")).toObject().value(QStringLiteral("valor")).toString(),
              QStringLiteral("PAPELARIA ÁGUIA"));
    EXPECT_EQ(celulas.value(QStringLiteral("3,1")).toObject().value(QStringLiteral("valor")).toString(),
              QStringLiteral("Série"));
    EXPECT_EQ(celulas.value(QStringLiteral("4,2")).toObject().value(QStringLiteral("valor")).toString(),
              QStringLiteral("000000123"));
    EXPECT_EQ(celulas.value(QStringLiteral("4,5")).toObject().value(QStringLiteral("tipo")).toString(),
              QStringLiteral("data"));
    EXPECT_DOUBLE_EQ(celulas.value(QStringLiteral("4,8")).toObject().value(QStringLiteral("valor")).toDouble(),
                     1234.56);

    // .xlsx and .csv exports succeed and create the file. An .ods name exits with 1, and
    // --entradas with --saidas together exit with 2.
    for (const char* sufixo : {"xlsx", "csv"}) {
        const QString arquivo = banco.path(QStringLiteral("notas.") + QLatin1String(sufixo));
        cli({QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--exportar"), arquivo}, &codigo);
        EXPECT_EQ(codigo, 0) << sufixo;
        EXPECT_TRUE(QFile::exists(arquivo)) << sufixo;
    }
    cli({QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--exportar"), banco.path("notas.ods")}, &codigo);
    EXPECT_EQ(codigo, 1);
    cli({QStringLiteral("--entradas"), QStringLiteral("--saidas"), QStringLiteral("--banco"), banco.filePath()},
        &codigo);
    EXPECT_EQ(codigo, 2);
}
