#include "db/ZepDinheiro.h"

#include <QString>
#include <cmath>

namespace {

qint64 potencia10(int casas) {
    qint64 p = 1;
    for (int i = 0; i < casas; ++i)
        p *= 10;
    return p;
}

// Exact reading of decimal text such as "-1234.565" or "7" (the driver's high-precision form).
bool leTexto(const QString& texto, int casas, qint64& resultado) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    int i = 0;
    bool negativo = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negativo = t[0] == QLatin1Char('-');
        ++i;
    }
    qint64 inteiro = 0;
    qint64 fracao = 0;
    int casasLidas = 0;
    bool arredondaCima = false;
    bool algumDigito = false;
    bool naFracao = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.') && !naFracao) {
            naFracao = true;
            continue;
        }
        if (!c.isDigit())
            return false;
        algumDigito = true;
        const int d = c.digitValue();
        if (!naFracao) {
            inteiro = inteiro * 10 + d;
        } else if (casasLidas < casas) {
            fracao = fracao * 10 + d;
            ++casasLidas;
        } else if (casasLidas == casas) {
            arredondaCima = d >= 5; // only the first dropped digit decides half away from zero
            ++casasLidas;
        }
    }
    if (!algumDigito)
        return false;
    for (int k = std::min(casasLidas, casas); k < casas; ++k)
        fracao *= 10;
    qint64 v = inteiro * potencia10(casas) + fracao + (arredondaCima ? 1 : 0);
    resultado = negativo ? -v : v;
    return true;
}

} // namespace

qint64 LeEscalado(const QVariant& valor, int casas) {
    if (valor.isNull() || !valor.isValid())
        return 0;
    switch (valor.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        qint64 r = 0;
        if (leTexto(valor.toString(), casas, r))
            return r;
        return 0;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return valor.toLongLong() * potencia10(casas);
    default:
        // A double holds the nearest binary value of a decimal with at most 15 significant
        // digits; scaling and rounding to the nearest whole unit recovers that decimal exactly.
        return std::llround(valor.toDouble() * static_cast<double>(potencia10(casas)));
    }
}

QVariant ParamEscalado(qint64 unidades, int casas) {
    return QVariant(static_cast<double>(unidades) / static_cast<double>(potencia10(casas)));
}
