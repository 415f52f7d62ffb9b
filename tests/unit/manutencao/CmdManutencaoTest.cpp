/*
 * Drives the maintenance command line end to end against a temporary database file and checks exit
 * codes, console output, file permissions and table counts. Each command runs through zepCli, and
 * the checks read the exit code and the text of both output streams from the SaidaCli it returns.
 * The database connection is closed before every command and reopened only to count rows, because
 * a database held by a connection is reported as in use.
 */
#include "TempDatabase.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Single point through which every test runs the command line; the checks read only its codigo,
// out and err.
SaidaCli zepCli(const QStringList& args) {
    return RodaZepCli(args);
}

// A taxpayer's data: only its owner reads or writes the file.
bool soDoDono(const QString& arquivo) {
    // Any group or other bit fails the check: mode 0600 passes, while 0640 fails because ReadGroup
    // is set. A missing file also fails, so the check proves both that the file was written and
    // that only its owner can reach it.
    const QFileDevice::Permissions outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return QFileInfo::exists(arquivo) && (QFileInfo(arquivo).permissions() & outros) == 0;
}

} // namespace

TEST(CmdManutencao, CopyRestoreCompactAndCleanFromTheCommandLine) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ASSERT_EQ(banco.exec(QStringLiteral("insert into TBID (CNPJ, IE, UF) values ('11222333000181', '110042490114', "
                                        "'SP')")),
              QString());
    ASSERT_EQ(banco.exec(QStringLiteral("insert into TBNF (ID, NUMNF, MESANOAPU) values (0, '000000001', '012020')")),
              QString());
    ASSERT_EQ(banco.exec(QStringLiteral("insert into TBPRINV (ID, DESCRICAO) values (1, '01/2020')")), QString());
    // Frees the file for the commands below; each later count reopens the connection and closes it
    // again before the next command.
    banco.desconecta();
    QTemporaryDir pasta;
    const QString arquivo = banco.filePath();

    // The copy lands in the given folder as COPIA_ followed by the database's file name and must
    // carry owner-only permissions.
    SaidaCli s =
        zepCli({QStringLiteral("copiar"), QStringLiteral("--banco"), arquivo, QStringLiteral("--pasta"), pasta.path()});
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.err);
    EXPECT_TRUE(soDoDono(QDir(pasta.path()).filePath(QStringLiteral("COPIA_") + QFileInfo(arquivo).fileName())));
    // A second copy keeps the first unless told to replace it.
    s = zepCli({QStringLiteral("copiar"), QStringLiteral("--banco"), arquivo, QStringLiteral("--pasta"), pasta.path()});
    // Exit code 3 when a copy of that name already exists and --substituir is absent; the first
    // copy stays.
    EXPECT_EQ(s.codigo, 3) << qPrintable(s.err);
    s = zepCli({QStringLiteral("copiar"), QStringLiteral("--banco"), arquivo, QStringLiteral("--pasta"), pasta.path(),
                QStringLiteral("--substituir")});
    EXPECT_EQ(s.codigo, 0) << qPrintable(s.err);

    // --inventario removes the inventory only, --periodo the period's documents (and the inventory
    // of the same name, as the screen does).
    s = zepCli({QStringLiteral("limpar"), QStringLiteral("--banco"), arquivo, QStringLiteral("--inventario"),
                QStringLiteral("01/2020")});
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.err);
    ASSERT_TRUE(banco.conecta());
    EXPECT_EQ(banco.scalar(QStringLiteral("select count(*) from TBPRINV")).toInt(), 0);
    // The note of 01/2020 survives the inventory cleanup, so the two options do not overlap here.
    EXPECT_EQ(banco.scalar(QStringLiteral("select count(*) from TBNF")).toInt(), 1);
    banco.desconecta();
    s = zepCli({QStringLiteral("limpar"), QStringLiteral("--banco"), arquivo, QStringLiteral("--periodo"),
                QStringLiteral("01/2020")});
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.err);
    ASSERT_TRUE(banco.conecta());
    EXPECT_EQ(banco.scalar(QStringLiteral("select count(*) from TBNF")).toInt(), 0);
    banco.desconecta();

    // Restoring from the folder brings back the copy taken before both cleanups: the note returns
    // and the file again has owner-only permissions.
    s = zepCli(
        {QStringLiteral("restaurar"), QStringLiteral("--banco"), arquivo, QStringLiteral("--pasta"), pasta.path()});
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.err);
    EXPECT_TRUE(soDoDono(arquivo));
    ASSERT_TRUE(banco.conecta());
    EXPECT_EQ(banco.scalar(QStringLiteral("select count(*) from TBNF")).toInt(), 1);
    banco.desconecta();

    s = zepCli({QStringLiteral("compactar"), QStringLiteral("--banco"), arquivo});
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.err);
    // Success of compactar is read from the standard output text, not only from the exit code.
    EXPECT_TRUE(s.out.contains(QStringLiteral("Compactação efetuada com sucesso."))) << qPrintable(s.out);

    s = zepCli({QStringLiteral("limpar"), QStringLiteral("--banco"), arquivo, QStringLiteral("--tudo")});
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.err);
    ASSERT_TRUE(banco.conecta());
    EXPECT_EQ(banco.scalar(QStringLiteral("select count(*) from TBNF")).toInt(), 0);
    // --tudo empties document tables such as TBNF but leaves the informant row in TBID.
    EXPECT_EQ(banco.scalar(QStringLiteral("select count(*) from TBID")).toInt(), 1);
    banco.desconecta();
}

TEST(CmdManutencao, ExitCodesTellWhatHappened) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    banco.desconecta();
    QTemporaryDir vazia;
    // Each case pairs an argument list with the exit code it must produce: 2 for arguments that
    // cannot be run (no cleanup option, month 13, --tudo with --periodo, no --banco, copiar with
    // no --pasta), 3 when the folder holds no copy to restore, 1 when the named database file does
    // not exist.
    const struct {
        QStringList args;
        int codigo;
    } casos[] = {
        {{QStringLiteral("limpar"), QStringLiteral("--banco"), banco.filePath()}, 2},
        {{QStringLiteral("limpar"), QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--periodo"),
          QStringLiteral("13/2020")},
         2},
        {{QStringLiteral("limpar"), QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--tudo"),
          QStringLiteral("--periodo"), QStringLiteral("01/2020")},
         2},
        {{QStringLiteral("compactar")}, 2},
        {{QStringLiteral("copiar"), QStringLiteral("--banco"), banco.filePath()}, 2},
        {{QStringLiteral("restaurar"), QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--pasta"),
          vazia.path()},
         3},
        {{QStringLiteral("compactar"), QStringLiteral("--banco"), banco.path(QStringLiteral("NAO_HA.FDB"))}, 1},
        {{QStringLiteral("limpar"), QStringLiteral("--banco"), banco.path(QStringLiteral("NAO_HA.FDB")),
          QStringLiteral("--tudo")},
         1},
    };
    for (const auto& caso : casos) {
        const SaidaCli s = zepCli(caso.args);
        // All cases share this one check, so the message names the arguments of the failing case
        // and the command's error text.
        EXPECT_EQ(s.codigo, caso.codigo) << qPrintable(caso.args.join(QLatin1Char(' '))) << qPrintable(s.err);
    }
    // Neither compactar nor limpar on a missing file may create it.
    EXPECT_FALSE(QFileInfo::exists(banco.path(QStringLiteral("NAO_HA.FDB"))));
}
