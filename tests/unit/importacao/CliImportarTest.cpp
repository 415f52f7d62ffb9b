// zep-cli importar: the same run from a terminal, then the registers the generation makes of it.
#include "NotaXml.h"
#include "TempDatabase.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

#include <signal.h>
#include <sys/stat.h>

namespace {

SaidaCli rodaCli(const QString& comando, const QStringList& args) {
    return RodaZepCli(QStringList{comando} + args);
}

// The informant's row and nothing else; the database is closed for the command to open it.
void soInformante(TempDatabase& banco) {
    ASSERT_TRUE(banco.ok());
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, UF) VALUES ('11222333000181', "
                                        "'110042490114', 'EMPRESA', 'SP')")),
              QString());
    banco.desconecta();
}

// The informant's note of this number, with an access key of its own.
NotaXml notaDeNumero(int numero) {
    NotaXml n;
    n.nNF = QString::number(numero);
    const QString nove = QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'));
    n.chave = QStringLiteral("3524031122233300018155001") + nove + QLatin1Char('1') + nove.right(8) + QLatin1Char('0');
    return n;
}

} // namespace

TEST(CliImportar, ImportaInformaCadaArquivoEOGeradorEscreveOsRegistros) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ASSERT_EQ(banco.exec(QStringLiteral(
                  "INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, LOGRADOURO, NUMERO, COMPLETO, BAIRRO, MUNICIPIO, UF, FAX, "
                  "CEP, CONTATO, FONE, CONTIPI) VALUES ('11222333000181', '110042490114', 'PAPELARIA TESTE LTDA', "
                  "'RUA DAS FLORES', '123', '', 'CENTRO', 'SAO PAULO', 'SP', '', '01001000', 'MARIA', '1133335555', "
                  "'N')")),
              QString());
    banco.desconecta();

    // One exempt item (origin 0, CST 40) of 2 units at 100.00.
    NotaXml n;
    n.itens[0].CST = QStringLiteral("40");
    n.itens[0].vBC = QStringLiteral("0.00");
    n.itens[0].pICMS = QStringLiteral("0.00");
    n.itens[0].vICMS = QStringLiteral("0.00");
    n.itens[0].qCom = QStringLiteral("2.0000");
    const QString pasta = banco.path(QStringLiteral("xml"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString nota = GravaNotaXml(pasta + QStringLiteral("/nota.xml"), n);
    NotaXml alheia;
    alheia.emitCNPJ = QStringLiteral("99888777000166");
    const QString outra = GravaNotaXml(pasta + QStringLiteral("/outra.xml"), alheia);

    const SaidaCli s = rodaCli(QStringLiteral("importar"), {QStringLiteral("--banco"), banco.filePath(), pasta});
    EXPECT_EQ(s.codigo, 1) << qPrintable(s.err);
    EXPECT_EQ(s.out, nota + QStringLiteral(": importado\n") + outra +
                         QStringLiteral(": não importado: não é XML de emissão própria\n"
                                        "2 arquivo(s): 1 importado(s) (0 já gravado(s)), 0 cancelamento(s), 0 "
                                        "inutilização(ões), 1 não importado(s), 0 com aviso(s)\n"));
    // Imported again, the note is told apart: already stored, brought up to date.
    const SaidaCli so = rodaCli(QStringLiteral("importar"), {QStringLiteral("--banco"), banco.filePath(), nota});
    EXPECT_EQ(so.codigo, 0) << qPrintable(so.err);
    EXPECT_EQ(so.out, nota + QStringLiteral(": importado (já gravado; atualizado)\n"
                                            "1 arquivo(s): 1 importado(s) (1 já gravado(s)), 0 cancelamento(s), 0 "
                                            "inutilização(ões), 0 não importado(s), 0 com aviso(s)\n"));

    const QString saida = banco.path(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(saida));
    const SaidaCli g =
        rodaCli(QStringLiteral("gerar"), {QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--periodo"),
                                          QStringLiteral("03/2024"), QStringLiteral("--pasta"), saida});
    ASSERT_EQ(g.codigo, 0) << qPrintable(g.err);
    QFile arquivo(g.out.trimmed());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QStringList registros;
    for (const QByteArray& linha : arquivo.readAll().split('\n'))
        if (linha.startsWith("50") || linha.startsWith("54") || linha.startsWith("75"))
            registros << QString::fromLatin1(linha).remove(QLatin1Char('\r'));
    // The exempt value goes to the exempt column of 50; 54 carries the CST as origin + code.
    EXPECT_EQ(
        registros,
        (QStringList{
            QStringLiteral("5099888777000100114814878119  20240310SP5501 0001235102P") +
                QStringLiteral("0000000010000") + QStringLiteral("0000000000000") + QStringLiteral("0000000000000") +
                QStringLiteral("0000000010000") + QStringLiteral("0000000000000") + QStringLiteral("0000N"),
            QStringLiteral("54998887770001005501 0001235102040001P1            00000002000000000010000") +
                QStringLiteral("000000000000000000000000000000000000000000000000") + QStringLiteral("0000"),
            QStringLiteral("752024030120240331P1            84713012PRODUTO UM") + QString(43, QLatin1Char(' ')) +
                QStringLiteral("UN    ") + QString(27, QLatin1Char('0')),
        }));

    // Usage errors and an unusable database.
    EXPECT_EQ(rodaCli(QStringLiteral("importar"), {QStringLiteral("--banco"), banco.filePath()}).codigo, 2);
    EXPECT_EQ(rodaCli(QStringLiteral("importar"), {nota}).codigo, 2);
    EXPECT_EQ(rodaCli(QStringLiteral("importar"),
                      {QStringLiteral("--banco"), banco.path(QStringLiteral("NAO_EXISTE.FDB")), nota})
                  .codigo,
              2);
    EXPECT_FALSE(QFile::exists(banco.path(QStringLiteral("NAO_EXISTE.FDB"))));
}

// A pipe given by name is not opened (reading it would wait for a writer forever): the run ends,
// within a minute, with the pipe not imported.
TEST(CliImportar, PipeNaoEAberto) {
    TempDatabase banco;
    soInformante(banco);
    const QString fifo = banco.path(QStringLiteral("nota.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const SaidaCli s =
        RodaZepCli({QStringLiteral("importar"), QStringLiteral("--banco"), banco.filePath(), fifo}, 60000);
    EXPECT_EQ(s.codigo, 1) << qPrintable(s.err);
    EXPECT_TRUE(s.out.startsWith(fifo + QStringLiteral(": não importado: não é um arquivo comum")))
        << qPrintable(s.out);
}

// A note whose cancellation is stored, imported again by a run killed at any moment, is still
// cancelled: it is rewritten cancelled in its own transaction, not made normal until the run's
// last pass applies the cancellations.
TEST(CliImportar, NotaCanceladaContinuaCanceladaSeARodadaMorre) {
    TempDatabase banco;
    soInformante(banco);
    const NotaXml cancelada;
    const QString pasta = banco.path(QStringLiteral("xml"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const SaidaCli primeira =
        RodaZepCli({QStringLiteral("importar"), QStringLiteral("--banco"), banco.filePath(),
                    GravaNotaXml(banco.path(QStringLiteral("a.xml")), cancelada),
                    GravaEventoCancelamento(banco.path(QStringLiteral("evento.xml")), cancelada.chave)});
    ASSERT_EQ(primeira.codigo, 0) << qPrintable(primeira.out + primeira.err);
    // The note first, then enough others that the run is still going when it is killed.
    GravaNotaXml(pasta + QStringLiteral("/a.xml"), cancelada);
    for (int i = 1; i <= 300; ++i) {
        GravaNotaXml(pasta + QStringLiteral("/b%1.xml").arg(i, 3, 10, QLatin1Char('0')), notaDeNumero(1000 + i));
    }
    auto situacao = [&banco] {
        EXPECT_TRUE(banco.conecta());
        const QString s =
            banco.scalar(QStringLiteral("SELECT SITUACAO FROM TBNF WHERE NUMNF = '000000123'")).toString();
        banco.desconecta();
        return s;
    };
    ASSERT_EQ(situacao(), QStringLiteral("2"));
    // A whole run tells how long one takes; the kills fall anywhere within that time.
    QElapsedTimer relogio;
    relogio.start();
    const SaidaCli inteira =
        RodaZepCli({QStringLiteral("importar"), QStringLiteral("--banco"), banco.filePath(), pasta});
    const int duracao = int(relogio.elapsed());
    ASSERT_EQ(inteira.codigo, 0) << qPrintable(inteira.err);
    ASSERT_EQ(situacao(), QStringLiteral("2"));
    std::mt19937 sorteio(20261215);
    std::uniform_int_distribution<int> espera(duracao / 20, duracao * 19 / 20);
    for (int rodada = 0; rodada < 8; ++rodada) {
        QProcess p;
        p.start(QStringLiteral(ZEP_CLI_PATH),
                {QStringLiteral("importar"), QStringLiteral("--banco"), banco.filePath(), pasta});
        ASSERT_TRUE(p.waitForStarted(30000));
        const int ms = espera(sorteio);
        if (!p.waitForFinished(ms)) {
            p.kill();
            p.waitForFinished(30000);
        }
        EXPECT_EQ(situacao(), QStringLiteral("2")) << "morta depois de " << ms << " ms";
    }
}

// SIGINT and SIGTERM stop a run at the next document: the files read so far are listed with the
// summary, the status tells the signal (128 + its number), and what was stored stays whole.
TEST(CliImportar, SinalParaARodadaNoProximoDocumento) {
    TempDatabase banco;
    soInformante(banco);
    const QString pasta = banco.path(QStringLiteral("xml"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    for (int i = 1; i <= 600; ++i) {
        GravaNotaXml(pasta + QStringLiteral("/n%1.xml").arg(i, 3, 10, QLatin1Char('0')), notaDeNumero(1000 + i));
    }
    qsizetype maisLidos = 0;
    for (const int sinal : {SIGINT, SIGTERM}) {
        QProcess p;
        p.start(QStringLiteral(ZEP_CLI_PATH),
                {QStringLiteral("importar"), QStringLiteral("--banco"), banco.filePath(), pasta});
        ASSERT_TRUE(p.waitForStarted(30000));
        // The run says when it has begun (and listens for the signal).
        p.setReadChannel(QProcess::StandardError);
        QByteArray inicio;
        while (!inicio.contains("Importando") && p.waitForReadyRead(30000))
            inicio += p.readAllStandardError();
        ASSERT_TRUE(inicio.contains("Importando"));
        ::kill(pid_t(p.processId()), sinal);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 128 + sinal);
        const QStringList linhas =
            QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QString erro = QString::fromUtf8(inicio + p.readAllStandardError());
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_TRUE(linhas.last().startsWith(QStringLiteral("%1 arquivo(s): ").arg(linhas.size() - 1)))
            << qPrintable(linhas.last());
        EXPECT_LT(linhas.size() - 1, 600);
        EXPECT_EQ(linhas.filter(QStringLiteral(": importado")).size(), linhas.size() - 1);
        maisLidos = std::max(maisLidos, linhas.size() - 1);
        EXPECT_TRUE(erro.contains(QStringLiteral("Importação interrompida"))) << qPrintable(erro);
        EXPECT_FALSE(erro.contains(QStringLiteral("shutdown"))) << qPrintable(erro);
    }
    // Every note listed is stored whole, and no other.
    ASSERT_TRUE(banco.conecta());
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBNF")).toInt(), maisLidos);
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBITNF")).toInt(), maisLidos * NotaXml().itens.size());
    banco.desconecta();
}
