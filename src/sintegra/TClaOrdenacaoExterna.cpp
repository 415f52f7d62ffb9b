#include "sintegra/TClaOrdenacaoExterna.h"

#include "common/ZepTemporarios.h"

#include <QDir>
#include <algorithm>
#include <queue>

namespace {

constexpr qint64 kLeitura = 64 << 10; // read buffer of each run while merging

void poeTamanho(QByteArray& destino, quint32 n) {
    const char b[4] = {char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF), char((n >> 24) & 0xFF)};
    destino.append(b, 4);
}

quint32 leTamanho(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

// One run being merged: entries read from its stretch of the file a buffer at a time.
struct Leitor {
    QFile* arquivo = nullptr;
    qint64 posicao = 0, fim = 0;
    QByteArray buffer;
    qsizetype lido = 0;
    QByteArray chave, dados;

    // The next entry into chave/dados; false at the end of the run or on an error (*erro set).
    bool proxima(bool* erro) {
        QByteArray* campos[2] = {&chave, &dados};
        for (QByteArray* campo : campos) {
            if (!garante(4, erro))
                return false;
            const qsizetype n = qsizetype(leTamanho(buffer.constData() + lido));
            lido += 4;
            if (!garante(n, erro)) {
                *erro = true;
                return false;
            }
            *campo = buffer.mid(lido, n);
            lido += n;
        }
        return true;
    }

    // At least n unread bytes in the buffer; false at the end of the run.
    bool garante(qsizetype n, bool* erro) {
        if (buffer.size() - lido >= n)
            return true;
        buffer.remove(0, lido);
        lido = 0;
        const qint64 falta = qMin(fim - posicao, qMax<qint64>(kLeitura, n - buffer.size()));
        if (falta <= 0)
            return false;
        const qsizetype antes = buffer.size();
        buffer.resize(antes + falta);
        if (!arquivo->seek(posicao) || arquivo->read(buffer.data() + antes, falta) != falta) {
            *erro = true;
            return false;
        }
        posicao += falta;
        return buffer.size() - lido >= n;
    }
};

} // namespace

TClaOrdenacaoExterna::TClaOrdenacaoExterna(qsizetype limiteMemoria)
    : limite_(limiteMemoria), arquivo_(ModeloTemporario(QStringLiteral("zep_ordem"))) {}

bool TClaOrdenacaoExterna::falha(const QString& motivo) {
    if (erro_.isEmpty())
        erro_ =
            QStringLiteral("Erro gravando o arquivo temporário ") + arquivo_.fileName() + QStringLiteral("\r") + motivo;
    return false;
}

void TClaOrdenacaoExterna::Acrescenta(const QByteArray& chave, const QByteArray& dados) {
    if (!erro_.isEmpty())
        return;
    entradas_.append(Entrada{chave, dados});
    ++quantidade_;
    ocupado_ += chave.size() + dados.size() + qsizetype(sizeof(Entrada)) + 64;
    if (ocupado_ >= limite_)
        gravaSequencia();
}

bool TClaOrdenacaoExterna::gravaSequencia() {
    if (!arquivo_.isOpen() && !arquivo_.open())
        return falha(arquivo_.errorString());
    std::stable_sort(entradas_.begin(), entradas_.end(),
                     [](const Entrada& a, const Entrada& b) { return a.chave < b.chave; });
    const qint64 inicio = arquivo_.size();
    if (!arquivo_.seek(inicio))
        return falha(arquivo_.errorString());
    QByteArray bloco;
    for (const Entrada& e : std::as_const(entradas_)) {
        poeTamanho(bloco, quint32(e.chave.size()));
        bloco += e.chave;
        poeTamanho(bloco, quint32(e.dados.size()));
        bloco += e.dados;
        if (bloco.size() >= (1 << 20)) {
            if (arquivo_.write(bloco) != bloco.size())
                return falha(arquivo_.errorString());
            bloco.resize(0);
        }
    }
    if (arquivo_.write(bloco) != bloco.size() || !arquivo_.flush())
        return falha(arquivo_.errorString());
    sequencias_.append({inicio, arquivo_.size()});
    entradas_.clear();
    ocupado_ = 0;
    return true;
}

bool TClaOrdenacaoExterna::Conclui(const std::function<bool(const QByteArray&, const QByteArray&)>& recebe) {
    if (!erro_.isEmpty())
        return false;
    if (sequencias_.isEmpty()) {
        // Everything fitted in memory.
        std::stable_sort(entradas_.begin(), entradas_.end(),
                         [](const Entrada& a, const Entrada& b) { return a.chave < b.chave; });
        for (const Entrada& e : std::as_const(entradas_))
            if (!recebe(e.chave, e.dados))
                return false;
        entradas_.clear();
        return true;
    }
    if (!entradas_.isEmpty() && !gravaSequencia())
        return false;

    QFile leitura(arquivo_.fileName());
    if (!leitura.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return falha(leitura.errorString());
    QList<Leitor> leitores(sequencias_.size());
    // The smallest key on top; of equal keys the earlier run, which holds the earlier entries.
    auto depois = [&](int a, int b) {
        const int c = leitores.at(a).chave.compare(leitores.at(b).chave);
        return c != 0 ? c > 0 : a > b;
    };
    std::priority_queue<int, std::vector<int>, decltype(depois)> fila(depois);
    bool erro = false;
    for (int i = 0; i < int(leitores.size()); ++i) {
        leitores[i].arquivo = &leitura;
        leitores[i].posicao = sequencias_.at(i).first;
        leitores[i].fim = sequencias_.at(i).second;
        if (leitores[i].proxima(&erro))
            fila.push(i);
        if (erro)
            return falha(leitura.errorString());
    }
    while (!fila.empty()) {
        const int i = fila.top();
        fila.pop();
        if (!recebe(leitores.at(i).chave, leitores.at(i).dados))
            return false;
        if (leitores[i].proxima(&erro))
            fila.push(i);
        if (erro)
            return falha(QStringLiteral("leitura incompleta"));
    }
    return true;
}
