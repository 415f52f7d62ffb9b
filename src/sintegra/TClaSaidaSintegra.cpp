#include "sintegra/TClaSaidaSintegra.h"

#include "sintegra/TClaArquivoSintegra.h"
#include "sintegra/ZepSintegraFormato.h"

namespace {

// Written to the device in blocks of this size.
constexpr qsizetype kBloco = 1 << 20;

quint32 chaveTipo(const QString& registro) {
    return (quint32(registro.at(0).unicode()) << 16) | registro.at(1).unicode();
}

// Plain printable ASCII, the whole record as it is in the common case: its bytes go straight out.
bool acrescentaAscii(const QString& registro, QByteArray& saida) {
    const qsizetype inicio = saida.size();
    saida.resize(inicio + registro.size());
    char* p = saida.data() + inicio;
    const char16_t* c = reinterpret_cast<const char16_t*>(registro.constData());
    for (qsizetype i = 0; i < registro.size(); ++i) {
        const char16_t u = c[i];
        if (u < 0x20 || u >= 0x7F) {
            saida.resize(inicio);
            return false;
        }
        p[i] = char(u);
    }
    return true;
}

} // namespace

TClaSaidaSintegra::TClaSaidaSintegra(QIODevice& destino, QString nomeArquivo)
    : destino_(destino), nomeArquivo_(std::move(nomeArquivo)) {
    buffer_.reserve(kBloco + 2 * (kTamanhoRegistro + 2));
}

void TClaSaidaSintegra::Acrescenta(const QString& registro) {
    if (!erro_.isEmpty())
        return;
    const qint64 linha = quantidade_ + 1;
    if (registro.size() != kTamanhoRegistro || !acrescentaAscii(registro, buffer_)) {
        // Text typed long ago or imported may hold characters the file has no byte for: the file
        // gets the nearest ones, the stored data stays as it is, and the user is told where.
        const QString dobrado = TClaArquivoSintegra::DobraRegistro(registro);
        if (dobrado != registro)
            dobrados_.append({int(linha), TClaArquivoSintegra::TipoDoRegistro(registro)});
        erro_ = TClaArquivoSintegra::VerificaRegistro(dobrado, linha);
        if (!erro_.isEmpty())
            return;
        QByteArray bytes;
        TClaArquivoSintegra::CodificaWindows1252(dobrado, bytes);
        buffer_ += bytes;
    }
    buffer_ += "\r\n";
    ++quantidade_;
    conta(registro);
    if (buffer_.size() >= kBloco)
        descarrega();
}

void TClaSaidaSintegra::conta(const QString& registro) {
    const quint32 chave = chaveTipo(registro);
    for (auto& par : porTipo_)
        if (par.first == chave) {
            ++par.second;
            return;
        }
    porTipo_.append({chave, 1});
}

qint64 TClaSaidaSintegra::Quantidade(const QString& tipo) const {
    if (tipo.size() < 2)
        return 0;
    const quint32 chave = chaveTipo(tipo);
    for (const auto& par : porTipo_)
        if (par.first == chave)
            return par.second;
    return 0;
}

QMap<QString, qint64> TClaSaidaSintegra::QuantidadesPorTipo() const {
    QMap<QString, qint64> m;
    for (const auto& par : porTipo_) {
        const QChar tipo[2] = {QChar(char16_t(par.first >> 16)), QChar(char16_t(par.first & 0xFFFF))};
        m.insert(QString(tipo, 2), par.second);
    }
    return m;
}

bool TClaSaidaSintegra::descarrega() {
    if (buffer_.isEmpty())
        return true;
    if (destino_.write(buffer_) != buffer_.size()) {
        erro_ =
            QStringLiteral("Erro gravando o arquivo ") + nomeArquivo_ + QStringLiteral("\r") + destino_.errorString();
        return false;
    }
    buffer_.resize(0); // keeps its room for the next block
    return true;
}

bool TClaSaidaSintegra::Conclui() {
    if (!erro_.isEmpty())
        return false;
    return descarrega();
}

QStringList TClaSaidaSintegra::LeRegistros(const QByteArray& bytes) {
    QStringList registros;
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        qsizetype fim = bytes.indexOf("\r\n", inicio);
        if (fim < 0)
            fim = bytes.size();
        registros << TClaArquivoSintegra::DecodificaWindows1252(bytes.mid(inicio, fim - inicio));
        inicio = fim + 2;
    }
    return registros;
}
