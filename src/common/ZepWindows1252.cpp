#include "common/ZepWindows1252.h"

namespace {

// Code points of the bytes 0x80-0x9F; 0 where the byte is not assigned.
constexpr char16_t kFaixa80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Accents split off by a decomposition fall in these three categories, so dropping them keeps only
// the base letter.
bool marcaCombinante(char32_t c) {
    return QChar::category(c) == QChar::Mark_NonSpacing || QChar::category(c) == QChar::Mark_SpacingCombining ||
           QChar::category(c) == QChar::Mark_Enclosing;
}

} // namespace

bool ByteWindows1252(char16_t c, char* byte) {
    // U+0080-U+009F are excluded here, because those bytes stand for the table's characters, not
    // for the C1 controls.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        if (byte)
            *byte = char(c);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kFaixa80[i] != 0 && kFaixa80[i] == c) {
            if (byte)
                *byte = char(0x80 + i);
            return true;
        }
    }
    return false;
}

bool CabeWindows1252(const QString& texto) {
    for (QChar c : texto)
        if (!ByteWindows1252(c.unicode()))
            return false;
    return true;
}

QByteArray CodificaWindows1252(const QString& texto) {
    QByteArray saida;
    saida.reserve(texto.size());
    for (QChar c : texto) {
        char b = '?';
        ByteWindows1252(c.unicode(), &b);
        saida.append(b);
    }
    return saida;
}

QString DecodificaWindows1252(const QByteArray& bytes) {
    QString s;
    s.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // An unassigned byte such as 0x81 has no table entry and becomes the C1 control U+0081, as
        // the plain Latin-1 path does.
        if (b >= 0x80 && b <= 0x9F && kFaixa80[b - 0x80] != 0)
            s.append(QChar(kFaixa80[b - 0x80]));
        else
            s.append(QChar(b));
    }
    return s;
}

QString ProximoWindows1252(char32_t c) {
    // A code point above U+FFFF gives two UTF-16 units and so never passes the size test; it goes
    // straight to decomposition.
    const QString original = QString::fromUcs4(&c, 1);
    if (original.size() == 1 && ByteWindows1252(original.at(0).unicode()))
        return original;
    QString base;
    // For example, "Ő" gives "O" plus a combining double acute, which is dropped, leaving "O"; "ﬁ"
    // gives "fi", and both letters are kept.
    const QString decomposto = original.normalized(QString::NormalizationForm_KD);
    for (qsizetype i = 0; i < decomposto.size(); ++i) {
        // at() yields UTF-16 units, so a decomposition outside the BMP shows up as surrogate
        // halves, which are skipped.
        const char32_t u = decomposto.at(i).unicode();
        // A decomposition only yields BMP letters for the characters that have one worth keeping.
        if (QChar::isSurrogate(u) || marcaCombinante(u) || !ByteWindows1252(char16_t(u)))
            continue;
        // A decomposition into a blank alone (a spacing accent) carries nothing of the letter.
        if (u == u' ' && decomposto.size() > 1)
            continue;
        base.append(QChar(char16_t(u)));
    }
    return base;
}

QString DobraWindows1252(const QString& texto, bool manterLargura) {
    if (CabeWindows1252(texto))
        return texto;
    QString saida;
    saida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (ByteWindows1252(c.unicode())) {
            saida.append(c);
            continue;
        }
        char32_t ponto = c.unicode();
        int unidades = 1;
        // Only a well-formed pair is joined; a lone surrogate stays one unit and folds to nothing
        // below.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            ponto = QChar::surrogateToUcs4(c, texto.at(i + 1));
            unidades = 2;
        }
        const QString proximo = QChar::isSurrogate(ponto) ? QString() : ProximoWindows1252(ponto);
        // With one unit "ﬁ" keeps only "f". A two-unit emoji that folds to nothing becomes two
        // blanks. A two-unit letter folding to "X" becomes "X ".
        if (manterLargura)
            saida.append((proximo.left(1) + QString(unidades, QLatin1Char(' '))).left(unidades));
        else
            saida.append(proximo);
        // Skips the low half of a pair already consumed.
        i += unidades - 1;
    }
    return saida;
}
