/*
 * Tests ZepCompactacao::Compacta, which shrinks a database file in place and reports progress
 * through a callback that receives one text line at a time. Each test collects those lines,
 * watches for dialogs through ScriptedDialogs, then checks the returned TResultado, the file on
 * disk and the two work files named by ArquivoTrabalho and ArquivoNovo, none of which may remain
 * after the outcomes covered here. The cases are success, a missing file, a file that is not a
 * database, and a database still held by a connection.
 */
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "manutencao/ZepCompactacao.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Line the callback receives on success; the failure tests check it never appears.
const QString kSucesso = QStringLiteral("Compactação efetuada com sucesso.");

// Whole file as bytes, or an empty array when it cannot be opened, so a vanished file compares
// unequal to any non-empty content.
QByteArray conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Compactacao, ShrinksADatabaseOfDeletedRowsKeepingItsRowsAndLeavesNoWorkFile) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    // Fills TBPR with 20000 rows so that deleting most of them leaves much dead space for the
    // compaction to reclaim.
    ASSERT_EQ(banco.exec(QStringLiteral(
                  "execute block as declare i integer = 0; begin while (i < 20000) do begin "
                  "insert into TBPR (PRODUTO, DESCRICAO) values (:i, 'PRODUTO DE TESTE COM UMA DESCRICAO LONGA'); "
                  "i = i + 1; end end")),
              QString());
    // The comparison is on text: '0' and '1' sort below '10', while '2' through '9' and every
    // longer number beginning with '1' sort at or above it, leaving two rows.
    ASSERT_EQ(banco.exec(QStringLiteral("delete from TBPR where PRODUTO >= '10'")), QString());
    const auto produtos = banco.rows(QStringLiteral("select PRODUTO, DESCRICAO from TBPR order by PRODUTO"));
    ASSERT_EQ(produtos.size(), 2); // "0" and "1"
    banco.desconecta();
    // Size taken with the connection closed, so the comparison is against the file before Compacta
    // rewrote it.
    const qint64 antes = QFileInfo(banco.filePath()).size();

    ScriptedDialogs dialogs;
    QStringList linhas;
    ASSERT_TRUE(ZepCompactacao::Compacta(banco.filePath(), [&](const QString& l) { linhas << l; }))
        << qPrintable(dialogs.texts().join(QLatin1Char('\n')));

    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.lastText());
    EXPECT_LT(QFileInfo(banco.filePath()).size(), antes);
    EXPECT_FALSE(QFileInfo::exists(ZepCompactacao::ArquivoTrabalho(banco.filePath())));
    EXPECT_FALSE(QFileInfo::exists(ZepCompactacao::ArquivoNovo(banco.filePath())));
    EXPECT_TRUE(ZepCompactacao::ArquivoTrabalho(banco.filePath()).endsWith(QStringLiteral("_ZEP.bkp")));
    // The engine's own lines of both steps came through, then the screen's closing lines.
    const int restaurando = static_cast<int>(linhas.indexOf(QStringLiteral("Restaurando ") + banco.filePath()));
    ASSERT_GT(restaurando, 1);
    EXPECT_GT(linhas.size() - restaurando, 6);
    ASSERT_GE(linhas.size(), 4);
    // Success is the third line from the end and 'Tempo Gasto: ' the last, so exactly one line
    // sits between them.
    EXPECT_EQ(linhas.at(linhas.size() - 3), kSucesso);
    EXPECT_TRUE(linhas.last().startsWith(QStringLiteral("Tempo Gasto: ")));

    ASSERT_TRUE(banco.conecta());
    EXPECT_EQ(banco.rows(QStringLiteral("select PRODUTO, DESCRICAO from TBPR order by PRODUTO")), produtos);
    // The generators and triggers came back too: a new note still draws its key.
    ASSERT_EQ(banco.exec(QStringLiteral("insert into TBNF (ID, NUMNF) values (0, '000000001')")), QString());
    // ID 0 on insert reads back as 1, showing the key is still assigned after the rebuild.
    EXPECT_EQ(banco.scalar(QStringLiteral("select ID from TBNF")).toInt(), 1);
}

TEST(Compactacao, AMissingFileOnlyWritesItsLine) {
    // Nenhum leaves no file at the path.
    TempDatabase banco(TempDatabase::Opcoes{TempDatabase::Conteudo::Nenhum});
    ScriptedDialogs dialogs;
    QStringList linhas;
    const TResultado r = ZepCompactacao::Compacta(banco.filePath(), [&](const QString& l) { linhas << l; });
    EXPECT_FALSE(r);
    // A missing file fails with no dialog text; the only report is three lines: an empty line, the
    // not-found line, another empty line.
    EXPECT_TRUE(r.Texto().isEmpty());
    EXPECT_EQ(linhas,
              QStringList({QString(), QStringLiteral("Arquivo não encontrado: ") + banco.filePath(), QString()}));
    EXPECT_TRUE(dialogs.events.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(banco.filePath()));
}

TEST(Compactacao, AFailedBackupLeavesTheFileAsItWasAndNeverReportsSuccess) {
    TempDatabase banco(TempDatabase::Opcoes{TempDatabase::Conteudo::Nenhum});
    {
        QFile f(banco.filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 64 KiB of text with no database structure, so the backup step itself fails.
        f.write(QByteArray(64 * 1024, 'x')); // not a database at all
    }
    const QByteArray antes = conteudo(banco.filePath());
    ScriptedDialogs dialogs;
    QStringList linhas;
    const TResultado r = ZepCompactacao::Compacta(banco.filePath(), [&](const QString& l) { linhas << l; });
    EXPECT_FALSE(r);
    EXPECT_FALSE(linhas.contains(kSucesso));
    EXPECT_EQ(r.Aviso().tipo, DialogKind::Error) << qPrintable(r.Texto());
    EXPECT_TRUE(r.Texto().startsWith(QStringLiteral("Falha no backup de "))) << qPrintable(r.Texto());
    // Byte-for-byte unchanged, so a failed backup never alters the original.
    EXPECT_EQ(conteudo(banco.filePath()), antes);
    EXPECT_FALSE(QFileInfo::exists(ZepCompactacao::ArquivoTrabalho(banco.filePath())));
    EXPECT_FALSE(QFileInfo::exists(ZepCompactacao::ArquivoNovo(banco.filePath())));
}

TEST(Compactacao, ADatabaseStillInUseIsNotReplaced) {
    TempDatabase banco; // the shared connection stays open on the file
    ASSERT_TRUE(banco.ok());
    ASSERT_EQ(banco.exec(QStringLiteral("insert into TBPR (PRODUTO, DESCRICAO) values ('A', 'CANETA')")), QString());
    ScriptedDialogs dialogs;
    QStringList linhas;
    const TResultado r = ZepCompactacao::Compacta(banco.filePath(), [&](const QString& l) { linhas << l; });
    EXPECT_FALSE(r);
    EXPECT_FALSE(linhas.contains(kSucesso));
    // The failure text mentions 'em uso', and Compacta stops before creating either work file.
    EXPECT_TRUE(r.Texto().contains(QStringLiteral("em uso"))) << qPrintable(r.Texto());
    EXPECT_FALSE(QFileInfo::exists(ZepCompactacao::ArquivoTrabalho(banco.filePath())));
    EXPECT_FALSE(QFileInfo::exists(ZepCompactacao::ArquivoNovo(banco.filePath())));
    // The connection kept working on the file it had.
    EXPECT_EQ(banco.scalar(QStringLiteral("select DESCRICAO from TBPR where PRODUTO='A'")).toString(),
              QStringLiteral("CANETA"));
}
