// zep-cli gerar: the same run from a terminal.
#include "TempDatabase.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

SaidaCli rodaCli(const QStringList& args) {
    return RodaZepCli(QStringList{QStringLiteral("gerar")} + args);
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

    const SaidaCli s = rodaCli({QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--periodo"),
                                QStringLiteral("02/2024"), QStringLiteral("--pasta"), pasta});
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.err);
    const QString arquivo = pasta + QStringLiteral("/11222333000181_110042490114_20240201_20240229.txt");
    EXPECT_EQ(s.out.trimmed(), arquivo);
    // The taxpayer's month is readable by its owner only.
    EXPECT_EQ(QFileInfo(arquivo).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(s.err.contains(QStringLiteral("Não há registros de entradas. Será gerado o registro 88SME")));
    EXPECT_TRUE(s.err.contains(QStringLiteral("Não há registros de saídas. Será gerado o registro 88SMS")));
    EXPECT_TRUE(s.err.contains(QStringLiteral("Operação realizada com sucesso!")));
    QFile gerado(arquivo), esperado(FixturePath(QStringLiteral("sintegra/mes_vazio_022024.txt")));
    ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    EXPECT_EQ(gerado.readAll(), esperado.readAll());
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
    EXPECT_NE(invalido.codigo, 0);
    EXPECT_TRUE(invalido.err.contains(QStringLiteral("Período de apuração inválido: 13/2024")))
        << qPrintable(invalido.err);
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 1);

    const SaidaCli semBanco = rodaCli({QStringLiteral("--banco"), banco.path(QStringLiteral("NAO_EXISTE.FDB")),
                                       QStringLiteral("--periodo"), QStringLiteral("02/2024")});
    EXPECT_NE(semBanco.codigo, 0);
    EXPECT_FALSE(QFile::exists(banco.path(QStringLiteral("NAO_EXISTE.FDB"))));

    EXPECT_EQ(rodaCli({QStringLiteral("--periodo"), QStringLiteral("02/2024")}).codigo, 2);
    EXPECT_EQ(rodaCli({QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--periodo"),
                       QStringLiteral("02/2024"), QStringLiteral("--natureza"), QStringLiteral("4")})
                  .codigo,
              2);
}
