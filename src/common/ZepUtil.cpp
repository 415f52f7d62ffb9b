/*
 * Shared helpers for text, numbers, dates and plain-text reports. Numbers stay as integers scaled
 * by a power of ten. DecimalText turns one into a plain decimal string rounded by
 * roundDecimalText. FormatPicture, FormatMoney and the fixed-digit formatters then reshape that
 * string, with '.' for thousands and ',' for decimals. Padding and dates trim with trimControls
 * rather than QString::trimmed, and the print and header helpers read and write the shared
 * GlobalState.
 */
#include "common/ZepUtil.h"

#include "common/GlobalState.h"
#include "common/ZepAviso.h"

#include <QTextStream>
#include <array>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Blanks and control characters, the set trimmed at both ends of typed texts.
bool isTrimmed(QChar c) {
    // Every code unit up to 0x20 counts: spaces, tabs, line ends, NUL and other control codes.
    // Non-ASCII spaces, which QString::trimmed would remove, are kept.
    return c.unicode() <= 0x20;
}

QString trimControls(const QString& text) {
    int begin = 0;
    int end = text.size();
    while (begin < end && isTrimmed(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// Rounds a plain decimal text ("-123.4567") half away from zero to `decimals` places.
QString roundDecimalText(QString digits, int decimals) {
    // Example: "9.995" to two places rounds up, the carry turns "999" into "000", and the leading
    // '1' gives "10.00". "-0.004" gives "0.00" without a sign, because a zero result drops it.
    bool negative = false;
    if (digits.startsWith(QLatin1Char('-'))) {
        negative = true;
        digits.remove(0, 1);
    }
    int point = digits.indexOf(QLatin1Char('.'));
    QString intPart = point < 0 ? digits : digits.left(point);
    QString fracPart = point < 0 ? QString() : digits.mid(point + 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    // Half away from zero, and only the first dropped digit is looked at, so "0.0049" to two
    // places gives "0.00".
    bool roundUp = fracPart.size() > decimals && fracPart.at(decimals) >= QLatin1Char('5');
    fracPart = fracPart.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    QString all = intPart + fracPart;
    if (roundUp) {
        int i = all.size() - 1;
        while (i >= 0) {
            if (all.at(i) == QLatin1Char('9')) {
                all[i] = QLatin1Char('0');
                --i;
            } else {
                all[i] = QChar(all.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(QLatin1Char('1'));
    }
    // With no decimals the point is left out, so "2.5" to zero places gives "3".
    QString result = decimals > 0 ? all.left(all.size() - decimals) + QLatin1Char('.') + all.right(decimals) : all;
    bool allZero = true;
    for (QChar c : all)
        if (c != QLatin1Char('0'))
            allZero = false;
    if (negative && !allZero)
        result.prepend(QLatin1Char('-'));
    return result;
}

// Example: "1234567" gives "1.234.567", with a dot before each group of three counted from the
// right.
QString groupThousands(const QString& intDigits) {
    QString out;
    const int n = intDigits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += intDigits.at(i);
    }
    return out;
}

} // namespace

// ---- UF list and text tests ----

const QStringList& UFList() {
    // The 27 state codes plus "EX"; IsValidUF accepts exactly these.
    static const QStringList list = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
        QStringLiteral("SP"), QStringLiteral("TO"), QStringLiteral("EX")};
    return list;
}

bool IsValidUF(const QString& text) {
    // Case is ignored but surrounding blanks are not, so " sp" fails.
    return UFList().contains(text.toUpper());
}

bool IsBlank(const QString& text) {
    return trimControls(text).isEmpty();
}

bool IsDigitChar(QChar ch) {
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

// Commas and dots are skipped wherever they stand and however many there are, so an empty text,
// "," and "1.2.3" all pass.
bool IsNumericText(const QString& text) {
    for (QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            continue;
        if (!IsDigitChar(c))
            return false;
    }
    return true;
}

// Only ASCII letters and digits count: an accented letter, a blank or a sign fails, and an empty
// text passes.
bool IsAlphanumericText(const QString& text) {
    for (QChar c : text.toUpper()) {
        if (!IsDigitChar(c) && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return false;
    }
    return true;
}

// ---- padding ----

QString PadLeft(const QString& text, int width, QChar fill) {
    // Control characters are trimmed first and the text is then padded on the left. A text already
    // as wide or wider comes back whole and is never cut.
    QString s = trimControls(text);
    return s.size() < width ? QString(width - s.size(), fill) + s : s;
}

QString PadRight(const QString& text, int width, QChar fill) {
    return PadRightRaw(trimControls(text), width, fill);
}

// Pads without trimming, for texts whose blanks must be kept.
QString PadRightRaw(const QString& text, int width, QChar fill) {
    return text.size() < width ? text + QString(width - text.size(), fill) : text;
}

// The fill is repeated once per missing character, so the result is exactly width wide only for a
// one-character fill.
QString PadLeftWith(const QString& text, int width, const QString& fill) {
    if (text.size() >= width)
        return text;
    return fill.repeated(width - text.size()) + text;
}

// Right-aligns the text in width; a longer text keeps its first width characters.
QString FitRight(const QString& text, int width) {
    if (text.size() < width)
        return QString(width - text.size(), QLatin1Char(' ')) + text;
    return text.left(width);
}

// Guards n <= 0, which QString::right would treat as a request for the whole text.
QString RightChars(const QString& text, int n) {
    return n <= 0 ? QString() : text.right(n);
}

// Keeps leading folders while they still fit before the file name and replaces the rest with "..".
// Example, maxLength 12: "a/bb/ccc/file.txt" keeps "a/" (10 characters with the name) but not
// "a/bb/" (13), giving "a/../file.txt". The result can exceed maxLength.
QString ShortenPath(const QString& path, int maxLength, QChar separator) {
    if (!path.contains(separator))
        return path;
    QStringList parts = path.split(separator);
    const QString finalName = parts.takeLast();
    QString result;
    bool leftOut = false;
    for (const QString& folder : parts) {
        const QString candidate = result + folder + separator;
        if ((candidate + finalName).size() < maxLength) {
            result = candidate;
        } else {
            leftOut = true;
            break;
        }
    }
    if (leftOut)
        return result + QStringLiteral("..") + separator + finalName;
    return result + finalName;
}

// Column is 1-based. A shorter line is padded so the text starts at that column: "ab" at column 5
// gives "ab  " followed by the text. In a longer line the text is inserted and what follows shifts
// right.
QString PutAtColumn(const QString& line, int column, const QString& text) {
    if (line.size() < column - 1)
        return PadRightRaw(line, column - 1, QLatin1Char(' ')) + text;
    QString out = line;
    out.insert(qMax(0, column - 1), text);
    return out;
}

// Drops the listed punctuation and the four characters added by code. Letters, digits, blanks,
// parentheses, colons, apostrophes, '=', '_' and brackets pass through.
QString RemoveSpecialChars(const QString& text) {
    static const QString special =
        QStringLiteral("!\"#$%&*+,-./;<>?@\\^{|}~") + QChar(167) + QChar(168) + QChar(170) + QChar(176);
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!special.contains(c))
            out += c;
    return out;
}

// Each character found in from is replaced by the one at the same index in to, so both strings
// must stay 56 long and in step. Blanks and control characters are skipped here and trimmed from
// the ends at the close.
QString RemoveAccents(const QString& text) {
    static const QString from = QStringLiteral("áéíóúàèìòùâêîôûäëïöüãõñçÁÉÍÓÚÀÈÌÒÙÂÊÎÔÛÄËÏÖÜÃÕÑÇ") + QChar(0x2022) +
                                QChar(0x2021) + QChar(0x010F) + QChar(0x0192) + QChar(0x00B2) + QChar(0x00B3) +
                                QChar(0x00BA) + QChar(0x201C);
    static const QString to = QStringLiteral("aeiouaeiouaeiouaeiouaoncAEIOUAEIOUAEIOUAEIOUAONC00002300");
    QString out = text;
    for (int i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c.unicode() <= 0x20)
            continue;
        const int at = from.indexOf(c);
        if (at >= 0)
            out[i] = to.at(at);
    }
    return trimControls(out);
}

// ---- edit masks ----

QString FormatMaskText(const QString& mask, const QString& text) {
    // The mask reads "picture;...;blank", and only the first and third parts are used. Each '9'
    // takes the next character of the text, whatever it is. Other picture characters are copied,
    // missing characters become the blank, and extra ones are appended. Example: MaskCNPJ("123",
    // '_') gives "12.3__.___/____-__". A blank text gives an empty result.
    if (IsBlank(text))
        return QString();
    const QStringList parts = mask.split(QLatin1Char(';'));
    const QString& picture = parts.first();
    const QChar blank = parts.size() > 2 && !parts.at(2).isEmpty() ? parts.at(2).at(0) : QLatin1Char(' ');
    QString out;
    out.reserve(picture.size());
    int next = 0;
    for (QChar m : picture) {
        if (m == QLatin1Char('9'))
            out += next < text.size() ? text.at(next++) : blank;
        else
            out += m;
    }
    if (next < text.size())
        out += text.mid(next);
    return out;
}

QString MaskCNPJ(const QString& cnpj, QChar blank) {
    return FormatMaskText(QStringLiteral("99.999.999/9999-99;0;") + blank, cnpj);
}

QString MaskCPF(const QString& cpf, QChar blank) {
    return FormatMaskText(QStringLiteral("999.999.999-99;0;") + blank, cpf);
}

// ---- numbers ----

QString DecimalText(qint64 value, int scale, int decimals) {
    const bool negative = value < 0;
    QString digits = QString::number(negative ? -(quint64(value)) : quint64(value));
    if (scale > 0) {
        // Padding to scale+1 digits keeps one digit before the point: 5 at scale 2 becomes "005"
        // and then "0.05".
        digits = digits.rightJustified(scale + 1, QLatin1Char('0'));
        digits.insert(digits.size() - scale, QLatin1Char('.'));
    }
    if (negative)
        digits.prepend(QLatin1Char('-'));
    return roundDecimalText(digits, decimals);
}

// Only three things in the picture matter: the number of '0's before the point (the minimum
// integer digits), any ',' (which turns on grouping) and the number of characters after the point.
// '#' only adds length. Example: "#,##0.00" with 123456 at scale 2 gives "1.234,56".
QString FormatPicture(const QString& picture, qint64 value, int scale) {
    const int point = picture.indexOf(QLatin1Char('.'));
    const QString intPic = point < 0 ? picture : picture.left(point);
    const int decimals = point < 0 ? 0 : int(picture.size() - point - 1);
    int minDigits = 0;
    for (QChar c : intPic)
        if (c == QLatin1Char('0'))
            ++minDigits;
    const bool thousands = intPic.contains(QLatin1Char(','));
    QString text = DecimalText(value, scale, decimals);
    bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const int dot = text.indexOf(QLatin1Char('.'));
    QString intDigits = dot < 0 ? text : text.left(dot);
    const QString fracDigits = dot < 0 ? QString() : text.mid(dot + 1);
    // Leading zeros are removed down to minDigits, and any shortfall is then zero-filled: "007"
    // with one '0' gives "7", and "5" with two gives "05".
    while (intDigits.startsWith(QLatin1Char('0')) && intDigits.size() > minDigits)
        intDigits.remove(0, 1);
    intDigits = intDigits.rightJustified(minDigits, QLatin1Char('0'));
    QString out = thousands ? groupThousands(intDigits) : intDigits;
    if (decimals > 0)
        out += QLatin1Char(',') + fracDigits;
    if (negative)
        out.prepend(QLatin1Char('-'));
    return out;
}

namespace {

// An empty part is rejected here; LeValorDigitado decides separately when an empty part is
// allowed.
bool soDigitosValor(const QString& s) {
    for (const QChar c : s)
        if (!IsDigitChar(c))
            return false;
    return !s.isEmpty();
}

} // namespace

// Reads a typed number with '.' thousands and ',' decimals into integer units of 10^-casas.
// Example, casas 2: "1.234,567" gives 1234, then 123456, and the third digit, 7, rounds it to
// 123457. It fails, leaving unidades unchanged, on an empty number, any other character, a second
// comma or more than 13 integer digits.
bool LeValorDigitado(const QString& texto, qint64& unidades, int casas) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negativo = true;
        t.remove(0, 1);
    }
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    const QString inteira = virgula < 0 ? t : t.left(virgula);
    const QString fracao = virgula < 0 ? QString() : t.mid(virgula + 1);
    if ((inteira.isEmpty() && fracao.isEmpty()) || (!inteira.isEmpty() && !soDigitosValor(inteira)) ||
        (!fracao.isEmpty() && !soDigitosValor(fracao)) || inteira.size() > 13)
        return false;
    qint64 v = inteira.isEmpty() ? 0 : inteira.toLongLong();
    for (int i = 0; i < casas; ++i)
        v = v * 10 + (i < fracao.size() ? fracao.at(i).digitValue() : 0);
    if (fracao.size() > casas && fracao.at(casas).digitValue() >= 5)
        ++v;
    unidades = negativo ? -v : v;
    return true;
}

// Shows cents as "1.234,56"; -5 gives "-0,05", with the sign in front of the grouped digits.
QString FormatMoney(qint64 cents) {
    QString text = DecimalText(cents, 2, 2);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const int dot = text.indexOf(QLatin1Char('.'));
    QString out = groupThousands(text.left(dot)) + QLatin1Char(',') + text.mid(dot + 1);
    return negative ? QLatin1Char('-') + out : out;
}

// Drops the decimal point and zero-fills on the left; a longer text is not cut.
static QString fixedDigitsFromDecimal(int width, const QString& decimalText) {
    QString s = decimalText;
    s.remove(QLatin1Char('.'));
    return PadLeft(s, width, QLatin1Char('0'));
}

// Example: width 6, two decimals and 1234 at scale 2 turn "12.34" into "001234".
QString FormatFixedDigits(int width, int decimals, qint64 value, int scale) {
    return fixedDigitsFromDecimal(width, DecimalText(value, scale, decimals));
}

// Four digits with an implied point before the last two: 750 gives "0750". 10000 would give the
// five digits "10000", so it is written as "0000" instead.
QString FormatRate4(qint64 centesimos) {
    if (centesimos == 10000)
        return QStringLiteral("0000");
    return FormatFixedDigits(4, 2, centesimos, 2);
}

// The result is right-aligned to the picture's length, and cut to that length when it is longer.
QString FormatFloatRight(const QString& picture, qint64 value, int scale) {
    return FitRight(FormatPicture(picture, value, scale), int(picture.size()));
}

// ---- dates, periods, times ----

QDate DateFromYYYYMMDD(const QString& text) {
    // Any length other than 8 after trimming falls back to 19000101. Non-digit parts read as 0 and
    // give an invalid QDate.
    QString s = trimControls(text);
    if (s.size() != 8)
        s = QStringLiteral("19000101");
    return QDate(s.left(4).toInt(), s.mid(4, 2).toInt(), s.mid(6, 2).toInt());
}

// From a dd/MM/yyyy text it takes the month (characters 4–5) and the year (7–10) to give MMyyyy;
// the text is not validated.
QString DateToMesAno(const QString& dateText) {
    return dateText.mid(3, 2) + dateText.mid(6, 4);
}

QDate LastDayOfMonth(const QDate& date) {
    return QDate(date.year(), date.month(), date.daysInMonth());
}

// aviso is optional and is written only on a refusal. The digit tests reject months such as "+1"
// that toInt alone would accept.
bool IsValidMesAno(const QString& text, TAviso* aviso) {
    auto recusa = [aviso](const QString& mensagem) {
        if (aviso)
            *aviso = Mensagem(DialogKind::Warning, mensagem);
        return false;
    };
    const QString s = trimControls(text);
    if (s.size() != 6)
        return recusa(QStringLiteral("Conteúdo inválido"));
    const QString mm = s.left(2);
    bool ok = false;
    const int month = mm.toInt(&ok);
    if (!ok || !IsDigitChar(mm.at(0)) || !IsDigitChar(mm.at(1)) || month < 1 || month > 12)
        return recusa(QStringLiteral("Mês inválido: ") + mm);
    return true;
}

// text is MMyyyy; the result is true when that month is today's month or earlier.
bool IsPeriodNotFuture(const QString& text, const QDate& today) {
    const int month = text.mid(0, 2).toInt();
    const int year = text.mid(2, 4).toInt();
    return year < today.year() || (year == today.year() && month <= today.month());
}

// Hours wrap at 24 and the whole seconds at one day, so 25:00:00 gives 3600000. ms is added after
// the wrap.
qint64 TimeToMilliseconds(int h, int m, int s, int ms) {
    return ((qint64(h % 24) * 3600 + qint64(m) * 60 + s) % 86400) * 1000 + ms;
}

void MillisecondsToTime(qint64 ms, int& h, int& m, int& s, int& msec) {
    // -1 stands for no time and gives all zeros. Hours are not wrapped, so 90000000 ms gives 25 h.
    if (ms == -1) {
        h = m = s = msec = 0;
        return;
    }
    h = int(ms / 3600000);
    ms %= 3600000;
    m = int(ms / 60000);
    ms %= 60000;
    s = int(ms / 1000);
    msec = int(ms % 1000);
}

// Compares only the times of day, ignoring the dates, and gives the absolute difference, so the
// order of a and b does not matter.
void TimeDifference(const QDateTime& a, const QDateTime& b, int& h, int& m, int& s, int& ms) {
    const QTime ta = a.time();
    const QTime tb = b.time();
    const qint64 da = TimeToMilliseconds(ta.hour(), ta.minute(), ta.second(), ta.msec());
    const qint64 db = TimeToMilliseconds(tb.hour(), tb.minute(), tb.second(), tb.msec());
    MillisecondsToTime(std::llabs(da - db), h, m, s, ms);
}

QString FormatTimeSpent(const QDateTime& inicio, const QDateTime& fim) {
    const QString fmt = QStringLiteral("hh:mm:ss:zzz");
    QString out = QStringLiteral("Tempo Gasto: ") + inicio.time().toString(fmt) + QStringLiteral(" a ") +
                  fim.time().toString(fmt) + QStringLiteral(" -> ");
    int h = 0, m = 0, s = 0, ms = 0;
    TimeDifference(inicio, fim, h, m, s, ms);
    // Hours and minutes are left out when zero; seconds and milliseconds always appear.
    if (h != 0)
        out += QString::number(h) + QStringLiteral(" Hor, ");
    if (m != 0)
        out += QString::number(m) + QStringLiteral(" Min, ");
    out += QString::number(s) + QStringLiteral(" Seg, ") + QString::number(ms) + QStringLiteral(" MSeg ");
    return out;
}

// ---- CFOP direction ----

bool IsEntryCFOP(int code) {
    // Codes 1000–4999 and codes below 500 are entries. IsExitCFOP takes codes above 4999 and
    // 500–999, so each integer falls into exactly one of the two.
    return (code >= 1000 && code < 5000) || (code < 1000 && code < 500);
}

bool IsExitCFOP(int code) {
    return (code > 999 && code > 4999) || (code <= 999 && code > 499);
}

// Inclusive ranges and single codes only; anything else is false.
bool IsUtilityModelCFOP(int code) {
    auto in = [code](int lo, int hi) { return code >= lo && code <= hi; };
    return in(1251, 1257) || in(1301, 1306) || in(1601, 1605) || in(2251, 2257) || in(2301, 2306) || code == 2603 ||
           code == 3301 || code == 3551;
}

// ---- text reports ----

void SetPrintLayout(PageOrientation orientation, int linesPerPage, int fontSize, int topMargin, int leftMargin) {
    // A matrix printer always gets 60 lines and no margins, whatever is passed; orientation and
    // font size are set for every printer type.
    auto& g = GlobalState();
    g.Orientation = orientation == PageOrientation::Landscape ? TOrientation::poLandscape : TOrientation::poPortrait;
    g.FontSizePrinter = fontSize;
    if (g.PrinterType == TPrinterType::pMATRIX) {
        g.MaxQtdLinPage = 60;
        g.MargTop = 0;
        g.MargEsq = 0;
    } else {
        g.MaxQtdLinPage = linesPerPage;
        g.MargTop = quint16(topMargin);
        g.MargEsq = quint16(leftMargin);
    }
}

// Page 0 is taken as 1 and width 0 as 80. Every line ends in CRLF, and any page after the first
// starts with a form feed. Example, width 80 on page 3: "Emissão: " plus a ten-character date make
// 19 characters and "Página: 3" makes 9, so 52 blanks sit between them. A line wider than width
// gets no blanks.
void WriteReportHeader(QTextStream& out, const QString& title, int page, int width) {
    const auto& g = GlobalState();
    const QString eol = QStringLiteral("\r\n");
    // The title is padded to 16 characters before the system name; an empty title leaves the
    // system name alone.
    const QString titleLine = title.isEmpty() ? g.SystemName : PadRight(title, 16, QLatin1Char(' ')) + g.SystemName;
    if (page == 0)
        page = 1;
    if (width == 0)
        width = 80;
    if (page > 1)
        out << QChar(12) << eol;
    out << QString(16, QLatin1Char('-')) << g.RUVName << QString(16, QLatin1Char('-')) << eol;
    const QString left = QStringLiteral("Emissão: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString right = QStringLiteral("Página: ") + QString::number(page);
    const int blanks = width - int(left.size() + right.size());
    out << left << QString(qMax(0, blanks), QLatin1Char(' ')) << right << eol;
    out << titleLine << eol;
    out << eol;
}

// Removes group and other permissions from everything the process creates afterwards; on other
// systems it does nothing.
void RestringeArquivosNovos() {
#ifdef Q_OS_UNIX
    ::umask(S_IRWXG | S_IRWXO);
#endif
}
