#include "nfe/TClaXmlDocumento.h"

#include "common/ZepWindows1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace {

// Encoding named in the XML declaration, lower-cased, or empty.
QByteArray EncodingDeclarado(const QByteArray& bytes) {
    if (!bytes.startsWith("<?xml")) {
        return {};
    }
    const qsizetype fim = bytes.indexOf("?>");
    const QByteArray declaracao = bytes.left(fim < 0 ? qMin<qsizetype>(bytes.size(), 200) : fim);
    static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
    const auto m = re.match(QString::fromLatin1(declaracao));
    return m.hasMatch() ? m.captured(1).toLatin1().toLower() : QByteArray();
}

bool SoBrancos(const QByteArray& bytes) {
    for (char c : bytes) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            return false;
        }
    }
    return true;
}

} // namespace

void TClaXmlDocumento::Clear() {
    doc_.reset();
    resultado_ = Resultado::Vazio;
    erro_.clear();
}

TClaXmlDocumento::Resultado TClaXmlDocumento::ParseUtf8(const QByteArray& utf8) {
    Clear();
    if (utf8.size() > kTamanhoMaximo) {
        resultado_ = Resultado::Grande;
        erro_ = QStringLiteral("documento maior que o limite");
        return resultado_;
    }
    if (SoBrancos(utf8)) {
        resultado_ = Resultado::Vazio;
        return resultado_;
    }
    // Defaults without DOCTYPE nodes: a DTD is skipped unread, custom entities stay as written.
    const unsigned opcoes = pugi::parse_default & ~pugi::parse_doctype;
    const pugi::xml_parse_result r =
        doc_.load_buffer(utf8.constData(), size_t(utf8.size()), opcoes, pugi::encoding_utf8);
    if (!r) {
        erro_ = QString::fromUtf8(r.description()) + QStringLiteral(" (posição %1)").arg(r.offset);
        doc_.reset();
        resultado_ = Resultado::Invalido;
        return resultado_;
    }
    resultado_ = Root() ? Resultado::Ok : Resultado::Invalido;
    return resultado_;
}

TClaXmlDocumento::Resultado TClaXmlDocumento::LoadFromString(const QString& texto) {
    if (texto.size() > kTamanhoMaximo) {
        Clear();
        resultado_ = Resultado::Grande;
        return resultado_;
    }
    // A byte-order mark kept by whoever decoded the file is not part of the document.
    const QStringView sem = texto.startsWith(QChar(0xFEFF)) ? QStringView(texto).mid(1) : QStringView(texto);
    return ParseUtf8(sem.toUtf8());
}

TClaXmlDocumento::Resultado TClaXmlDocumento::Decodifica(const QByteArray& bytes, QString& texto, QString* aviso) {
    texto.clear();
    if (bytes.size() > kTamanhoMaximo) {
        return Resultado::Grande;
    }
    QStringConverter::Encoding codificacao = QStringConverter::Utf8;
    QByteArrayView corpo(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        corpo = corpo.sliced(3);
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        codificacao = bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        corpo = corpo.sliced(2);
    } else {
        const QByteArray declarado = EncodingDeclarado(bytes);
        if (declarado == "iso-8859-1" || declarado == "latin1" || declarado == "latin-1" ||
            declarado == "windows-1252" || declarado == "cp1252") {
            const bool alto = std::any_of(corpo.begin(), corpo.end(), [](char c) { return uchar(c) >= 0x80; });
            QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            const QString comoUtf8 = alto ? utf8.decode(corpo) : QString();
            if (alto && !utf8.hasError()) {
                texto = comoUtf8;
                if (aviso)
                    *aviso = QStringLiteral("o arquivo declara %1, mas os seus bytes são UTF-8: lido como UTF-8")
                                 .arg(QString::fromLatin1(declarado.toUpper()));
            } else {
                texto = DecodificaWindows1252(corpo.toByteArray());
            }
            return Resultado::Ok;
        } else if (declarado == "utf-16") {
            // Declared UTF-16 without a byte-order mark: the bytes are not what they claim.
            return Resultado::Codificacao;
        }
    }
    QStringDecoder decodificador(codificacao, QStringConverter::Flag::Stateless);
    texto = decodificador.decode(corpo);
    if (decodificador.hasError()) {
        texto.clear();
        return Resultado::Codificacao;
    }
    return Resultado::Ok;
}

TClaXmlDocumento::Resultado TClaXmlDocumento::LoadFromBytes(const QByteArray& bytes) {
    Clear();
    QString texto;
    resultado_ = Decodifica(bytes, texto);
    if (resultado_ == Resultado::Codificacao) {
        erro_ = QStringLiteral("codificação inválida");
    }
    if (resultado_ != Resultado::Ok) {
        return resultado_;
    }
    // Text decoded from any encoding is parsed as UTF-8, so the declaration no longer applies.
    return ParseUtf8(texto.toUtf8());
}

TClaXmlDocumento::Resultado TClaXmlDocumento::LoadFromFile(const QString& caminho) {
    Clear();
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        resultado_ = Resultado::Ilegivel;
        erro_ = arquivo.errorString();
        return resultado_;
    }
    // Read one byte past the limit instead of trusting size(): devices and pipes report 0.
    const QByteArray bytes = arquivo.read(kTamanhoMaximo + 1);
    if (bytes.size() > kTamanhoMaximo) {
        resultado_ = Resultado::Grande;
        return resultado_;
    }
    if (arquivo.error() != QFileDevice::NoError) {
        resultado_ = Resultado::Ilegivel;
        erro_ = arquivo.errorString();
        return resultado_;
    }
    return LoadFromBytes(bytes);
}
