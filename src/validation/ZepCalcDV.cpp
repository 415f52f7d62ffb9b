#include "validation/ZepCalcDV.h"

namespace {

bool isAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Weighted sum modulo 11 with weights 2, 3, ... from the right, restarting at 2 after m when
// m >= 2 (m < 2: the weight keeps growing). Kept reduced as it goes, so no text is too long.
// Returns -1 when the text is not all digits.
int somaMod11DaDireita(const QString& digitos, int m) {
    if (!SoDigitos(digitos))
        return -1;
    int soma = 0;
    qint64 peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma = int((soma + ValorDigito(digitos.at(i)) * (peso % 11)) % 11);
        ++peso;
        if (m >= 2 && peso > m)
            peso = 2;
    }
    return soma;
}

QChar reduzMod11(int r) {
    if (r < 0)
        return QChar();
    return CharDigito(r < 2 ? 0 : 11 - r);
}

} // namespace

bool SoDigitos(const QString& texto) {
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

QChar CalcDV11(const QString& digitos) {
    // A weight that keeps growing: for the usual 8 characters that is 9, 8, ..., 2 from the left.
    return reduzMod11(somaMod11DaDireita(digitos, 0));
}

QChar CalcDV11Ciclo(const QString& digitos, int m) {
    if (m < 2)
        return QChar();
    return reduzMod11(somaMod11DaDireita(digitos, m));
}

QChar CalcDV11Cinco(const QString& digitos) {
    const int r = somaMod11DaDireita(digitos, 0);
    if (r < 0)
        return QChar();
    if (r == 0)
        return CharDigito(0);
    if (r == 1)
        return CharDigito(5);
    return CharDigito(11 - r);
}

QChar CalcDV10Alternado(const QString& digitos) {
    if (!SoDigitos(digitos))
        return QChar();
    int soma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        int produto = ValorDigito(digitos.at(i)) * ((i % 2 == 0) ? 1 : 2);
        if (produto >= 10)
            produto -= 9;
        soma = (soma + produto) % 10;
    }
    return CharDigito(soma == 0 ? 0 : 10 - soma);
}

QChar CalcDV9(const QString& digitos) {
    if (!SoDigitos(digitos))
        return QChar();
    qint64 soma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i)
        soma = (soma + qint64(ValorDigito(digitos.at(i))) * ((i + 1) % 9)) % 9;
    return CharDigito(int(soma % 9));
}

QString PadZeros(const QString& texto, int w) {
    if (texto.size() >= w)
        return texto;
    return QString(w - texto.size(), QLatin1Char('0')) + texto;
}
