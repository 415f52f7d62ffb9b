#pragma once
// Check-digit routines shared by the state-registration rules. Each takes a string of digits
// and yields the check digit as a character. They never throw: a string that holds anything
// but the ASCII digits '0'..'9' (or is empty) yields a null QChar, which matches no digit.

#include <QChar>
#include <QString>

// Weights 2, 3, 4, ... from the last character towards the first; r = S mod 11; 0 when r < 2, else 11 - r.
QChar CalcDV11(const QString& digitos);

// As CalcDV11, but the weights run 2, 3, ..., m and start again at 2 after m.
QChar CalcDV11Ciclo(const QString& digitos, int m);

// Weights of CalcDV11; r = 0 gives 0, r = 1 gives 5, else 11 - r.
QChar CalcDV11Cinco(const QString& digitos);

// Weights 1, 2, 1, 2, ... from the first character; a product of 10 or more counts as product - 9;
// r = S mod 10; 0 when r = 0, else 10 - r.
QChar CalcDV10Alternado(const QString& digitos);

// Weights 1, 2, 3, ... from the first character; DV = S mod 9.
QChar CalcDV9(const QString& digitos);

// Puts '0' in front of the text until it is w characters long; a longer text is left as it is.
QString PadZeros(const QString& texto, int w);

// True when the text is not empty and holds only the ASCII digits '0'..'9'.
bool SoDigitos(const QString& texto);

// Numeric value of an ASCII digit character (callers check SoDigitos first).
inline int ValorDigito(QChar c) {
    return c.unicode() - u'0';
}

// The character of a digit value 0..9.
inline QChar CharDigito(int v) {
    return QChar(char16_t(u'0' + v));
}
