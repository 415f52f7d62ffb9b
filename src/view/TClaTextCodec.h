#pragma once
// Byte <-> text conversion for the viewer. The program's own files are Windows-1252; files
// from elsewhere may be UTF-8. Every invalid UTF-8 byte becomes one U+FFFD, so that the
// mapping between byte offsets and character columns stays exact in both directions.

#include <QByteArray>
#include <QString>
#include <QStringView>

enum class TextEncoding { Windows1252, Utf8 };

class TClaTextCodec {
public:
    static QString decode(TextEncoding encoding, const char* data, qsizetype size);
    // Characters (UTF-16 units) that decode() makes of the first `bytes` bytes of a line.
    static qsizetype charsInBytes(TextEncoding encoding, const char* data, qsizetype bytes);
    // Bytes taken by the first `chars` characters of a line of `size` bytes (clamped to size).
    static qsizetype bytesForChars(TextEncoding encoding, const char* data, qsizetype size, qsizetype chars);
    // Encodes text; false when some character has no form in the encoding.
    static bool encode(TextEncoding encoding, QStringView text, QByteArray& out);
    // Strict UTF-8 check; a sequence cut by the end of the buffer counts as valid when allowed.
    static bool isValidUtf8(const char* data, qsizetype size, bool allowCutAtEnd);
    static char16_t windows1252ToUnicode(unsigned char byte);

    // Length of the UTF-8 sequence at p (1 for an invalid byte) and its code point (U+FFFD when invalid).
    static int utf8Step(const unsigned char* p, qsizetype remaining, char32_t& codePoint);
};
