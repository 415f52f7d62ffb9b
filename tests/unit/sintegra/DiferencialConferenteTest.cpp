// The checker against the reports recorded in tests/fixtures/sintegra/diferencial: the corpus of
// CorpusConferente is built again and every case must give, byte for byte, the recorded counts,
// summary, marks and report. With ZEP_GRAVA_DIFERENCIAL=1 the outputs are written there instead
// (only ever from a checker known to be right).
#include "CorpusConferente.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <set>

namespace {

QString pasta() {
    return FixturePath(QStringLiteral("sintegra/diferencial"));
}

// The first line where two outputs part, for the failure message.
QByteArray primeiraDiferenca(const QByteArray& a, const QByteArray& b) {
    const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
    for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i)
        if (la.value(i) != lb.value(i))
            return "linha " + QByteArray::number(i + 1) + "\n  gravado: " + la.value(i) + "\n  obtido:  " + lb.value(i);
    return {};
}

} // namespace

TEST(DiferencialConferente, MesmaSaidaQueAGravada) {
    const bool grava = qEnvironmentVariableIntValue("ZEP_GRAVA_DIFERENCIAL") == 1;
    const std::vector<corpus::Caso> casos = corpus::Casos();
    ASSERT_GT(casos.size(), 200u);
    std::set<QString> nomes;
    for (const corpus::Caso& caso : casos) {
        SCOPED_TRACE(qPrintable(caso.nome));
        ASSERT_TRUE(nomes.insert(caso.nome).second) << "nome repetido";
        const QString tabelas =
            caso.semTabelas ? QDir::temp().filePath(QStringLiteral("zep-sem-tabelas")) : SourceTabelasPath();
        const QByteArray saida = corpus::Saida(caso.nome + QStringLiteral(".txt"), caso.arquivo(), tabelas);
        QFile f(pasta() + QLatin1Char('/') + caso.nome + QStringLiteral(".txt"));
        if (grava) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(saida);
            continue;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
        const QByteArray gravada = f.readAll();
        EXPECT_TRUE(gravada == saida) << primeiraDiferenca(gravada, saida).constData();
    }
    // No recorded case is left without its case.
    const QStringList arquivos = QDir(pasta()).entryList({QStringLiteral("*.txt")}, QDir::Files);
    EXPECT_EQ(qsizetype(arquivos.size()), qsizetype(casos.size()));
}
