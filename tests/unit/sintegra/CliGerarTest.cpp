// zep-cli gerar: the same run from a terminal.
#include "TempDatabase.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Saida {
    int status = -1;
    QString out, err;
};

Saida rodaCli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ZEP_CLI_PATH), QStringList{QStringLiteral("gerar")} + args);
    Saida s;
    if (!p.waitForFinished(120000))
        return s;
    s.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

} // namespace

TEST(CliGerar, GeraOMesEInformaOArquivo) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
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

    const Saida s = rodaCli({QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--periodo"),
                             QStringLiteral("02/2024"), QStringLiteral("--pasta"), pasta});
    ASSERT_EQ(s.status, 0) << qPrintable(s.err);
    const QString arquivo = pasta + QStringLiteral("/11222333000181_110042490114_20240201_20240229.txt");
    EXPECT_EQ(s.out.trimmed(), arquivo);
    EXPECT_TRUE(s.err.contains(QStringLiteral("Não há registros de entradas. Será gerado o registro 88SME")));
    EXPECT_TRUE(s.err.contains(QStringLiteral("Não há registros de saídas. Será gerado o registro 88SMS")));
    EXPECT_TRUE(s.err.contains(QStringLiteral("Operação realizada com sucesso!")));
    QFile gerado(arquivo), esperado(FixturePath(QStringLiteral("sintegra/mes_vazio_022024.txt")));
    ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    EXPECT_EQ(gerado.readAll(), esperado.readAll());

    // No file and a failing status when the month is not a month, or the database is missing.
    const Saida invalido = rodaCli({QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--periodo"),
                                    QStringLiteral("13/2024"), QStringLiteral("--pasta"), pasta});
    EXPECT_NE(invalido.status, 0);
    EXPECT_TRUE(invalido.err.contains(QStringLiteral("Período de apuração inválido: 13/2024")))
        << qPrintable(invalido.err);
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 1);

    const Saida semBanco = rodaCli({QStringLiteral("--banco"), banco.path(QStringLiteral("NAO_EXISTE.FDB")),
                                    QStringLiteral("--periodo"), QStringLiteral("02/2024")});
    EXPECT_NE(semBanco.status, 0);
    EXPECT_FALSE(QFile::exists(banco.path(QStringLiteral("NAO_EXISTE.FDB"))));

    EXPECT_EQ(rodaCli({QStringLiteral("--periodo"), QStringLiteral("02/2024")}).status, 2);
    EXPECT_EQ(rodaCli({QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--periodo"),
                       QStringLiteral("02/2024"), QStringLiteral("--natureza"), QStringLiteral("4")})
                  .status,
              2);
}
