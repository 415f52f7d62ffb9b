#include "common/ZepUtil.h"
#include "ScriptedDialogs.h"
#include "common/GlobalState.h"

#include <QBuffer>
#include <QTextStream>
#include <gtest/gtest.h>

TEST(ZepUtil, PaddingAndFitting) {
    EXPECT_EQ(PadLeft(QStringLiteral(" 12 "), 5, QLatin1Char('0')), QStringLiteral("00012"));
    EXPECT_EQ(PadRight(QStringLiteral("AB"), 4, QLatin1Char('*')), QStringLiteral("AB**"));
    EXPECT_EQ(PadLeft(QStringLiteral(" 1234567 "), 3, QLatin1Char('0')), QStringLiteral("1234567"));
    EXPECT_EQ(PadRightRaw(QStringLiteral(" A"), 4, QLatin1Char('.')), QStringLiteral(" A.."));
    EXPECT_EQ(PadLeftWith(QStringLiteral("123"), 3, QStringLiteral("0")), QStringLiteral("123"));
    EXPECT_EQ(PadLeftWith(QStringLiteral("1"), 3, QStringLiteral("ab")), QStringLiteral("abab1"));
    EXPECT_EQ(FitRight(QStringLiteral("abc"), 5), QStringLiteral("  abc"));
    EXPECT_EQ(FitRight(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
    EXPECT_EQ(RightChars(QStringLiteral("20240131"), 4), QStringLiteral("0131"));
    EXPECT_EQ(PutAtColumn(QStringLiteral("ab"), 5, QStringLiteral("X")), QStringLiteral("ab  X"));
    EXPECT_EQ(PutAtColumn(QStringLiteral("abcdef"), 3, QStringLiteral("X")), QStringLiteral("abXcdef"));
    EXPECT_EQ(ShortenPath(QStringLiteral("arquivo.xls"), 10), QStringLiteral("arquivo.xls"));
    EXPECT_EQ(ShortenPath(QStringLiteral("/home/maria/planilhas/arquivo.xls"), 25),
              QStringLiteral("/home/maria/../arquivo.xls"));
    EXPECT_EQ(ShortenPath(QStringLiteral("/a/b.xls"), 40), QStringLiteral("/a/b.xls"));
}

TEST(ZepUtil, TextTests) {
    EXPECT_TRUE(IsBlank(QStringLiteral(" \t\r\n")));
    EXPECT_FALSE(IsBlank(QStringLiteral(" a ")));
    EXPECT_TRUE(IsNumericText(QStringLiteral("1.234,56")));
    EXPECT_TRUE(IsNumericText(QString()));
    EXPECT_FALSE(IsNumericText(QStringLiteral("-1")));
    EXPECT_FALSE(IsNumericText(QStringLiteral("1 2")));
    EXPECT_TRUE(IsAlphanumericText(QStringLiteral("ab12Z")));
    EXPECT_TRUE(IsAlphanumericText(QString()));
    EXPECT_FALSE(IsAlphanumericText(QStringLiteral("a b")));
    EXPECT_FALSE(IsAlphanumericText(QStringLiteral("ação")));
    EXPECT_TRUE(IsValidUF(QStringLiteral("sp")));
    EXPECT_TRUE(IsValidUF(QStringLiteral("EX")));
    EXPECT_FALSE(IsValidUF(QStringLiteral("XX")));
    EXPECT_EQ(UFList().size(), 28);
    EXPECT_EQ(UFList().last(), QStringLiteral("EX"));
}

TEST(ZepUtil, AccentsAndSpecialCharacters) {
    EXPECT_EQ(RemoveAccents(QStringLiteral("Ação")), QStringLiteral("Acao"));
    EXPECT_EQ(RemoveAccents(QStringLiteral("1º")), QStringLiteral("10"));
    EXPECT_EQ(RemoveAccents(QStringLiteral(" ÁÉÍÓÚàèìòùÂÊÎÔÛäëïöüÃÕÑÇ ")), QStringLiteral("AEIOUaeiouAEIOUaeiouAONC"));
    EXPECT_EQ(RemoveAccents(QString(QChar(0x00B2)) + QChar(0x00B3) + QChar(0x201C)), QStringLiteral("230"));
    EXPECT_EQ(RemoveSpecialChars(QStringLiteral("A-B.C/D (E)'F:G=H[I]_J`Kº") + QChar(176)),
              QStringLiteral("ABCD (E)'F:G=H[I]_J`Kº"));
}

TEST(ZepUtil, EditMasks) {
    struct Caso {
        QString mask, text, expected;
    };
    const Caso casos[] = {
        {"99.999.999/9999-99;0", "11222333000181", "11.222.333/0001-81"},
        {"999.999.999-99;0;_", "11144477735", "111.444.777-35"},
        // A CPF under the CNPJ mask, and a short text: the blank fills what the text does not reach.
        {"99.999.999/9999-99;0", "12345678909", "12.345.678/909 -  "},
        {"999.999.999-99;0;_", "123", "123.___.___-__"},
        // Nothing stored shows nothing; what does not fit the picture is still shown.
        {"999.999.999-99;0;_", "", ""},
        {"999.999.999-99;0;_", "   ", ""},
        {"99-99;0", "123456", "12-3456"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormatMaskText(c.mask, c.text), c.expected) << qPrintable(c.mask + " " + c.text);
    EXPECT_EQ(MaskCNPJ(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(MaskCNPJ(QStringLiteral("12345678909")), QStringLiteral("12.345.678/909 -  "));
    EXPECT_EQ(MaskCPF(QStringLiteral("11144477735"), QLatin1Char('_')), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(MaskCPF(QStringLiteral("123"), QLatin1Char('_')), QStringLiteral("123.___.___-__"));
}

TEST(ZepUtil, FixedWidthNumbers) {
    // value / 10^scale, rounded half away from zero to `decimals`.
    struct Case {
        int width, decimals;
        qint64 value;
        int scale;
        const char* expected;
    } cases[] = {
        {13, 2, 12345, 2, "0000000012345"},
        {4, 0, 7, 0, "0007"},
        {15, 2, 0, 2, "000000000000000"},
        {13, 2, 2675, 3, "0000000000268"},
        {13, 2, 125, 3, "0000000000013"},
        {6, 2, -550, 2, "00-550"},
        {4, 2, 9999, 2, "9999"},
        {13, 2, 1000000000000, 0, "100000000000000"},
        {13, 2, 1234567, 2, "0000001234567"},
        {13, 2, 12345, 4, "0000000000123"},
        {13, 2, 12350, 4, "0000000000124"},
        {13, 2, -12350, 4, "000000000-124"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixedDigits(c.width, c.decimals, c.value, c.scale), QString::fromLatin1(c.expected))
            << c.value << " / 10^" << c.scale;
    EXPECT_EQ(DecimalText(26750, 4, 2), QStringLiteral("2.68"));
    EXPECT_EQ(DecimalText(-5, 1, 0), QStringLiteral("-1"));
    EXPECT_EQ(FormatRate4(10000), QStringLiteral("0000"));
    EXPECT_EQ(FormatRate4(9999), QStringLiteral("9999"));
    EXPECT_EQ(FormatRate4(1800), QStringLiteral("1800"));
    EXPECT_EQ(FormatRate4(700), QStringLiteral("0700"));
    EXPECT_EQ(FormatRate4(450), QStringLiteral("0450"));
    EXPECT_EQ(FormatMoney(123450), QStringLiteral("1.234,50"));
    EXPECT_EQ(FormatMoney(0), QStringLiteral("0,00"));
    EXPECT_EQ(FormatMoney(-123456789), QStringLiteral("-1.234.567,89"));
    EXPECT_EQ(FormatFloatRight(QStringLiteral("###,###,##0.00"), 150000, 2), QStringLiteral("      1.500,00"));
    EXPECT_EQ(FormatFloatRight(QStringLiteral("###,###,##0.00"), 15000000, 4), QStringLiteral("      1.500,00"));
    EXPECT_EQ(FormatPicture(QStringLiteral("###,###,##0"), 20000), QStringLiteral("20.000"));
}

TEST(ZepUtil, DatesAndPeriods) {
    ScriptedDialogs dialogs;
    EXPECT_EQ(DateFromYYYYMMDD(QStringLiteral("20240229")), QDate(2024, 2, 29));
    EXPECT_EQ(DateFromYYYYMMDD(QStringLiteral("2024022")), QDate(1900, 1, 1));
    EXPECT_EQ(DateToMesAno(QStringLiteral("15/03/2024")), QStringLiteral("032024"));
    EXPECT_EQ(LastDayOfMonth(QDate(2024, 2, 10)), QDate(2024, 2, 29));
    EXPECT_EQ(LastDayOfMonth(QDate(2023, 12, 1)), QDate(2023, 12, 31));

    TAviso aviso;
    EXPECT_TRUE(IsValidMesAno(QStringLiteral("122020"), &aviso));
    EXPECT_TRUE(aviso.texto.isEmpty());
    QStringList recusas;
    for (const char* texto : {"132020", "0120", "002020"}) {
        EXPECT_FALSE(IsValidMesAno(QLatin1String(texto), &aviso)) << texto;
        EXPECT_EQ(aviso.tipo, DialogKind::Warning);
        recusas << aviso.texto;
    }
    EXPECT_EQ(recusas, QStringList({QStringLiteral("Mês inválido: 13"), QStringLiteral("Conteúdo inválido"),
                                    QStringLiteral("Mês inválido: 00")}));
    EXPECT_TRUE(dialogs.events.isEmpty());

    const QDate today(2026, 6, 15);
    EXPECT_TRUE(IsPeriodNotFuture(QStringLiteral("062026"), today));
    EXPECT_FALSE(IsPeriodNotFuture(QStringLiteral("072026"), today));
    EXPECT_TRUE(IsPeriodNotFuture(QStringLiteral("122025"), today));
    EXPECT_FALSE(IsPeriodNotFuture(QStringLiteral("012027"), today));
}

TEST(ZepUtil, TimeTexts) {
    EXPECT_EQ(TimeToMilliseconds(25, 0, 0, 5), 3600 * 1000 + 5);
    int h, m, s, ms;
    MillisecondsToTime(-1, h, m, s, ms);
    EXPECT_EQ(h + m + s + ms, 0);
    const QDate d(2026, 1, 1);
    const QString a = FormatTimeSpent(QDateTime(d, QTime(10, 0, 0, 0)), QDateTime(d, QTime(11, 2, 3, 4)));
    EXPECT_EQ(a, QStringLiteral("Tempo Gasto: 10:00:00:000 a 11:02:03:004 -> 1 Hor, 2 Min, 3 Seg, 4 MSeg "));
    const QString b = FormatTimeSpent(QDateTime(d, QTime(10, 0, 0, 0)), QDateTime(d, QTime(10, 0, 1, 500)));
    EXPECT_TRUE(b.endsWith(QStringLiteral("-> 1 Seg, 500 MSeg "))) << b.toStdString();
    // Only the time of day counts, and the order does not matter.
    const QString c = FormatTimeSpent(QDateTime(d.addDays(1), QTime(9, 0, 0)), QDateTime(d, QTime(9, 0, 2)));
    EXPECT_TRUE(c.endsWith(QStringLiteral("-> 2 Seg, 0 MSeg ")));
}

TEST(ZepUtil, CfopDirection) {
    EXPECT_FALSE(IsEntryCFOP(5102));
    EXPECT_TRUE(IsExitCFOP(5102));
    EXPECT_TRUE(IsEntryCFOP(1102));
    EXPECT_FALSE(IsExitCFOP(4999));
    EXPECT_TRUE(IsEntryCFOP(199));
    EXPECT_TRUE(IsExitCFOP(599));
    EXPECT_FALSE(IsExitCFOP(499));
    EXPECT_TRUE(IsUtilityModelCFOP(1253));
    EXPECT_TRUE(IsUtilityModelCFOP(3551));
    EXPECT_FALSE(IsUtilityModelCFOP(1258));
}

TEST(ZepUtil, ReportHeader) {
    auto& g = GlobalState();
    g.SystemName = QStringLiteral("SISTEMA");
    g.RUVName = QStringLiteral("FAZENDA");
    QString text;
    {
        QTextStream out(&text);
        WriteReportHeader(out, QStringLiteral("Notas"), 0, 0);
        WriteReportHeader(out, QString(), 2, 20);
    }
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("----------------FAZENDA----------------"));
    EXPECT_EQ(lines[1].size(), 80);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Emissão: ") + today));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("Página: 1")));
    EXPECT_EQ(lines[2], QStringLiteral("Notas           SISTEMA"));
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines[4], QString(QChar(12)));
    // Wider texts than the width: no blanks between them.
    EXPECT_EQ(lines[6], QStringLiteral("Emissão: ") + today + QStringLiteral("Página: 2"));
    EXPECT_EQ(lines[7], QStringLiteral("SISTEMA"));
}

TEST(ZepUtil, PrintLayoutForMatrixPrinters) {
    auto& g = GlobalState();
    g.PrinterType = TPrinterType::pMATRIX;
    SetPrintLayout(PageOrientation::Landscape, 40, 9, 5, 7);
    EXPECT_EQ(g.MaxQtdLinPage, 60);
    EXPECT_EQ(g.MargTop, 0);
    EXPECT_EQ(g.FontSizePrinter, 9);
    g.PrinterType = TPrinterType::pGRAPHIC;
    SetPrintLayout(PageOrientation::Portrait, 40, 9, 5, 7);
    EXPECT_EQ(g.MaxQtdLinPage, 40);
    EXPECT_EQ(g.MargEsq, 7);
    g.PrinterType = TPrinterType::pMATRIX;
}

TEST(ZepUtil, LeValorDigitadoExato) {
    const struct {
        const char* texto;
        bool ok;
        qint64 centavos;
    } casos[] = {
        {"1.234,56", true, 123456}, {"12,5", true, 1250}, {"0", true, 0},     {",5", true, 50}, {"-3", true, -300},
        {"2,675", true, 268},       {"2,674", true, 267}, {" 7 ", true, 700}, {"", false, 0},   {"12,50,1", false, 0},
        {"1a", false, 0},           {"12.50x", false, 0},
    };
    for (const auto& c : casos) {
        qint64 v = -1;
        EXPECT_EQ(LeValorDigitado(QString::fromUtf8(c.texto), v), c.ok) << c.texto;
        if (c.ok) {
            EXPECT_EQ(v, c.centavos) << c.texto;
        }
    }
}
