#include "sintegra/TClaArquivoSintegra.h"

#include "sintegra/ZepSintegraFormato.h"

#include <QSaveFile>

namespace {

// Code points of the bytes 0x80-0x9F in Windows-1252; 0 where the byte is not assigned.
constexpr char16_t kFaixa80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool byteDe(char16_t c, char& byte) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = char(c);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kFaixa80[i] != 0 && kFaixa80[i] == c) {
            byte = char(0x80 + i);
            return true;
        }
    }
    return false;
}

QString tipoDoRegistro(const QString& registro) {
    if (registro.startsWith(QLatin1String("88")))
        return registro.left(5);
    if (registro.startsWith(QLatin1String("61R")))
        return registro.left(3);
    return registro.left(2);
}

} // namespace

bool TClaArquivoSintegra::CodificaWindows1252(const QString& texto, QByteArray& saida, int* posicao) {
    saida.clear();
    saida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        char b = 0;
        if (!byteDe(texto.at(i).unicode(), b)) {
            if (posicao)
                *posicao = int(i);
            return false;
        }
        saida.append(b);
    }
    return true;
}

QString TClaArquivoSintegra::DecodificaWindows1252(const QByteArray& bytes) {
    QString s;
    s.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F && kFaixa80[b - 0x80] != 0)
            s.append(QChar(kFaixa80[b - 0x80]));
        else
            s.append(QChar(b));
    }
    return s;
}

QString TClaArquivoSintegra::VerificaRegistros(const QStringList& registros) {
    QByteArray bytes;
    for (qsizetype i = 0; i < registros.size(); ++i) {
        const QString& r = registros.at(i);
        const QString qual = QStringLiteral("O registro %1 do arquivo (tipo %2)").arg(i + 1).arg(tipoDoRegistro(r));
        if (r.size() != kTamanhoRegistro)
            return qual +
                   QStringLiteral(" tem %1 caracteres; todo registro deve ter %2.\r")
                       .arg(r.size())
                       .arg(kTamanhoRegistro) +
                   r + QStringLiteral("\rO arquivo não foi gravado.");
        // A line break or other control character inside a record would split it in the file.
        for (qsizetype j = 0; j < r.size(); ++j) {
            if (r.at(j).unicode() < 0x20 || r.at(j).unicode() == 0x7F)
                return qual +
                       QStringLiteral(" tem na posição %1 um caractere de controle (código %2), que não pode "
                                      "ser gravado no arquivo.\r")
                           .arg(j + 1)
                           .arg(r.at(j).unicode()) +
                       QStringLiteral("O arquivo não foi gravado.");
        }
        int pos = -1;
        if (!CodificaWindows1252(r, bytes, &pos))
            return qual +
                   QStringLiteral(" tem na posição %1 o caractere '%2', que não pode ser gravado no arquivo.\r")
                       .arg(pos + 1)
                       .arg(r.at(pos)) +
                   r + QStringLiteral("\rO arquivo não foi gravado.");
    }
    return QString();
}

bool TClaArquivoSintegra::Escreve(QIODevice& destino, const QStringList& registros, QString& erro) {
    erro = VerificaRegistros(registros);
    if (!erro.isEmpty())
        return false;
    QByteArray dados;
    dados.reserve(registros.size() * (kTamanhoRegistro + 2));
    QByteArray linha;
    for (const QString& r : registros) {
        CodificaWindows1252(r, linha);
        dados += linha;
        dados += "\r\n";
    }
    if (destino.write(dados) != dados.size()) {
        erro = destino.errorString();
        return false;
    }
    return true;
}

bool TClaArquivoSintegra::Grava(const QString& nomeArquivo, const QStringList& registros, QString& erro) {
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
        arquivo.cancelWriting();
        return falha(motivo);
    }
    if (!arquivo.commit())
        return falha(arquivo.errorString());
    return true;
}
