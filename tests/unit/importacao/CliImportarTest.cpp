// zep-cli importar: the same run from a terminal, then the registers the generation makes of it.
#include "NotaXml.h"
#include "TempDatabase.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

SaidaCli rodaCli(const QString& comando, const QStringList& args) {
    return RodaZepCli(QStringList{comando} + args);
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
    ASSERT_TRUE(banco.ok());
    ASSERT_EQ(
        banco.exec(QStringLiteral(
            "INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, UF) VALUES ('11222333000181', '110042490114', 'EMPRESA', 'SP')")),
        QString());
    banco.desconecta();
    const QString fifo = banco.path(QStringLiteral("nota.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const SaidaCli s =
        RodaZepCli({QStringLiteral("importar"), QStringLiteral("--banco"), banco.filePath(), fifo}, 60000);
    EXPECT_EQ(s.codigo, 1) << qPrintable(s.err);
    EXPECT_TRUE(s.out.startsWith(fifo + QStringLiteral(": não importado: não é um arquivo comum")))
        << qPrintable(s.out);
}
