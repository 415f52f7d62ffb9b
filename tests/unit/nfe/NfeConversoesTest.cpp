#include "nfe/NfeConversoes.h"
#include "nfe/CstIcms.h"
#include "nfe/NfeImpostos.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

struct CasoDecimal {
    const char* texto;
    qint64 decimosMilesimos; // expected Currency
};

} // namespace

TEST(NfeConversoes, CurrencyFromDecimalText) {
    const CasoDecimal casos[] = {
        {"1234.5678", 12345678},
        {"10.123456", 101235},
        {"1,5", 0},
        {"1.234.56", 0},
        {"abc", 0},
        {"", 0},
        {"   ", 0},
        {" 7.5 ", 75000},
        {"-2.25", -22500},
        {"+3", 30000},
        {".5", 5000},
        {"5.", 50000},
        {".", 0},
        {"-", 0},
        {"1e3", 0},
        {"0x10", 0},
        {"12 3", 0},
        {"0.00005", 0},     // tie: down to even
        {"0.00015", 2},     // tie: up to even
        {"0.000050000", 0}, // still a tie
        {"0.000050001", 1}, // just above the tie
        {"1.23445", 12344},
        {"1.23455", 12346},
        {"-0.00015", -2},
        {"999999999999.99", 9999999999999900},
        {"922337203685477.5807", 9223372036854775807},
        {"922337203685477.5808", 0}, // beyond 64 bits
        {"0000000000000000000000001.5", 15000},
        {"99999999999999999999", 0},
    };
    for (const CasoDecimal& c : casos) {
        EXPECT_EQ(NfeTextToCurrency(QString::fromLatin1(c.texto)).Raw(), c.decimosMilesimos) << c.texto;
    }
}

TEST(NfeConversoes, DecimalIgnoresTheRunningLocale) {
    // The test binary runs with pt-BR as default locale, where "," is the decimal separator.
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    EXPECT_DOUBLE_EQ(NfeTextToDecimal(QStringLiteral("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(NfeTextToDecimal(QStringLiteral("-0.125")), -0.125);
    EXPECT_EQ(NfeTextToDecimal(QStringLiteral("12,5")), 0.0);
    EXPECT_EQ(NfeTextToDecimal(QStringLiteral("1.234.5")), 0.0);
    EXPECT_EQ(NfeTextToDecimal(QString()), 0.0);
}

TEST(NfeConversoes, CurrencyHelpers) {
    EXPECT_EQ(Currency::FromRaw(12345678).ToString(), QStringLiteral("1234.5678"));
    EXPECT_EQ(Currency::FromRaw(-500).ToString(), QStringLiteral("-0.0500"));
    EXPECT_EQ(Currency::FromRaw(12350).ToCentavos(), 124); // 1.2350 -> 1.24 (half away from zero)
    EXPECT_EQ(Currency::FromRaw(-12350).ToCentavos(), -124);
    EXPECT_EQ(Currency::FromRaw(12349).ToCentavos(), 123);
}

TEST(NfeConversoes, Dates) {
    EXPECT_EQ(NfeTextToDate(QStringLiteral("2019-03-15")), QDate(2019, 3, 15));
    EXPECT_EQ(NfeTextToDate(QStringLiteral("2019-03-15T10:20:30-03:00")), QDate(2019, 3, 15));
    for (const char* ruim : {"", "2020-02-30", "2019-3-15", "2019-03-1", "20a9-03-15", "0000-01-01", "2019-13-01",
                             "2019-00-10", "15/03/2019"}) {
        EXPECT_TRUE(NfeTextToDate(QString::fromLatin1(ruim)).isNull()) << ruim;
    }
    EXPECT_EQ(NfeTextToDate(QStringLiteral("2020-02-29")), QDate(2020, 2, 29));
}

TEST(NfeConversoes, Integers) {
    EXPECT_EQ(NfeTextToInt(QStringLiteral("42")), 42);
    EXPECT_EQ(NfeTextToInt(QStringLiteral(" 007 ")), 7);
    EXPECT_EQ(NfeTextToInt(QString()), 0);
    EXPECT_EQ(NfeTextToInt(QStringLiteral("-5")), 0); // "0-5" is not a number
    EXPECT_EQ(NfeTextToInt(QStringLiteral("1.5")), 0);
    EXPECT_EQ(NfeTextToInt(QStringLiteral("2147483647")), 2147483647);
    EXPECT_EQ(NfeTextToInt(QStringLiteral("2147483648")), 0);
}

TEST(NfeConversoes, DecodeXmlEntities) {
    const struct {
        const char16_t* entrada;
        const char16_t* saida;
    } casos[] = {
        {u"A &amp;lt; B", u"A < B"}, // decoded twice, by design
        {u"S&#xE3;o", u"São"},
        {u"PRODUTOS &amp; SERVICOS", u"PRODUTOS & SERVICOS"},
        {u"&quot;x&quot; &#39;y&#39; &gt;", u"\"x\" 'y' >"},
        {u"  espaços  ", u"espaços"},
        {u"&#x41&#x42;", u"&#x41B"},      // "41&#x42" up to the ";" is not hex: kept, the next one decoded
        {u"fim &#x4142", u"fim AB"},      // no ";" at all: up to the end of the text
        {u"&#x414;z", u"A\u0004z"},       // a last single digit alone
        {u"&#xZZ; fica", u"&#xZZ; fica"}, // not hexadecimal: no value, kept as written
        {u"&#x;", u""},
        {u"&#x41;&#x41;", u"AA"},
        {u"&#x262378;41;", u"&#x41;"},  // decoded text is not decoded again
        {u"&amp;amp;lt;", u"&amp;lt;"}, // each entity replacement runs once over the text
        {u"&amp;#x41;", u"A"},          // "&amp;" first, then the character reference it forms
        {u"&&lt;gt;", u"&<gt;"},
        {u"&amp;&amp;", u"&&"},
        {u"&lt &LT; &amp", u"&lt &LT; &amp"}, // incomplete or upper-case names are not entities
        {u"&#X41; &#x41", u"&#X41; A"},
        {u"&#x&#x&#x", u"&#x&#x"}, // only the last one, with nothing after it, is a valid (empty) reference
        {u"&#x41;&amp;#x", u"A"},
        {u"&#x20;a&#x20;&#x09;", u"a"}, // blanks produced by references are trimmed too
        {u"&#x00;b", u"b"},
        {u"x&#x3b;y", u"x;y"},
        {u"&#x26;lt;", u"&lt;"}, // an "&" produced by a reference starts nothing
        {u"&#x41;B;&#x43;", u"AB;C"},
        {u"&#xe3&#xe3;", u"&#xe3ã"},
        {u"", u""},
        {u" \t\r\n", u""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(DecodeXmlEntities(QString::fromUtf16(c.entrada)), QString::fromUtf16(c.saida))
            << QString::fromUtf16(c.entrada).toStdString();
    }
}

TEST(NfeConversoes, CstIcmsRoundTrip) {
    TICMS semSt;
    const char* padrao[] = {"00", "10", "20", "30", "40", "41", "50", "51", "60", "70", "80", "81", "90"};
    for (const char* cst : padrao) {
        const QString texto = QString::fromLatin1(cst);
        EXPECT_EQ(CstIcmsToText(CstIcmsRefina(CstIcmsFromText(texto), semSt)), texto) << cst;
    }
    EXPECT_EQ(CstIcmsToText(CstIcmsFromText(QStringLiteral("45"))), QStringLiteral("00"));
    EXPECT_EQ(CstIcmsToText(CstIcmsFromText(QStringLiteral("99"))), QStringLiteral("00"));
    EXPECT_EQ(CstIcmsToText(TCstIcms::SemTexto), QString());
    EXPECT_EQ(CstIcmsToText(TCstIcms(17)), QString());
    EXPECT_EQ(CstIcmsToText(TCstIcms(-1)), QString());
}

TEST(NfeConversoes, CstIcmsRefinement) {
    TICMS icms;
    icms.UFST = QStringLiteral("RJ");
    EXPECT_EQ(CstIcmsRefina(TCstIcms::Cst10, icms), TCstIcms::CstPart10);
    EXPECT_EQ(CstIcmsRefina(TCstIcms::Cst90, icms), TCstIcms::CstPart90);
    EXPECT_EQ(CstIcmsRefina(TCstIcms::Cst20, icms), TCstIcms::Cst20);

    TICMS retido;
    retido.svICMSSTRet = QStringLiteral("0.01");
    EXPECT_EQ(CstIcmsRefina(TCstIcms::Cst41, retido), TCstIcms::CstRep41);
    EXPECT_EQ(CstIcmsRefina(TCstIcms::Cst10, retido), TCstIcms::Cst10);
    // The refined kinds keep the text of the code they come from.
    EXPECT_EQ(CstIcmsToText(TCstIcms::CstRep41), QStringLiteral("41"));
    EXPECT_EQ(CstIcmsToText(TCstIcms::CstPart10), QStringLiteral("10"));
    EXPECT_EQ(CstIcmsToText(TCstIcms::CstPart90), QStringLiteral("90"));

    TICMS zero;
    zero.svBCSTDest = QStringLiteral("0.00");
    EXPECT_EQ(CstIcmsRefina(TCstIcms::Cst41, zero), TCstIcms::Cst41);
}
