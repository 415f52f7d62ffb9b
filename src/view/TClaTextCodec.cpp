#include "view/TClaTextCodec.h"

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes keep
// their C1 code points so nothing is lost.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isCont(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

bool unicodeTo1252(char16_t u, char& out) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        out = static_cast<char>(u);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHigh1252[i] == u) {
            out = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

} // namespace

char16_t TClaTextCodec::windows1252ToUnicode(unsigned char byte) {
    return (byte >= 0x80 && byte < 0xA0) ? kHigh1252[byte - 0x80] : char16_t(byte);
}

int TClaTextCodec::utf8Step(const unsigned char* p, qsizetype remaining, char32_t& codePoint) {
    const unsigned char c = p[0];
    codePoint = 0xFFFD;
    if (c < 0x80) {
        codePoint = c;
        return 1;
    }
    if (c >= 0xC2 && c <= 0xDF) {
        if (remaining >= 2 && isCont(p[1])) {
            codePoint = (char32_t(c & 0x1F) << 6) | (p[1] & 0x3F);
            return 2;
        }
        return 1;
    }
    if (c >= 0xE0 && c <= 0xEF) {
        if (remaining < 3 || !isCont(p[1]) || !isCont(p[2]))
            return 1;
        if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F))
            return 1;
        codePoint = (char32_t(c & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (remaining < 4 || !isCont(p[1]) || !isCont(p[2]) || !isCont(p[3]))
            return 1;
        if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] > 0x8F))
            return 1;
        codePoint =
            (char32_t(c & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
        return 4;
    }
    return 1;
}

QString TClaTextCodec::decode(TextEncoding encoding, const char* data, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    qsizetype n = 0;
    if (encoding == TextEncoding::Windows1252) {
        for (qsizetype i = 0; i < size; ++i)
            dst[n++] = windows1252ToUnicode(p[i]);
    } else {
        qsizetype i = 0;
        while (i < size) {
            if (p[i] < 0x80) {
                dst[n++] = p[i++];
                continue;
            }
            char32_t cp;
            i += utf8Step(p + i, size - i, cp);
            if (cp > 0xFFFF) {
                dst[n++] = QChar::highSurrogate(cp);
                dst[n++] = QChar::lowSurrogate(cp);
            } else {
                dst[n++] = char16_t(cp);
            }
        }
    }
    out.truncate(n);
    return out;
}

qsizetype TClaTextCodec::charsInBytes(TextEncoding encoding, const char* data, qsizetype bytes) {
    if (encoding == TextEncoding::Windows1252)
        return bytes;
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0, n = 0;
    while (i < bytes) {
        char32_t cp;
        i += utf8Step(p + i, bytes - i, cp);
        n += cp > 0xFFFF ? 2 : 1;
    }
    return n;
}

qsizetype TClaTextCodec::bytesForChars(TextEncoding encoding, const char* data, qsizetype size, qsizetype chars) {
    if (encoding == TextEncoding::Windows1252)
        return qBound<qsizetype>(0, chars, size);
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0, n = 0;
    while (i < size && n < chars) {
        char32_t cp;
        i += utf8Step(p + i, size - i, cp);
        n += cp > 0xFFFF ? 2 : 1;
    }
    return i;
}

bool TClaTextCodec::encode(TextEncoding encoding, QStringView text, QByteArray& out) {
    out.clear();
    if (encoding == TextEncoding::Utf8) {
        out = text.toUtf8();
        return true;
    }
    out.reserve(text.size());
    for (QChar c : text) {
        char b;
        if (!unicodeTo1252(c.unicode(), b))
            return false;
        out.append(b);
    }
    return true;
}

bool TClaTextCodec::isValidUtf8(const char* data, qsizetype size, bool allowCutAtEnd) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    while (i < size) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t cp;
        const int len = utf8Step(p + i, size - i, cp);
        if (cp == 0xFFFD && len == 1) {
            // A lead byte whose sequence runs past the end is not an error when the buffer was cut there.
            const unsigned char c = p[i];
            const int want = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
            if (!(allowCutAtEnd && want > 0 && size - i < want && c <= 0xF4))
                return false;
            for (qsizetype k = i + 1; k < size; ++k)
                if (!isCont(p[k]))
                    return false;
            return true;
        }
        i += len;
    }
    return true;
}
