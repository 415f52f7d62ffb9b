#pragma once
// Fixed-point money of the NF-e model: a 64-bit count of ten-thousandths, so that values read
// from the XML keep four exact decimal places instead of an approximate binary fraction.

#include <QString>
#include <QtGlobal>

#include <compare>

class Currency {
public:
    static constexpr qint64 kEscala = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromRaw(qint64 decimosMilesimos) {
        Currency c;
        c.valor_ = decimosMilesimos;
        return c;
    }

    // Count of ten-thousandths.
    constexpr qint64 Raw() const { return valor_; }
    double ToDouble() const { return static_cast<double>(valor_) / kEscala; }
    // Whole cents, halves away from zero (the rounding of the database and of the SINTEGRA file).
    qint64 ToCentavos() const;
    // Plain text with "." and four decimals, e.g. "-12.3400".
    QString ToString() const;

    constexpr bool IsZero() const { return valor_ == 0; }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    qint64 valor_ = 0;
};
