#pragma once
// Money between the database and the core. NUMERIC columns reach Qt as a double (or, with
// QSql::HighPrecision, as decimal text); the core keeps whole cents (or ten-thousandths where four
// places are needed). Reading rounds on the decimal value, never on a float sitting below a half;
// writing hands the driver a value already on the cent, because the driver rounds halves upward.

#include <QVariant>
#include <QtGlobal>

// Value of a NUMERIC with `casas` decimal places as a whole number of 10^-casas units.
// Null reads as 0. Text with more places than `casas` is rounded half away from zero.
qint64 LeEscalado(const QVariant& valor, int casas);
inline qint64 LeCentavos(const QVariant& valor) {
    return LeEscalado(valor, 2);
}

// Parameter for a NUMERIC column from a whole number of 10^-casas units.
QVariant ParamEscalado(qint64 unidades, int casas);
inline QVariant ParamCentavos(qint64 centavos) {
    return ParamEscalado(centavos, 2);
}
