// State registrations: one table of cases per UF. The first valid case of each UF is the
// example the state's own registration-check documentation publishes; the others are built
// by the rule to sit on the boundaries the rule has.
#include "QtPrinters.h"
#include "validation/ZepDigito.h"

#include <gtest/gtest.h>

namespace {

struct CasoIE {
    const char* uf;
    const char* ie;
    bool valido;
    const char* motivo;
};

const CasoIE kCasos[] = {
    // AC: 13 digits, two digits cycling 2..9
    {"AC", "0100482300112", true, "published"},
    {"AC", "0100482300113", false, "wrong second digit"},
    {"AC", "0100482300102", false, "wrong first digit"},
    {"AC", "010048230011", false, "12 digits"},
    {"AC", "01004823001120", false, "14 digits"},
    {"AC", "010048230011A", false, "letter"},
    // AL: "24" + 7 digits, (S * 10) mod 11
    {"AL", "240000048", true, "published"},
    {"AL", "240000049", false, "wrong digit"},
    {"AL", "250000048", false, "wrong prefix"},
    {"AL", "24000004", false, "8 digits"},
    {"AL", "24000004X", false, "letter"},
    // AM: "99" accepted as it is; else 8 or 9 digits padded to 9
    {"AM", "999999990", true, "published"},
    {"AM", "041554787", true, "by the rule"},
    {"AM", "41554787", true, "8 digits padded with a zero"},
    {"AM", "041554780", false, "wrong digit"},
    {"AM", "1554787", false, "7 digits"},
    {"AM", "0415547870", false, "10 digits"},
    {"AM", "99", true, "any 99 registration"},
    {"AM", "99ABC", true, "any 99 registration, even with letters"},
    {"AM", "9999999999999999", true, "any 99 registration, any length"},
    {"AM", "04155478A", false, "letter"},
    // AP: "03" + N ranges choose p and d
    {"AP", "030123459", true, "published"},
    {"AP", "030123458", false, "wrong digit"},
    {"AP", "040123459", false, "wrong prefix"},
    {"AP", "030170007", true, "N = 3017000: p = 5"},
    {"AP", "030170011", true, "N = 3017001: p = 9"},
    {"AP", "030190225", true, "N = 3019022: p = 9"},
    {"AP", "030190231", true, "N = 3019023: p = 0"},
    {"AP", "030000020", true, "r = 0 in the first range: d = 0"},
    {"AP", "030170071", true, "r = 0 in the middle range: d = 1"},
    {"AP", "030170070", false, "r = 0 in the middle range: 0 is wrong"},
    {"AP", "030190290", true, "r = 0 in the last range: d = 0"},
    {"AP", "03012345", false, "8 digits"},
    // BA: 8 or 9 digits, modulus 10 or 11 by the first (8) or second (9) digit
    {"BA", "12345663", true, "published, modulus 10"},
    {"BA", "61234557", true, "published, modulus 11"},
    {"BA", "100000306", true, "published, 9 digits"},
    {"BA", "98765405", true, "8 digits, first digit 9: modulus 11"},
    {"BA", "098765072", true, "9 digits, second digit 9: modulus 11"},
    {"BA", "161234500", true, "9 digits, second digit 6: modulus 11"},
    {"BA", "12345673", false, "wrong first digit"},
    {"BA", "12345664", false, "wrong second digit"},
    {"BA", "100000307", false, "wrong digit, 9 digits"},
    {"BA", "1234566", false, "7 digits"},
    {"BA", "1234566X", false, "letter"},
    // CE: up to 9 digits, padded
    {"CE", "060000015", true, "published"},
    {"CE", "60000015", true, "8 digits padded"},
    {"CE", "060000016", false, "wrong digit"},
    {"CE", "0600000150", false, "10 digits"},
    {"CE", "06000001A", false, "letter"},
    // DF: "07", as AC
    {"DF", "0730000100109", true, "published"},
    {"DF", "0730000100108", false, "wrong digit"},
    {"DF", "0100482300112", false, "AC number: wrong prefix"},
    {"DF", "073000010010", false, "12 digits"},
    {"DF", "0803455100107", true, "issued since 09/2020"},
    {"DF", "0803455100108", false, "new range: wrong digit"},
    {"DF", "0903455100170", false, "prefix 09, digits right"},
    // ES: CalcDV11, or two CalcDV11Cinco digits
    {"ES", "999999990", true, "published"},
    {"ES", "100000385", true, "second form, remainder 1 gives 5"},
    {"ES", "100000380", true, "the same base by the first form"},
    {"ES", "100000381", false, "neither form"},
    {"ES", "999999991", false, "wrong digit"},
    {"ES", "99999999", false, "8 digits"},
    // GO: remainder 1 gives 1 only inside 10103105..10119997
    {"GO", "109876547", true, "published"},
    {"GO", "109876548", false, "wrong digit"},
    {"GO", "101031051", true, "lower edge of the interval, remainder 1"},
    {"GO", "101031050", false, "lower edge: 0 is wrong"},
    {"GO", "101199971", true, "upper edge of the interval, remainder 1"},
    {"GO", "101200030", true, "above the interval, remainder 1 gives 0"},
    {"GO", "101200031", false, "above the interval: 1 is wrong"},
    {"GO", "100000070", true, "below the interval, remainder 1 gives 0"},
    {"GO", "10987654", false, "8 digits"},
    // MA: "12"
    {"MA", "120000385", true, "published"},
    {"MA", "120000386", false, "wrong digit"},
    {"MA", "130000385", false, "wrong prefix"},
    // MG: rural producer or 13 digits
    {"MG", "0623079040081", true, "published"},
    {"MG", "0623079040091", false, "wrong first digit"},
    {"MG", "0623079040082", false, "wrong second digit"},
    {"MG", "062307904008", false, "12 digits"},
    {"MG", "PR1234", true, "producer, 4 digits"},
    {"MG", "PR12345678", true, "producer, 8 digits"},
    {"MG", "PR123", false, "producer, 3 digits"},
    {"MG", "PR123456789", false, "producer, 9 digits"},
    {"MG", "PR12A4", false, "producer with a letter"},
    {"MG", "pr1234", false, "producer prefix in lower case"},
    // MS: "28"
    {"MS", "283115947", true, "published"},
    {"MS", "283115948", false, "wrong digit"},
    {"MS", "293115947", false, "wrong prefix"},
    // MT: up to 11 digits padded, cycle 9
    {"MT", "00130000019", true, "published"},
    {"MT", "130000019", true, "9 digits padded"},
    {"MT", "00130000018", false, "wrong digit"},
    {"MT", "001300000190", false, "12 digits"},
    // PA: "15"
    {"PA", "159999995", true, "published"},
    {"PA", "159999996", false, "wrong digit"},
    {"PA", "169999995", false, "wrong prefix"},
    {"PA", "751234567", true, "range issued since 10/2024"},
    {"PA", "751234568", false, "new range: wrong digit"},
    {"PA", "741234564", false, "prefix 74, digit right"},
    // PB
    {"PB", "060000015", true, "published"},
    {"PB", "060000014", false, "wrong digit"},
    {"PB", "60000015", false, "8 digits: PB does not pad"},
    // PE: 14-character form when the third character is not '0'; else 9 digits, two digits
    {"PE", "18100100000049", true, "published, 14 characters"},
    {"PE", "032141840", true, "published, 9 digits"},
    {"PE", "32141840", true, "8 digits padded"},
    {"PE", "18200100000046", true, "14 characters, third character 2"},
    {"PE", "18001000000049", false, "14 characters whose third character is 0"},
    {"PE", "18100100000048", false, "14 characters, wrong digit"},
    {"PE", "19100100000049", false, "14 characters, wrong prefix"},
    {"PE", "032141850", false, "9 digits, wrong first digit"},
    {"PE", "032141841", false, "9 digits, wrong second digit"},
    // PI: 9 digits, or 14 by the CNPJ rule
    {"PI", "012345679", true, "published"},
    {"PI", "012345678", false, "wrong digit"},
    {"PI", "11222333000181", true, "14 characters by the CNPJ rule"},
    {"PI", "11222333000182", false, "14 characters, wrong digit"},
    {"PI", "1234567", false, "7 digits"},
    // PR: 10 digits, cycle 7
    {"PR", "1234567850", true, "published"},
    {"PR", "1234567851", false, "wrong second digit"},
    {"PR", "1234567840", false, "wrong first digit"},
    {"PR", "123456785", false, "9 digits"},
    // RJ: 8 digits, cycle 7
    {"RJ", "99999993", true, "published"},
    {"RJ", "99999994", false, "wrong digit"},
    {"RJ", "999999993", false, "9 digits"},
    // RN: "20", 9 or 10 digits
    {"RN", "200400401", true, "published, 9 digits"},
    {"RN", "2000400400", true, "published, 10 digits"},
    {"RN", "2004004002", true, "10 digits by the rule"},
    {"RN", "200400402", false, "wrong digit"},
    {"RN", "210400401", false, "wrong prefix"},
    {"RN", "20040040", false, "8 digits"},
    // RO: 9 characters (positions 4 to 8 weighed) or 14 digits
    {"RO", "101625213", true, "published, 9 characters"},
    {"RO", "00000000625213", true, "published, 14 digits"},
    {"RO", "101625214", false, "wrong digit"},
    {"RO", "00000000625214", false, "14 digits, wrong digit"},
    {"RO", "0000000062521", false, "13 digits"},
    {"RO", "10162521X", false, "letter"},
    // RR: CalcDV9
    {"RR", "240066281", true, "published"},
    {"RR", "240066282", false, "wrong digit"},
    {"RR", "24006628", false, "8 digits"},
    // RS: 8 to 10 digits padded to 10
    {"RS", "2243658792", true, "published"},
    {"RS", "22436588", true, "8 digits padded"},
    {"RS", "2243658793", false, "wrong digit"},
    {"RS", "2243658", false, "7 digits"},
    {"RS", "22436587920", false, "11 digits"},
    // SC: 9 or 11 digits
    {"SC", "251040852", true, "published"},
    {"SC", "12345678900", true, "11 digits by the rule"},
    {"SC", "251040853", false, "wrong digit"},
    {"SC", "2510408520", false, "10 digits"},
    // SE: 9 digits, or 10 whose first character is 1, 5, 8 or 9
    {"SE", "271234563", true, "published"},
    {"SE", "271234564", false, "wrong digit"},
    {"SE", "1271234563", true, "10 characters starting with 1"},
    {"SE", "5271234563", true, "10 characters starting with 5"},
    {"SE", "8271234563", true, "10 characters starting with 8"},
    {"SE", "9271234563", true, "10 characters starting with 9"},
    {"SE", "2271234563", false, "10 characters starting with 2"},
    {"SE", "1271234564", false, "10 characters, wrong digit"},
    // SP: 12 digits, or the producer's "P" + 12 characters
    {"SP", "110042490114", true, "published"},
    {"SP", "P011004243002", true, "published producer"},
    {"SP", "110042491114", false, "wrong first digit"},
    {"SP", "110042490115", false, "wrong second digit"},
    {"SP", "11004249011", false, "11 digits"},
    {"SP", "P011004244002", false, "producer, wrong digit"},
    {"SP", "P011004243ABC", true, "producer: positions 11 to 13 are not checked"},
    {"SP", "p011004243002", false, "producer prefix in lower case"},
    {"SP", "P01100424300", false, "producer, 12 characters"},
    // TO: 11 characters with type 01, 02, 03 or 99 in positions 3-4, or 9 digits
    {"TO", "29010227836", true, "published"},
    {"TO", "29020227836", true, "type 02"},
    {"TO", "29030227836", true, "type 03"},
    {"TO", "29990227836", true, "type 99"},
    {"TO", "29040227836", false, "type 04"},
    {"TO", "29000227836", false, "type 00"},
    {"TO", "29010227837", false, "wrong digit"},
    {"TO", "290227836", true, "9 digits by the rule"},
    {"TO", "290227837", false, "9 digits, wrong digit"},
};

} // namespace

TEST(ChkIE, TabelaDeCasosPorUF) {
    for (const CasoIE& c : kCasos)
        EXPECT_EQ(ChkIE(QString::fromLatin1(c.ie), QString::fromLatin1(c.uf)), c.valido)
            << c.uf << " " << c.ie << ": " << c.motivo;
}

TEST(ChkIE, CadaUFTemUmExemploPublicadoValido) {
    for (const QString& uf : UFsComRegraIE()) {
        bool achou = false;
        for (const CasoIE& c : kCasos)
            achou = achou || (uf == QLatin1String(c.uf) && c.valido && QByteArray(c.motivo).startsWith("published"));
        EXPECT_TRUE(achou) << qPrintable(uf);
    }
    EXPECT_EQ(UFsComRegraIE().size(), 27);
}

TEST(ChkIE, DigitoErradoNaPosicaoDoDVFalha) {
    // For every published example, each other digit in its last position is refused.
    for (const CasoIE& c : kCasos) {
        if (!c.valido || !QByteArray(c.motivo).startsWith("published") || QByteArray(c.ie).startsWith("99"))
            continue;
        QString ie = QString::fromLatin1(c.ie);
        const int dvPos = ie.startsWith(QLatin1Char('P')) ? 9 : int(ie.size()) - 1; // SP producer: position 10
        const QChar certo = ie.at(dvPos);
        for (char d = '0'; d <= '9'; ++d) {
            if (QLatin1Char(d) == certo)
                continue;
            ie[dvPos] = QLatin1Char(d);
            EXPECT_FALSE(ChkIE(ie, QString::fromLatin1(c.uf))) << c.uf << " " << qPrintable(ie);
        }
    }
}

TEST(ChkIE, UFDesconhecidaOuMinusculaFalha) {
    EXPECT_TRUE(ChkIE(QStringLiteral("110042490114"), QStringLiteral("SP")));
    for (const char* uf : {"sp", "Sp", "EX", "XX", "", "SP "})
        EXPECT_FALSE(ChkIE(QStringLiteral("110042490114"), QString::fromLatin1(uf))) << uf;
    EXPECT_FALSE(ChkIE(QStringLiteral("ISENTO"), QStringLiteral("SP")));
}

TEST(ChkIE, VazioNuncaValido) {
    // Rules that pad with zeros would otherwise accept an empty field.
    for (const QString& uf : UFsComRegraIE())
        EXPECT_FALSE(ChkIE(QString(), uf)) << qPrintable(uf);
}
