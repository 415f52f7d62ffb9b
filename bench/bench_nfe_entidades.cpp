// Measures the decoding of character references in a big NF-e text against reading the same amount
// of plain text: a decoding that rescans the rest of the text for every reference takes seconds,
// a linear one stays within a small multiple (goal: at most 20x the plain reading).
//
//   zep_bench_nfe_entidades [units, default 80000]

#include "nfe/TNFERead.h"
#include "nfe/TNFe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <limits>

namespace {

// Best of three readings of the sample note with `natOp` replaced by `texto` (as written in the file).
qint64 melhorLeitura(const QString& modelo, const QString& texto, QString& natOp) {
    QString xml = modelo;
    const qsizetype inicio = xml.indexOf(QStringLiteral("<natOp>")) + 7;
    xml.replace(inicio, xml.indexOf(QStringLiteral("</natOp>")) - inicio, texto);
    qint64 melhor = std::numeric_limits<qint64>::max();
    for (int volta = 0; volta < 3; ++volta) {
        TNFe nfe;
        TNFERead leitor;
        leitor.NFE = &nfe;
        leitor.XML = xml;
        QElapsedTimer relogio;
        relogio.start();
        if (!leitor.LerXml(true))
            return -1;
        melhor = qMin(melhor, relogio.nsecsElapsed());
        natOp = nfe.Ide.natOp;
    }
    return melhor;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int unidades = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 80000;
    QFile f(QStringLiteral(ZEP_BENCH_NFE_AMOSTRA));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "amostra não encontrada: %s\n", ZEP_BENCH_NFE_AMOSTRA);
        return 1;
    }
    const QString modelo = QString::fromUtf8(f.readAll());
    // Each unit reaches the decoding as "&amp;#x&#x41;": its first reference runs to the next ";"
    // over digits that are not hexadecimal (kept), the second is "A".
    const QString escapado = QStringLiteral("&amp;amp;#x&amp;#x41;").repeated(unidades);
    const QString plano = QStringLiteral("ABCDEFGHIJKLMNOPQRSTU").repeated(unidades);
    QString natOp;
    melhorLeitura(modelo, plano, natOp); // warms the allocator and the caches
    const qint64 tempoPlano = melhorLeitura(modelo, plano, natOp);
    const qint64 tempoEscapado = melhorLeitura(modelo, escapado, natOp);
    if (tempoPlano < 0 || tempoEscapado < 0 || natOp != QStringLiteral("&#xA").repeated(unidades)) {
        std::fprintf(stderr, "leitura falhou\n");
        return 1;
    }
    std::printf("texto de %lld caracteres: plano %.1f ms, com referências %.1f ms, razão %.2f (meta: até 20)\n",
                static_cast<long long>(plano.size()), double(tempoPlano) / 1e6, double(tempoEscapado) / 1e6,
                double(tempoEscapado) / double(tempoPlano));
    return 0;
}
