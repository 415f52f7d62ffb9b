#pragma once
// Small helpers every part of the program uses: text tests and padding, the fixed-width number
// formats of the SINTEGRA records, dates and periods, CFOP direction, the UF list, accent
// folding, the header of printed text reports and the elapsed-time text.

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

struct TAviso;
class QTextStream;

// ---- UF list and text tests ----
const QStringList& UFList(); // 27 IBGE codes in alphabetical order, then "EX"
bool IsValidUF(const QString& text);

bool IsBlank(const QString& text);
bool IsDigitChar(QChar ch);
bool IsNumericText(const QString& text);
bool IsAlphanumericText(const QString& text);

// ---- padding ----
QString PadLeft(const QString& text, int width, QChar fill);
QString PadRight(const QString& text, int width, QChar fill);
QString PadRightRaw(const QString& text, int width, QChar fill);
QString PadLeftWith(const QString& text, int width, const QString& fill);
QString FitRight(const QString& text, int width);
QString RightChars(const QString& text, int n);
QString ShortenPath(const QString& path, int maxLength, QChar separator = QLatin1Char('/'));
QString PutAtColumn(const QString& line, int column, const QString& text);
QString RemoveSpecialChars(const QString& text);
QString RemoveAccents(const QString& text);

// ---- edit masks ----
// Lays a stored text over an edit mask written "picture;0;blank" (literals not stored, as the CNPJ,
// CPF and IE are kept): each '9' of the picture takes the next character of the text, the other
// picture characters are copied, places the text does not reach show the blank (a space when the
// mask names none), and characters beyond the picture are appended so nothing stored is hidden.
// A blank text has nothing to show and gives an empty text.
QString FormatMaskText(const QString& mask, const QString& text);
// The CNPJ "99.999.999/9999-99" and CPF "999.999.999-99" masks.
QString MaskCNPJ(const QString& cnpj, QChar blank = QLatin1Char(' '));
QString MaskCPF(const QString& cpf, QChar blank = QLatin1Char(' '));

// ---- numbers ----
// Decimal text of value / 10^scale (cents: scale 2; the NF-e model's ten-thousandths: scale 4)
// rounded half away from zero to `decimals` places, "." before the decimals.
QString DecimalText(qint64 value, int scale, int decimals);

// An amount of cents as "1.234,56".
QString FormatMoney(qint64 cents);
// A typed amount ("1.234,56", "12,5", "-3", "0") as a whole number of 10^-casas units, exact,
// rounded half away from zero beyond `casas`; false when the text is not a number.
bool LeValorDigitado(const QString& texto, qint64& unidades, int casas = 2);
// value / 10^scale rounded to `decimals`, without the point, '0'-padded on the left to `width`.
QString FormatFixedDigits(int width, int decimals, qint64 value, int scale);
// An ICMS rate in hundredths of a percent as four digits; exactly 100 % gives "0000".
QString FormatRate4(qint64 centesimos);
// value / 10^scale by the picture, right-aligned in the picture's width.
QString FormatFloatRight(const QString& picture, qint64 value, int scale);
// "###,###,##0" style picture formatting of value / 10^scale with "." thousands and "," decimals.
QString FormatPicture(const QString& picture, qint64 value, int scale = 0);

// ---- dates, periods, times ----
QDate DateFromYYYYMMDD(const QString& text);
QString DateToMesAno(const QString& dateText);
QDate LastDayOfMonth(const QDate& date);
// MMYYYY with a real month; otherwise false, with the warning to show in `aviso` when given.
bool IsValidMesAno(const QString& text, TAviso* aviso = nullptr);
bool IsPeriodNotFuture(const QString& text, const QDate& today = QDate::currentDate());
qint64 TimeToMilliseconds(int h, int m, int s, int ms);
void MillisecondsToTime(qint64 ms, int& h, int& m, int& s, int& msec);
void TimeDifference(const QDateTime& a, const QDateTime& b, int& h, int& m, int& s, int& ms);
QString FormatTimeSpent(const QDateTime& inicio, const QDateTime& fim);

// ---- CFOP direction ----
bool IsEntryCFOP(int code);
bool IsExitCFOP(int code);
bool IsUtilityModelCFOP(int code);

// ---- text reports ----
enum class PageOrientation { Portrait, Landscape };
void SetPrintLayout(PageOrientation orientation, int linesPerPage, int fontSize, int topMargin, int leftMargin);
void WriteReportHeader(QTextStream& out, const QString& title, int page, int width);

// Files the program creates from now on (databases, copies, generated and exported files: a
// taxpayer's data) can be read and written by their owner only; called first thing by the
// program and by zep-cli.
void RestringeArquivosNovos();
