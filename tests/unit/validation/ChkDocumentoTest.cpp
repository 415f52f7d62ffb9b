// CNPJ, CPF and the check-digit routines the state rules are built from.
#include "QtPrinters.h"
#include "validation/ZepDigito.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* numero;
    bool valido;
};

QString q(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

TEST(ChkCNPJ, CasosPublicadosEMutacoes) {
    const Caso casos[] = {
        {"11222333000181", true},                               // the usual published example
        {"00000000000191", true},                               // a well-known federal bank
        {"33000167000101", true},                               // a well-known state company
        {"00000000000000", true},                               // one repeated digit is not refused
        {"11111111111111", false},                              // ... but still needs right digits
        {"11222333000181 ", true},                              // trailing blank ignored
        {"11222333000181  ", true}, {" 11222333000181", false}, // leading blank counts as a character
        {"11222333000182", false},                              // wrong second digit
        {"11222333000171", false},                              // wrong first digit
        {"1122233300018", false},                               // 13 digits
        {"112223330001810", false},                             // 15 digits
        {"1122233300018A", false},  {"A1222333000181", false},  {"11.222.333/0001-81", false}, {"", false},
        {"              ", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ChkCNPJ(q(c.numero)), c.valido) << c.numero;
}

TEST(ChkCPF, CasosPublicadosEMutacoes) {
    const Caso casos[] = {
        {"52998224725", true},     {"12345678909", true},
        {"00000000000", true},     {"11111111111", true},
        {"22222222222", true},     {"52998224725 ", true},
        {" 52998224725", false},   {"52998224726", false},
        {"52998224715", false},    {"5299822472", false},
        {"529982247250", false},   {"5299822472X", false},
        {"529.982.247-25", false}, {"", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ChkCPF(q(c.numero)), c.valido) << c.numero;
}

TEST(ChkDocumento, EntradaEstranhaNuncaLancaEResponde) {
    const QString longo = QStringLiteral("12") + QString(100000, QLatin1Char('9'));
    const QString estranhos[] = {QString(),
                                 QStringLiteral(" "),
                                 QStringLiteral("abcdefghijklmn"),
                                 longo,
                                 QString(14, QChar(u'\u0661')), // Arabic-Indic digits are not digits here
                                 QString(14, QChar(0)),
                                 QStringLiteral("1122233300018\u00B9"),
                                 QStringLiteral("5299822472\u00B2")};
    for (const QString& s : estranhos) {
        EXPECT_FALSE(ChkCNPJ(s));
        EXPECT_FALSE(ChkCPF(s));
        for (const QString& uf : UFsComRegraIE())
            EXPECT_FALSE(ChkIE(s, uf)) << qPrintable(uf);
    }
    // AM's "99" registrations are accepted as they are, whatever their length.
    EXPECT_TRUE(ChkIE(QString(100000, QLatin1Char('9')), QStringLiteral("AM")));
}

TEST(RotinasDV, Calculos) {
    // CalcDV11: weights 9..2 from the left over 8 characters.
    EXPECT_EQ(CalcDV11(QStringLiteral("24006628")), QLatin1Char('6')); // S = 126, r = 5
    EXPECT_EQ(CalcDV11(QStringLiteral("06000001")), QLatin1Char('5')); // published CE/PB example 06000001-5
    EXPECT_EQ(CalcDV11(QStringLiteral("00000000")), QLatin1Char('0'));
    EXPECT_EQ(CalcDV11(QStringLiteral("00000010")), QLatin1Char('8'));              // S = 3
    EXPECT_EQ(CalcDV11(QStringLiteral("00000005")), QLatin1Char('1'));              // S = 10, r = 10
    EXPECT_EQ(CalcDV11(QStringLiteral("00000006")), QLatin1Char('0'));              // S = 12, r = 1 -> 0
    EXPECT_EQ(CalcDV11(QStringLiteral("1000000000000")), QLatin1Char('8'));         // weight 14, not restarted
    EXPECT_EQ(CalcDV11Ciclo(QStringLiteral("1000000000000"), 9), QLatin1Char('5')); // weight 6 after the restart
    // CalcDV11Ciclo: weights restart at 2 after m.
    EXPECT_EQ(CalcDV11Ciclo(QStringLiteral("9999999"), 7), QLatin1Char('3'));  // published RJ 99.999.99-3
    EXPECT_EQ(CalcDV11Ciclo(QStringLiteral("12345678"), 7), QLatin1Char('5')); // published PR 123.45678-50
    EXPECT_EQ(CalcDV11Ciclo(QStringLiteral("123456785"), 7), QLatin1Char('0'));
    EXPECT_EQ(CalcDV11Ciclo(QStringLiteral("0100482300"), 1), QChar()); // no cycle below 2
    // CalcDV11Cinco: remainder 1 gives 5.
    EXPECT_EQ(CalcDV11Cinco(QStringLiteral("10000038")), QLatin1Char('5'));
    EXPECT_EQ(CalcDV11Cinco(QStringLiteral("0000000")), QLatin1Char('0'));
    EXPECT_EQ(CalcDV11Cinco(QStringLiteral("1000003")), QLatin1Char('8'));
    // CalcDV10Alternado: 1,2,1,2 from the left, products above 9 lose 9.
    EXPECT_EQ(CalcDV10Alternado(QStringLiteral("062030790400")), QLatin1Char('8')); // published MG 062.307.904/0081
    EXPECT_EQ(CalcDV10Alternado(QStringLiteral("05")), QLatin1Char('9'));           // 5*2 = 10 counts 1
    EXPECT_EQ(CalcDV10Alternado(QStringLiteral("55")), QLatin1Char('4'));           // 5 + 1 = 6
    // CalcDV9: weights 1, 2, 3 ... from the left, S mod 9.
    EXPECT_EQ(CalcDV9(QStringLiteral("24006628")), QLatin1Char('1')); // published RR 24006628-1
    EXPECT_EQ(CalcDV9(QStringLiteral("00000001")), QLatin1Char('8'));
    // Anything but ASCII digits gives no digit at all.
    for (const QString& s : {QString(), QStringLiteral("12a4"), QStringLiteral(" 123")}) {
        EXPECT_TRUE(CalcDV11(s).isNull());
        EXPECT_TRUE(CalcDV11Ciclo(s, 9).isNull());
        EXPECT_TRUE(CalcDV11Cinco(s).isNull());
        EXPECT_TRUE(CalcDV10Alternado(s).isNull());
        EXPECT_TRUE(CalcDV9(s).isNull());
    }
    EXPECT_FALSE(CalcDV11(QString(200000, QLatin1Char('7'))).isNull()); // long input: an answer, no overflow
}

TEST(RotinasDV, PadZeros) {
    EXPECT_EQ(PadZeros(QStringLiteral("123"), 6), QStringLiteral("000123"));
    EXPECT_EQ(PadZeros(QStringLiteral("123456"), 6), QStringLiteral("123456"));
    EXPECT_EQ(PadZeros(QStringLiteral("1234567"), 6), QStringLiteral("1234567"));
    EXPECT_EQ(PadZeros(QString(), 3), QStringLiteral("000"));
    EXPECT_EQ(PadZeros(QStringLiteral("12"), -1), QStringLiteral("12"));
}
