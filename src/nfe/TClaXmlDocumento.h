#pragma once
// The XML DOM behind the NF-e readers, for documents that come from outside: no DTD or
// external entity is ever resolved (only the five predefined entities and character
// references are expanded), input above a size limit is refused before parsing, and text in
// an encoding other than the one it declares is refused instead of being read as garbage.
// Parsing and every walk over the tree are iterative, so deep nesting cannot exhaust the stack.

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

class TClaXmlDocumento {
public:
    // Real documents stay far below 1 MB; the limit bounds memory for anything handed to us.
    static constexpr qint64 kTamanhoMaximo = 10 * 1024 * 1024;

    enum class Resultado {
        Ok,
        Vazio,       // nothing but blanks: no root, not an error
        Grande,      // above kTamanhoMaximo
        Codificacao, // bytes not valid in the encoding the document uses
        Invalido,    // not well-formed XML (includes truncated input)
        Ilegivel,    // the file could not be opened or read
    };

    TClaXmlDocumento() = default;
    TClaXmlDocumento(const TClaXmlDocumento&) = delete;
    TClaXmlDocumento& operator=(const TClaXmlDocumento&) = delete;

    void Clear();
    // Text already in memory; the encoding named in its declaration is ignored.
    Resultado LoadFromString(const QString& texto);
    // Raw bytes: a byte-order mark or the declared encoding (UTF-8, UTF-16, ISO-8859-1) is honoured.
    Resultado LoadFromBytes(const QByteArray& bytes);
    Resultado LoadFromFile(const QString& caminho);

    // Raw bytes to text as LoadFromBytes reads them (byte-order mark, else the declared encoding,
    // else UTF-8): Ok, Grande, or Codificacao when a byte is not valid in that encoding (the text is
    // then empty). Callers that fold or inspect the text before parsing it use this, so every
    // reader sees the same characters. An 8-bit declaration (ISO-8859-1, Windows-1252) is read as
    // Windows-1252 (its quotes, dashes and euro sign are what such files hold in the C1 range);
    // bytes that contradict it (valid multi-byte UTF-8) are read as UTF-8, and `aviso`, when
    // given, says so.
    static Resultado Decodifica(const QByteArray& bytes, QString& texto, QString* aviso = nullptr);

    // The document element, or a null node when nothing is loaded.
    pugi::xml_node Root() const { return doc_.document_element(); }
    Resultado UltimoResultado() const { return resultado_; }
    // Parser's description of the last failure (empty when none), for diagnostics.
    QString Erro() const { return erro_; }

private:
    Resultado ParseUtf8(const QByteArray& utf8);

    pugi::xml_document doc_;
    Resultado resultado_ = Resultado::Vazio;
    QString erro_;
};
