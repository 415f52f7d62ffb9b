/*
 * Checks fixed-width records and writes them as Windows-1252 lines ending in CR LF. Each record
 * must be exactly kTamanhoRegistro characters long, contain no control characters, and use only
 * characters Windows-1252 can encode. VerificaRegistros stops at the first record that fails and
 * returns a message naming its 1-based position and its type. Escreve runs that check and then
 * writes to any device; Grava does the same through QSaveFile, so the named file is replaced only
 * when the commit succeeds.
 */
#include "sintegra/TClaArquivoSintegra.h"

#include "common/ZepWindows1252.h"
#include "sintegra/ZepSintegraFormato.h"

#include <QSaveFile>

// The type is read from the prefix: records starting "88" keep five characters, "61R" keeps three,
// and any other record keeps two, so "50…" gives "50".
QString TClaArquivoSintegra::TipoDoRegistro(const QString& registro) {
    if (registro.startsWith(QLatin1String("88")))
        return registro.left(5);
    if (registro.startsWith(QLatin1String("61R")))
        return registro.left(3);
    return registro.left(2);
}

bool TClaArquivoSintegra::CodificaWindows1252(const QString& texto, QByteArray& saida, int* posicao) {
    // The buffer is cleared first so that a reused one, as in Escreve, holds only this record;
    // each character becomes one byte.
    saida.clear();
    saida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        char b = 0;
        // Encoding stops at the first character that has no byte, giving its 0-based index; saida
        // then holds only the bytes before it.
        if (!ByteWindows1252(texto.at(i).unicode(), &b)) {
            if (posicao)
                *posicao = int(i);
            return false;
        }
        saida.append(b);
    }
    return true;
}

QString TClaArquivoSintegra::DecodificaWindows1252(const QByteArray& bytes) {
    return ::DecodificaWindows1252(bytes);
}

QString TClaArquivoSintegra::DobraRegistro(const QString& registro) {
    // One character for one: every field keeps its columns and the record its width.
    return DobraWindows1252(registro, true);
}

QString TClaArquivoSintegra::VerificaRegistro(const QString& r, qint64 linha) {
    const QString qual = QStringLiteral("O registro %1 do arquivo (tipo %2)").arg(linha).arg(TipoDoRegistro(r));
    // Width is checked first, so a record of the wrong length is reported as such and never by a
    // character position.
    if (r.size() != kTamanhoRegistro)
        return qual +
               QStringLiteral(" tem %1 caracteres; todo registro deve ter %2.\r").arg(r.size()).arg(kTamanhoRegistro) +
               r + QStringLiteral("\rO arquivo não foi gravado.");
    // A line break or other control character inside a record would split it in the file.
    for (qsizetype j = 0; j < r.size(); ++j) {
        // DEL (0x7F) is rejected along with the characters below space.
        if (r.at(j).unicode() < 0x20 || r.at(j).unicode() == 0x7F)
            return qual +
                   QStringLiteral(" tem na posição %1 um caractere de controle (código %2), que não pode "
                                  "ser gravado no arquivo.\r")
                       .arg(j + 1)
                       .arg(r.at(j).unicode()) +
                   QStringLiteral("O arquivo não foi gravado.");
    }
    QByteArray bytes;
    int pos = -1;
    // Control characters were already rejected, so this catches only characters outside
    // Windows-1252; pos + 1 gives a 1-based column.
    if (!CodificaWindows1252(r, bytes, &pos))
        return qual +
               QStringLiteral(" tem na posição %1 o caractere '%2', que não pode ser gravado no arquivo.\r")
                   .arg(pos + 1)
                   .arg(r.at(pos)) +
               r + QStringLiteral("\rO arquivo não foi gravado.");
    return QString();
}

QString TClaArquivoSintegra::VerificaRegistros(const QStringList& registros) {
    for (qsizetype i = 0; i < registros.size(); ++i) {
        // Records are counted from 1 in the messages.
        QString erro = VerificaRegistro(registros.at(i), i + 1);
        if (!erro.isEmpty())
            return erro;
    }
    return QString();
}

bool TClaArquivoSintegra::Escreve(QIODevice& destino, const QStringList& registros, QString& erro) {
    erro = VerificaRegistros(registros);
    if (!erro.isEmpty())
        return false;
    QByteArray dados;
    // Room for each record plus its CR LF pair.
    dados.reserve(registros.size() * (kTamanhoRegistro + 2));
    QByteArray linha;
    for (const QString& r : registros) {
        // The result is not needed: every record was already shown to encode.
        CodificaWindows1252(r, linha);
        dados += linha;
        dados += "\r\n";
    }
    // A short write counts as a failure and reports the device's own error text.
    if (destino.write(dados) != dados.size()) {
        erro = destino.errorString();
        return false;
    }
    return true;
}

bool TClaArquivoSintegra::Grava(const QString& nomeArquivo, const QStringList& registros, QString& erro) {
    // Bad records are caught before the file is opened, so an existing file is never touched
    // because of them.
    erro = VerificaRegistros(registros);
    if (!erro.isEmpty())
        return false;
    // Written beside and renamed over the old file at the end: a failed write leaves no
    // half-written file under the final name.
    QSaveFile arquivo(nomeArquivo);
    auto falha = [&](const QString& motivo) {
        erro = QStringLiteral("Erro gravando o arquivo ") + nomeArquivo + QStringLiteral("\r") + motivo;
        return false;
    };
    if (!arquivo.open(QIODevice::WriteOnly))
        return falha(arquivo.errorString());
    QString motivo;
    if (!Escreve(arquivo, registros, motivo)) {
        // The temporary file is dropped, and the file under the final name stays as it was.
        arquivo.cancelWriting();
        return falha(motivo);
    }
    // The rename over the target happens here, and a failure at this step is reported too.
    if (!arquivo.commit())
        return falha(arquivo.errorString());
    return true;
}
