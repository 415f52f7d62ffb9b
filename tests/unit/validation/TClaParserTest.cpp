// The delimited-line reader: splitting, comments, quotes and the Windows-1252 files.
#include "validation/TClaParser.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

QStringList campos(const QString& linha, QChar sep = QLatin1Char('|')) {
    TClaParser p;
    p.ParseString(linha, sep);
    return p.Fields();
}

} // namespace

TEST(TClaParser, DivisaoDeLinhas) {
    struct Caso {
        const char* linha;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"5102|Venda", {"5102", "Venda"}},
        {"5102|Venda|", {"5102", "Venda", ""}}, // trailing separator: one more, empty field
        {"5102|", {"5102", ""}},
        {"|", {"", ""}},
        {"a||b", {"a", "", "b"}},
        {"a||", {"a", "", ""}},
        {"|a", {"", "a"}},
        {"\"1|2\"|x", {"1|2", "x"}}, // separator inside quotes is text
        {"\"1|2\"|", {"1|2", ""}},
        {"x|\"a\"\"b\"", {"x", "a\"b"}}, // doubled quote is one quote
        {"\"\"\"q\"\"\"|z", {"\"q\"", "z"}},
        {"\"\"|z", {"", "z"}}, // empty quoted field
        {"\"abc\"", {"abc"}},
        {"\"abc\"xyz|d", {"abc"}},                // after a closing quote everything else is dropped
        {"\"aberta|sem fim", {"aberta|sem fim"}}, // an unterminated quote keeps the rest of the line
        {"ab\"c|d", {"ab\"c", "d"}},              // a quote inside a plain field is text
        {"", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(campos(QString::fromUtf8(c.linha)), c.esperado) << c.linha;
    EXPECT_EQ(campos(QStringLiteral("a;b;\"c;d\""), QLatin1Char(';')), (QStringList{"a", "b", "c;d"}));
}

TEST(TClaParser, CamposForaDoIntervaloEConversoes) {
    TClaParser p;
    EXPECT_EQ(p.ValueSeparator(), QLatin1Char('|'));
    EXPECT_EQ(p.Count(), 0);
    p.ParseString(QStringLiteral("12|-7|1.234,5|31/12/2024|25/03/2025 14:30:05|abc"));
    EXPECT_EQ(p.sLinhaDados(), QStringLiteral("12|-7|1.234,5|31/12/2024|25/03/2025 14:30:05|abc"));
    EXPECT_EQ(p.Count(), 6);
    EXPECT_EQ(p.GetString(0), QStringLiteral("12"));
    EXPECT_EQ(p.GetString(6), QString());
    EXPECT_EQ(p.GetString(-1), QString());
    EXPECT_EQ(p.GetInteger(0), 12);
    EXPECT_EQ(p.GetInteger(1), -7);
    EXPECT_EQ(p.GetInteger(99), 0);
    EXPECT_THROW(p.GetInteger(5), EConvertError);
    EXPECT_THROW(p.GetDouble(2), EConvertError); // thousands separators are not numbers here
    EXPECT_EQ(p.GetDouble(99), 0.0);
    EXPECT_EQ(p.GetDate(3), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    EXPECT_EQ(p.GetDate(4), QDateTime(QDate(2025, 3, 25), QTime(14, 30, 5)));
    EXPECT_EQ(p.GetDate(99), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_THROW(p.GetDate(5), EConvertError);
    p.ParseString(QStringLiteral("1234,5|0,25"));
    EXPECT_DOUBLE_EQ(p.GetDouble(0), 1234.5);
    EXPECT_DOUBLE_EQ(p.GetDouble(1), 0.25);
}

TEST(TClaParser, ArquivoComComentariosAspasEFinsDeLinha) {
    TClaParser p;
    p.ResetFile(FixturePath(QStringLiteral("validation/parser.txt")));
    QList<QStringList> linhas;
    while (p.GetNextLine())
        linhas << p.Fields();
    p.CloseFile();
    const QList<QStringList> esperado = {
        {"5102", "Venda de mercadoria adquirida ou recebida de terceiros"},
        {"1|2", "Com separador entre aspas"},
        {"394", "Entrada sob regime de \"drawback\""},
        {"7", "fim com separador", ""},
        {"0500 ", " Preço em € e ação"}, // line trimmed, fields are not; lone CR ends the line
        {"ÚLTIMA", "sem fim de linha"},
    };
    EXPECT_EQ(linhas, esperado);
    EXPECT_FALSE(p.GetNextLine()); // closed
}

TEST(TClaParser, ArquivoInexistenteLancaErroDeES) {
    TClaParser p;
    EXPECT_THROW(p.ResetFile(FixturePath(QStringLiteral("validation/nao-existe.txt"))), EInOutError);
    EXPECT_FALSE(p.GetNextLine());
}

TEST(TClaParser, Windows1252) {
    QByteArray todos;
    for (int b = 0x20; b <= 0xFF; ++b)
        todos.append(char(b));
    const QString texto = TClaParser::DecodeWindows1252(todos);
    ASSERT_EQ(texto.size(), todos.size());
    EXPECT_EQ(texto.at(0x80 - 0x20), QChar(0x20AC)); // euro sign
    EXPECT_EQ(texto.at(0x93 - 0x20), QChar(0x201C)); // left double quote
    EXPECT_EQ(texto.at(0x81 - 0x20), QChar(0x0081)); // unassigned byte kept
    EXPECT_EQ(texto.at(0xE7 - 0x20), QChar(0x00E7)); // c cedilla
    EXPECT_EQ(texto.at(0xFF - 0x20), QChar(0x00FF));
}
