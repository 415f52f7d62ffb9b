/*
 * Turns a list into ";"-separated lines: the column labels first, then one line per row. Celula
 * makes each cell from the column's type, and each line is encoded to Windows-1252 and ended by CR
 * LF.
 */
#include "export/TClaArquivoCsv.h"

#include "common/ZepWindows1252.h"

#include <QFile>

QString TClaArquivoCsv::Celula(const TColunaExportacao& coluna, const QVariant& valor) {
    switch (coluna.Tipo) {
    case TTipoCampo::Texto: {
        QString t = valor.toString().trimmed();
        t.remove(QLatin1Char(';'));
        // Checked after trimming: "12345678" becomes "'12345678", while "1234" and "A12345" stay
        // as they are.
        if (t.size() > 4 && t.at(0).isDigit())
            t.prepend(QLatin1Char('\''));
        return t;
    }
    case TTipoCampo::Numero:
        return ZepExportacao::TextoNumero(valor, coluna.Escala);
    case TTipoCampo::Data: {
        const QDate d = ZepExportacao::DataCelula(valor);
        // A value that gives no valid date leaves the cell empty, and so does every column of type
        // Outro.
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    case TTipoCampo::Outro:
        break;
    }
    return QString();
}

TResultadoEscrita TClaArquivoCsv::Escreve(const QString& arquivo, const QList<TColunaExportacao>& colunas,
                                          const TFonteExportacao& fonte, const TAvancoExportacao& avanco) {
    QFile::remove(arquivo);
    QFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        return TResultadoEscrita::Falhou;
    // A line counts as written only when every one of its bytes went out; a short write ends the
    // export as Falhou.
    const auto linha = [&saida](const QStringList& campos) {
        const QByteArray bytes = CodificaWindows1252(DobraWindows1252(campos.join(QLatin1Char(';')), false)) + "\r\n";
        return saida.write(bytes) == bytes.size();
    };
    QStringList campos;
    for (const TColunaExportacao& c : colunas)
        campos << c.Rotulo;
    if (!linha(campos))
        return TResultadoEscrita::Falhou;
    const int n = fonte.Linhas();
    for (int r = 0; r < n; ++r) {
        // Checked before each row, so a cancel returns with the labels and the earlier rows
        // already in the file.
        if (avanco && !avanco())
            return TResultadoEscrita::Cancelado;
        campos.clear();
        for (const TColunaExportacao& c : colunas)
            campos << Celula(c, fonte.Valor(r, c.ColunaModelo));
        if (!linha(campos))
            return TResultadoEscrita::Falhou;
    }
    return saida.flush() ? TResultadoEscrita::Ok : TResultadoEscrita::Falhou;
}
