// zep-cli gerar: the same run from a terminal.
#include "NotaXml.h"
#include "TempDatabase.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Puts the gerar command first, so each call gives only its options; the result carries the exit
// code and both output streams.
SaidaCli rodaCli(const QStringList& args) {
    return RodaZepCli(QStringList{QStringLiteral("gerar")} + args);
}

} // namespace

TEST(CliGerar, GeraOMesEInformaOArquivo) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    // Inserts the one TBID row the run reads the taxpayer from, with the non-ASCII name and city
    // passed as parameters; an empty return string means the statement ran.
    ASSERT_EQ(
        banco.exec(
            QStringLiteral(
                "INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, LOGRADOURO, NUMERO, COMPLETO, BAIRRO, MUNICIPIO, UF, FAX, "
                "CEP, CONTATO, FONE, CONTIPI) VALUES ('11222333000181', '110042490114', :RAZ, 'RUA DAS FLORES', "
                "'123', '', 'CENTRO', :MUN, 'SP', '', '01001000', 'MARIA', '1133335555', 'N')"),
            {{QStringLiteral(":RAZ"), QStringLiteral("PAPELARIA SÃO JOÃO LTDA")},
             {QStringLiteral(":MUN"), QStringLiteral("SÃO PAULO")}}),
        QString());
    // The terminal run opens the file in its own process.
    banco.desconecta();
    const QString pasta = banco.path(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(pasta));

    // The period is given as MM/YYYY and the output folder already exists.
    const SaidaCli s = rodaCli({QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--periodo"),
                                QStringLiteral("02/2024"), QStringLiteral("--pasta"), pasta});
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.err);
    const QString arquivo = pasta + QStringLiteral("/11222333000181_110042490114_20240201_20240229.txt");
    // Standard output holds only the path of the written file; progress and messages go to
    // standard error.
    EXPECT_EQ(s.out.trimmed(), arquivo);
    // The taxpayer's month is readable by its owner only.
    EXPECT_EQ(QFileInfo(arquivo).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    // With no notes in the month, both 88SME and 88SMS are written, and standard error says so.
    EXPECT_TRUE(s.err.contains(QStringLiteral("Não há registros de entradas. Será gerado o registro 88SME")));
    EXPECT_TRUE(s.err.contains(QStringLiteral("Não há registros de saídas. Será gerado o registro 88SMS")));
    EXPECT_TRUE(s.err.contains(QStringLiteral("Operação realizada com sucesso!")));
    // The file must match the fixture byte for byte, code page and line ends included.
    QFile gerado(arquivo), esperado(FixturePath(QStringLiteral("sintegra/mes_vazio_022024.txt")));
    ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    EXPECT_EQ(gerado.readAll(), esperado.readAll());
    // The first run found no file, so no replacement is reported.
    EXPECT_FALSE(s.err.contains(QStringLiteral("substituído"))) << qPrintable(s.err);

    // Run again, the month replaces its file, as scripts expect, and says so.
    const SaidaCli outra = rodaCli({QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--periodo"),
                                    QStringLiteral("02/2024"), QStringLiteral("--pasta"), pasta});
    EXPECT_EQ(outra.codigo, 0) << qPrintable(outra.err);
    EXPECT_TRUE(outra.err.contains(QStringLiteral("O arquivo existente foi substituído: ") + arquivo))
        << qPrintable(outra.err);

    // No file and a failing status when the month is not a month, or the database is missing.
    const SaidaCli invalido = rodaCli({QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--periodo"),
                                       QStringLiteral("13/2024"), QStringLiteral("--pasta"), pasta});
    // Month 13 is refused with a nonzero status.
    EXPECT_NE(invalido.codigo, 0);
    EXPECT_TRUE(invalido.err.contains(QStringLiteral("Período de apuração inválido: 13/2024")))
        << qPrintable(invalido.err);
    // The folder still holds only the file from the first run.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 1);

    const SaidaCli semBanco = rodaCli({QStringLiteral("--banco"), banco.path(QStringLiteral("NAO_EXISTE.FDB")),
                                       QStringLiteral("--periodo"), QStringLiteral("02/2024")});
    // A missing database fails, and the run does not create the database file.
    EXPECT_NE(semBanco.codigo, 0);
    EXPECT_FALSE(QFile::exists(banco.path(QStringLiteral("NAO_EXISTE.FDB"))));

    // Both calls must end with status 2: one has no --banco, the other has --natureza 4. The
    // failures above only need a nonzero status.
    EXPECT_EQ(rodaCli({QStringLiteral("--periodo"), QStringLiteral("02/2024")}).codigo, 2);
    EXPECT_EQ(rodaCli({QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--periodo"),
                       QStringLiteral("02/2024"), QStringLiteral("--natureza"), QStringLiteral("4")})
                  .codigo,
              2);
}

// A run killed outright leaves its work files behind (the sort's in the temporary folder, the
// file being written beside its target); the next run removes those whose process is gone, and
// no other.
TEST(CliGerar, RemoveOsArquivosDeTrabalhoDeRodadasMortas) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ASSERT_EQ(banco.exec(QStringLiteral(
                  "INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, LOGRADOURO, NUMERO, COMPLETO, BAIRRO, MUNICIPIO, UF, FAX, "
                  "CEP, CONTATO, FONE, CONTIPI) VALUES ('11222333000181', '110042490114', 'EMPRESA', 'RUA A', '1', '', "
                  "'CENTRO', 'SAO PAULO', 'SP', '', '01001000', 'MARIA', '1133335555', 'N')")),
              QString());
    banco.desconecta();
    // The child's TMPDIR points here, so its sort and queue files land where the test can count
    // them.
    QTemporaryDir temporaria;
    const QString pasta = banco.path(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    // No process has an id above the system's limit.
    QFile limite(QStringLiteral("/proc/sys/kernel/pid_max"));
    ASSERT_TRUE(limite.open(QIODevice::ReadOnly));
    // pid_max plus one stands for the dead run; the test's own process id stands for a live one.
    const QString morto = QString::number(limite.readAll().trimmed().toLongLong() + 1);
    const QString vivo = QString::number(QCoreApplication::applicationPid());
    const QString alvo = QStringLiteral("11222333000181_110042490114_20240201_20240229.txt");
    // The orphans follow the names a run leaves behind: zep_ordem_ and zep_registros_ with pid and
    // suffix in the temporary folder, and the target name with pid and suffix beside the target.
    const QStringList orfaos{temporaria.filePath(QStringLiteral("zep_ordem_%1_AbC123").arg(morto)),
                             temporaria.filePath(QStringLiteral("zep_registros_%1_XyZ789").arg(morto)),
                             pasta + QStringLiteral("/%1_%2_Qwe456").arg(alvo, morto)};
    const QStringList deVivos{temporaria.filePath(QStringLiteral("zep_ordem_%1_AbC123").arg(vivo)),
                              pasta + QStringLiteral("/%1_%2_Qwe456").arg(alvo, vivo)};
    // Each work file gets some content before the run starts.
    for (const QString& f : orfaos + deVivos)
        ASSERT_FALSE(GravaTexto(f, "resto").isEmpty()) << qPrintable(f);

    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TMPDIR"), temporaria.path());
    p.setProcessEnvironment(ambiente);
    // The CLI is started directly, so that its environment carries the new TMPDIR.
    p.start(QStringLiteral(ZEP_CLI_PATH),
            {QStringLiteral("gerar"), QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--periodo"),
             QStringLiteral("02/2024"), QStringLiteral("--pasta"), pasta});
    // The run has up to 60 seconds to finish.
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    for (const QString& f : orfaos)
        EXPECT_FALSE(QFile::exists(f)) << qPrintable(f);
    for (const QString& f : deVivos)
        EXPECT_TRUE(QFile::exists(f)) << qPrintable(f);
    // The run's own work files went with it.
    EXPECT_EQ(QDir(temporaria.path()).entryList(QDir::Files).size(), 1);
}
