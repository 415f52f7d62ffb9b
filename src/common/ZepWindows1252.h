#pragma once
// Windows-1252, the one code page of the SINTEGRA file and of older databases: which characters
// it can carry, their bytes, and the folding of anything else to the nearest character it has.

#include <QByteArray>
#include <QChar>
#include <QString>

// The byte of the character in Windows-1252; false when the code page has none.
bool ByteWindows1252(char16_t c, char* byte = nullptr);
inline bool CabeWindows1252(QChar c) {
    return ByteWindows1252(c.unicode());
}
// True when every character of the text has a Windows-1252 byte.
bool CabeWindows1252(const QString& texto);

QByteArray CodificaWindows1252(const QString& texto);
QString DecodificaWindows1252(const QByteArray& bytes);

// The nearest Windows-1252 text of one character (a whole code point): the character itself
// when it has a byte, else the base letters of its compatibility decomposition ("Ő" -> "O",
// "ﬁ" -> "fi"); empty when nothing of it fits (Greek, Chinese, emoji, a lone accent).
QString ProximoWindows1252(char32_t c);

// The text with every character the code page lacks folded to its nearest (ProximoWindows1252).
// With `manterLargura` every UTF-16 unit of the original stays one character, so fixed-width
// fields keep their columns: the first folded letter is kept, and a character that folds to
// nothing becomes blanks. Without it, such characters are simply dropped.
QString DobraWindows1252(const QString& texto, bool manterLargura);
