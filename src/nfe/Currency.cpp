#include "nfe/Currency.h"

qint64 Currency::ToCentavos() const {
    const qint64 absoluto = valor_ < 0 ? -valor_ : valor_;
    const qint64 centavos = (absoluto + 50) / 100;
    return valor_ < 0 ? -centavos : centavos;
}

QString Currency::ToString() const {
    // Work on the unsigned magnitude so the most negative value does not overflow.
    const quint64 absoluto = valor_ < 0 ? quint64(0) - quint64(valor_) : quint64(valor_);
    const QString fracao = QString::number(absoluto % kEscala).rightJustified(4, QLatin1Char('0'));
    return (valor_ < 0 ? QStringLiteral("-") : QString()) + QString::number(absoluto / kEscala) + QLatin1Char('.') +
           fracao;
}
