#pragma once
// Conversions of NF-e element texts into typed values. The model stores the text as read and
// converts it in one pass (SetValues); every failure yields the zero of the type.
//
// Dates are QDate: a null QDate is the "no date" value of the model.

#include "nfe/Currency.h"

#include <QDate>
#include <QString>

// "YYYY-MM-DD", optionally followed by anything (time, zone): the date; otherwise a null date.
QDate NfeTextToDate(const QString& texto);
// A plain decimal number with "." as decimal point (sign and surrounding blanks allowed); 0 otherwise.
// Independent of the running locale.
double NfeTextToDecimal(const QString& texto);
// Same grammar as NfeTextToDecimal, rounded to four places with ties to even, computed on the
// decimal digits themselves (no binary float in between). Out of range gives 0.
Currency NfeTextToCurrency(const QString& texto);
// Decimal digits only (blanks around allowed); anything else, or a value beyond int, gives 0.
int NfeTextToInt(const QString& texto);

// Hexadecimal digits taken two at a time (a last single digit alone), one character per pair.
// Returns false when a character is not a hexadecimal digit.
bool HexPairsToText(const QString& hex, QString& resultado);
// Predefined entities, then "&#x..;" references, then trims blanks at both ends; linear in the text.
QString DecodeXmlEntities(const QString& texto);
