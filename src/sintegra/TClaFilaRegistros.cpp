#include "sintegra/TClaFilaRegistros.h"

#include "common/ZepTemporarios.h"

#include "sintegra/TClaSaidaSintegra.h"

#include <QDir>
#include <cstring>

namespace {

constexpr qsizetype kBloco = 1 << 20;

// Each record: its length in bytes (4 bytes, little-endian), then its UTF-8 text. A length, not
// a line break, ends it: a bad record may hold a line break, and the output must see it whole.
void poeTamanho(QByteArray& destino, quint32 n) {
    const char b[4] = {char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF), char((n >> 24) & 0xFF)};
    destino.append(b, 4);
}

quint32 leTamanho(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

} // namespace

TClaFilaRegistros::TClaFilaRegistros() : arquivo_(ModeloTemporario(QStringLiteral("zep_registros"))) {}

bool TClaFilaRegistros::falha(const QString& motivo) {
    if (erro_.isEmpty())
        erro_ =
            QStringLiteral("Erro gravando o arquivo temporário ") + arquivo_.fileName() + QStringLiteral("\r") + motivo;
    return false;
}

bool TClaFilaRegistros::Abre() {
    if (!arquivo_.open())
        return falha(arquivo_.errorString());
    buffer_.reserve(kBloco + 1024);
    return true;
}

void TClaFilaRegistros::Acrescenta(const QString& registro) {
    if (!erro_.isEmpty())
        return;
    const QByteArray texto = registro.toUtf8();
    poeTamanho(buffer_, quint32(texto.size()));
    buffer_ += texto;
    ++quantidade_;
    if (buffer_.size() >= kBloco)
        gravaBuffer();
}

bool TClaFilaRegistros::gravaBuffer() {
    if (buffer_.isEmpty())
        return erro_.isEmpty();
    if (arquivo_.write(buffer_) != buffer_.size())
        return falha(arquivo_.errorString());
    gravados_ += buffer_.size();
    buffer_.resize(0);
    return true;
}

bool TClaFilaRegistros::Descarrega(TClaSaidaSintegra& saida, qint64 inicio, qint64 fim) {
    if (!erro_.isEmpty() || !gravaBuffer() || !arquivo_.flush())
        return falha(arquivo_.errorString());
    if (fim < 0)
        fim = gravados_;
    if (!leitura_.isOpen()) {
        // Read apart from the writing handle and unbuffered: stretches are read in any order.
        leitura_.setFileName(arquivo_.fileName());
        if (!leitura_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return falha(leitura_.errorString());
    }
    QByteArray bloco;
    qint64 posicao = inicio;
    while (posicao < fim && saida.Ok()) {
        if (!leitura_.seek(posicao))
            return falha(leitura_.errorString());
        const qint64 quer = qMin<qint64>(fim - posicao, kBloco);
        bloco.resize(quer);
        if (leitura_.read(bloco.data(), quer) != quer)
            return falha(leitura_.errorString());
        // Whole records of the block; a record cut at its end is read again with the next one.
        qsizetype p = 0;
        while (p + 4 <= bloco.size()) {
            const qsizetype n = qsizetype(leTamanho(bloco.constData() + p));
            if (p + 4 + n > bloco.size())
                break;
            saida.Acrescenta(QString::fromUtf8(bloco.constData() + p + 4, n));
            p += 4 + n;
        }
        if (p == 0)
            return falha(QStringLiteral("registro maior que o bloco de leitura"));
        posicao += p;
    }
    return true;
}
