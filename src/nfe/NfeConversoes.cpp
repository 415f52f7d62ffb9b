#include "nfe/NfeConversoes.h"

#include <limits>

namespace {

// A plain decimal number split into its parts; the views point into the trimmed text.
struct NumeroDecimal {
    bool negativo = false;
    QStringView inteiro;
    QStringView fracao;
};

bool SoDigitos(QStringView texto) {
    for (QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

bool SeparaDecimal(QStringView texto, NumeroDecimal& numero) {
    texto = texto.trimmed();
    if (texto.isEmpty()) {
        return false;
    }
    if (texto.front() == QLatin1Char('-') || texto.front() == QLatin1Char('+')) {
        numero.negativo = texto.front() == QLatin1Char('-');
        texto = texto.mid(1);
    }
    const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
    numero.inteiro = ponto < 0 ? texto : texto.left(ponto);
    numero.fracao = ponto < 0 ? QStringView() : texto.mid(ponto + 1);
    if (numero.inteiro.isEmpty() && numero.fracao.isEmpty()) {
        return false;
    }
    return SoDigitos(numero.inteiro) && SoDigitos(numero.fracao);
}

bool EhBranco(QChar c) {
    return c.unicode() <= 0x20;
}

int ValorHex(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

int Digito(QChar c) {
    return c.unicode() - u'0';
}

// The four entities decoded after "&amp;": the name after the "&", and the character it stands for.
struct EntidadePredefinida {
    QStringView nome;
    char16_t caractere;
};
constexpr EntidadePredefinida kEntidades[] = {
    {u"lt;", u'<'},
    {u"gt;", u'>'},
    {u"quot;", u'"'},
    {u"#39;", u'\''},
};

// Replacing every "&amp;" by "&" and then each of the other four entities over the whole text, one
// after the other, in a single pass: an "&amp;" yields an "&" that may begin one of the four with
// the text after it ("&amp;lt;" ends as "<"), while none of the four yields an "&", so nothing else
// can form. A yielded "&" does not begin another "&amp;" ("&amp;amp;" ends as "&amp;").
QString DecodificaEntidades(QStringView s) {
    QString r;
    r.reserve(s.size());
    qsizetype i = 0;
    for (qsizetype e = s.indexOf(u'&'); e >= 0; e = s.indexOf(u'&', i)) {
        r += s.mid(i, e - i);
        qsizetype nome = e + 1;
        if (s.mid(nome).startsWith(u"amp;")) {
            nome += 4;
        }
        i = nome;
        r += u'&';
        for (const EntidadePredefinida& ent : kEntidades) {
            if (s.mid(nome).startsWith(ent.nome)) {
                r.back() = ent.caractere;
                i = nome + ent.nome.size();
                break;
            }
        }
    }
    r += s.mid(i);
    return r;
}

// "&#x" references, left to right: the hexadecimal digits up to the next ";" (or the end of the
// text) give one character per pair. Decoded text is not scanned again, and a reference whose
// digits are not all hexadecimal has no value and stays as written; the scan then goes on right
// after its "&#x". The next ";" and the next non-hexadecimal character are only ever searched
// forward from where the last search stopped, so the whole pass is linear in the text.
QString DecodificaReferencias(QStringView s) {
    const QStringView marca = u"&#x";
    const qsizetype n = s.size();
    QString r;
    r.reserve(n);
    qsizetype copiado = 0;         // s[0, copiado) is already in r
    qsizetype pontoVirgula = -1;   // first ";" at or after the last digits looked at (n: none)
    qsizetype naoHexadecimal = -1; // first non-hexadecimal character likewise (n: none)
    for (qsizetype i = s.indexOf(marca); i >= 0; i = s.indexOf(marca, i)) {
        const qsizetype digitos = i + marca.size();
        if (pontoVirgula < digitos) {
            pontoVirgula = s.indexOf(u';', digitos);
            if (pontoVirgula < 0) {
                pontoVirgula = n;
            }
        }
        if (naoHexadecimal < digitos) {
            naoHexadecimal = digitos;
            while (naoHexadecimal < n && ValorHex(s[naoHexadecimal]) >= 0) {
                ++naoHexadecimal;
            }
        }
        if (naoHexadecimal < pontoVirgula) {
            i = digitos;
            continue;
        }
        r += s.mid(copiado, i - copiado);
        for (qsizetype d = digitos; d < pontoVirgula; d += 2) {
            const int alto = ValorHex(s[d]);
            r += QChar(char16_t(d + 1 < pontoVirgula ? alto * 16 + ValorHex(s[d + 1]) : alto));
        }
        copiado = pontoVirgula < n ? pontoVirgula + 1 : n;
        i = copiado;
    }
    r += s.mid(copiado);
    return r;
}

QString TiraBrancos(const QString& s) {
    qsizetype inicio = 0, final = s.size();
    while (inicio < final && EhBranco(s[inicio])) {
        ++inicio;
    }
    while (final > inicio && EhBranco(s[final - 1])) {
        --final;
    }
    return inicio == 0 && final == s.size() ? s : s.mid(inicio, final - inicio);
}

} // namespace

QDate NfeTextToDate(const QString& texto) {
    if (texto.size() < 10) {
        return {};
    }
    const QStringView v(texto);
    const QStringView ano = v.mid(0, 4), mes = v.mid(5, 2), dia = v.mid(8, 2);
    if (!SoDigitos(ano) || !SoDigitos(mes) || !SoDigitos(dia)) {
        return {};
    }
    const QDate data(ano.toInt(), mes.toInt(), dia.toInt());
    return data.isValid() ? data : QDate();
}

double NfeTextToDecimal(const QString& texto) {
    NumeroDecimal numero;
    if (!SeparaDecimal(texto, numero)) {
        return 0.0;
    }
    QByteArray normal;
    normal.reserve(numero.inteiro.size() + numero.fracao.size() + 3);
    normal += numero.negativo ? "-" : "";
    normal += numero.inteiro.isEmpty() ? QByteArray("0") : numero.inteiro.toLatin1();
    normal += '.';
    normal += numero.fracao.isEmpty() ? QByteArray("0") : numero.fracao.toLatin1();
    bool ok = false;
    const double valor = normal.toDouble(&ok); // QByteArray::toDouble ignores the locale
    return ok ? valor : 0.0;
}

Currency NfeTextToCurrency(const QString& texto) {
    NumeroDecimal numero;
    if (!SeparaDecimal(texto, numero)) {
        return {};
    }
    QStringView inteiro = numero.inteiro;
    while (!inteiro.isEmpty() && inteiro.front() == QLatin1Char('0')) {
        inteiro = inteiro.mid(1);
    }
    // 15 integer digits reach 10^15 - 1, which still fits after scaling by 10^4 into 64 bits unsigned.
    if (inteiro.size() > 15) {
        return {};
    }
    quint64 valor = 0;
    for (QChar c : inteiro) {
        valor = valor * 10 + quint64(Digito(c));
    }
    const QStringView fracao = numero.fracao;
    for (qsizetype i = 0; i < 4; ++i) {
        valor = valor * 10 + (i < fracao.size() ? quint64(Digito(fracao[i])) : 0);
    }
    if (fracao.size() > 4) {
        const int quinto = Digito(fracao[4]);
        bool restoNaoNulo = false;
        for (qsizetype i = 5; i < fracao.size() && !restoNaoNulo; ++i) {
            restoNaoNulo = fracao[i] != QLatin1Char('0');
        }
        const bool sobe = quinto > 5 || (quinto == 5 && (restoNaoNulo || (valor % 2) == 1));
        if (sobe) {
            ++valor;
        }
    }
    if (valor > quint64(std::numeric_limits<qint64>::max())) {
        return {};
    }
    const qint64 assinado = qint64(valor);
    return Currency::FromRaw(numero.negativo ? -assinado : assinado);
}

int NfeTextToInt(const QString& texto) {
    const QStringView v = QStringView(texto).trimmed();
    if (!SoDigitos(v)) {
        return 0;
    }
    qint64 valor = 0;
    for (QChar c : v) {
        valor = valor * 10 + Digito(c);
        if (valor > std::numeric_limits<int>::max()) {
            return 0;
        }
    }
    return int(valor);
}

bool HexPairsToText(const QString& hex, QString& resultado) {
    resultado.clear();
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int alto = ValorHex(hex[i]);
        if (alto < 0) {
            return false;
        }
        if (i + 1 < hex.size()) {
            const int baixo = ValorHex(hex[i + 1]);
            if (baixo < 0) {
                return false;
            }
            resultado += QChar(char16_t(alto * 16 + baixo));
        } else {
            resultado += QChar(char16_t(alto));
        }
    }
    return true;
}

QString DecodeXmlEntities(const QString& texto) {
    return TiraBrancos(DecodificaReferencias(DecodificaEntidades(texto)));
}
