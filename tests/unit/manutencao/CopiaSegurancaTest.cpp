/*
 * Tests ZepCopiaSeguranca, which saves a database as COPIA_ plus its file name in a chosen folder
 * (Grava) and brings such a copy back over the database (Restaura), reading the informant's UF,
 * CNPJ and IE from the file name with ChaveDoNome. Progress and the replace question reach the
 * test through a TAcompanhamentoCopia built by Progresso, whose counters show how many steps were
 * announced and taken. Cenario leaves a database marked 'ATUAL' beside a copy marked 'COPIA', so
 * which one is on disk after a restore is read from a single product row. Failure cases, including
 * a simulated full disk on Unix, check that the database still opens with its old content.
 */
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "manutencao/ZepCopiaSeguranca.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// Names of two informants with the same UF and IE but different CNPJ, the parts ChaveDoNome reads.
const QString kBanco = QStringLiteral("SP_11222333000181_110042490114_ZEP.FDB");
const QString kOutro = QStringLiteral("SP_99888777000166_110042490114_ZEP.FDB");

QByteArray conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Places a copy of the schema model at destino, creating missing folders, readable and writable by
// the owner only. QFile::copy refuses to overwrite, so an existing destino must be removed first.
bool copiaModelo(const QString& destino) {
    QDir().mkpath(QFileInfo(destino).absolutePath());
    return QFile::copy(TempDatabase::ArquivoModeloEsquema(), destino) &&
           QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
}

// The informant's row and one product that marks which version of the database is on disk.
void preparaInformante(TempDatabase& banco, const QString& marca) {
    // This TBID row matches the informant in kBanco; a copy lacking it is refused, as the
    // OutroInformante case checks.
    ASSERT_EQ(banco.exec(QStringLiteral("insert into TBID (CNPJ, IE, UF, RAZSOCIAL) values "
                                        "('11222333000181', '110042490114', 'SP', 'LOJA')")),
              QString());
    ASSERT_EQ(banco.exec(QStringLiteral("insert into TBPR (PRODUTO, DESCRICAO) values ('M', :D)"),
                         {{QStringLiteral("D"), marca}}),
              QString());
}

QString marca(TempDatabase& banco) {
    return banco.scalar(QStringLiteral("select DESCRICAO from TBPR where PRODUTO='M'")).toString();
}

TChaveInformante chave() {
    return ZepCopiaSeguranca::ChaveDoNome(kBanco);
}

// Records what the copy routines report: maximo stays -1 until a total is announced, passos counts
// steps, perguntas collects each path asked about, and resposta answers every question.
struct Progresso {
    int maximo = -1;
    int passos = 0;
    QStringList perguntas;
    bool resposta = false;
    // The three callbacks capture this, so the Progresso must outlive the Grava or Restaura call
    // that receives them.
    TAcompanhamentoCopia acompanha() {
        return {[this](int m) { maximo = m; }, [this] { ++passos; },
                [this](const QString& c) {
                    perguntas << c;
                    return resposta;
                }};
    }
};

// A database saved as a copy in `pasta`, then changed on disk: a restore must bring "COPIA" back.
struct Cenario {
    // Named kBanco so both the informant key and the COPIA_ name follow from the database's file
    // name.
    TempDatabase banco{TempDatabase::Opcoes{TempDatabase::Conteudo::Esquema, true, kBanco}};
    QTemporaryDir pasta;
    QString copia() const { return QDir(pasta.path()).filePath(QStringLiteral("COPIA_") + kBanco); }

    void prepara() {
        ASSERT_TRUE(banco.ok());
        preparaInformante(banco, QStringLiteral("COPIA"));
        banco.desconecta();
        // Copied with the connection closed so the file is complete on disk; afterwards the
        // database is changed to 'ATUAL' while the copy keeps 'COPIA'.
        ASSERT_TRUE(QFile::copy(banco.filePath(), copia()));
        ASSERT_TRUE(banco.conecta());
        ASSERT_EQ(banco.exec(QStringLiteral("update TBPR set DESCRICAO='ATUAL' where PRODUTO='M'")), QString());
        banco.desconecta();
    }
    // The database still opens and holds what it held before the restore.
    void continuaAtual() {
        ASSERT_TRUE(banco.conecta());
        EXPECT_EQ(marca(banco), QStringLiteral("ATUAL"));
        // No file named after the database plus '.restaurando' may remain, whatever the outcome.
        EXPECT_FALSE(QFileInfo::exists(banco.filePath() + QStringLiteral(".restaurando")));
    }
};

} // namespace

TEST(CopiaSeguranca, TheInformantIsReadFromTheDatabaseName) {
    const TChaveInformante c = chave();
    EXPECT_EQ(c.UF, QStringLiteral("SP"));
    EXPECT_EQ(c.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(c.IE, QStringLiteral("110042490114"));
    // A name without the underscore-separated parts gives an empty key.
    EXPECT_TRUE(ZepCopiaSeguranca::ChaveDoNome(QStringLiteral("/x/banco.fdb")).Vazia());
}

TEST(CopiaSeguranca, CopiesOnlyTheCurrentInformantAmongSeveralAndAsksBeforeReplacing) {
    QTemporaryDir dados, destino;
    const QString atual = QDir(dados.path()).filePath(kBanco);
    ASSERT_TRUE(copiaModelo(atual));
    // A second informant's database in the same folder must be left out of the copy.
    ASSERT_TRUE(copiaModelo(QDir(dados.path()).filePath(kOutro)));
    // A file of the same name in a subfolder is another file: it is not the one copied.
    ASSERT_TRUE(copiaModelo(QDir(dados.path()).filePath(QStringLiteral("antigos/") + kBanco)));
    {
        QFile f(atual);
        ASSERT_TRUE(f.open(QIODevice::Append));
        // Appended bytes make this file differ from the model copies, so comparing contents proves
        // which file was copied.
        f.write("marca do atual");
    }
    // The destination folder does not exist yet; the single entry found afterwards shows Grava
    // creates it.
    const QString pasta = QDir(destino.path()).filePath(QStringLiteral("nova"));
    Progresso p;
    QString erro;
    ASSERT_EQ(ZepCopiaSeguranca::Grava(dados.path(), atual, pasta, p.acompanha(), erro), TResultadoCopia::Feita)
        << qPrintable(erro);
    // Three steps announced and three taken, and no question because no earlier copy existed.
    EXPECT_EQ(p.maximo, 3);
    EXPECT_EQ(p.passos, 3);
    EXPECT_TRUE(p.perguntas.isEmpty());
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList({QStringLiteral("COPIA_") + kBanco}));
    const QString copia = QDir(pasta).filePath(QStringLiteral("COPIA_") + kBanco);
    EXPECT_EQ(conteudo(copia), conteudo(atual));

    // A second backup over the first: kept when the user says No, replaced on Yes.
    {
        QFile f(atual);
        ASSERT_TRUE(f.open(QIODevice::Append));
        // Makes the database differ from the first copy, so a replaced copy can be told from a
        // kept one.
        f.write(" mais");
    }
    const QByteArray primeira = conteudo(copia);
    // With resposta false the question is asked once, with the copy's full path, and the copy
    // keeps its old bytes.
    EXPECT_EQ(ZepCopiaSeguranca::Grava(dados.path(), atual, pasta, p.acompanha(), erro), TResultadoCopia::Cancelada);
    EXPECT_EQ(p.perguntas, QStringList({copia}));
    EXPECT_EQ(conteudo(copia), primeira);
    p.resposta = true;
    EXPECT_EQ(ZepCopiaSeguranca::Grava(dados.path(), atual, pasta, p.acompanha(), erro), TResultadoCopia::Feita);
    EXPECT_EQ(conteudo(copia), conteudo(atual));
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 1); // no temporary file left
}

TEST(CopiaSeguranca, RestoresOnlyTheCurrentInformantsCopy) {
    Cenario c;
    c.prepara();
    // Another informant's copy and an older copy of this one in a subfolder.
    ASSERT_TRUE(copiaModelo(QDir(c.pasta.path()).filePath(QStringLiteral("COPIA_") + kOutro)));
    const QString velha = QDir(c.pasta.path()).filePath(QStringLiteral("velhas/COPIA_") + kBanco);
    ASSERT_TRUE(copiaModelo(velha));
    // The copy in a subfolder is also made older; the restored content must still come from the
    // top-level COPIA_ file.
    QFile(velha).setFileTime(QDateTime::currentDateTime().addDays(-30), QFileDevice::FileModificationTime);

    Progresso p;
    QString erro;
    ASSERT_EQ(ZepCopiaSeguranca::Restaura(c.pasta.path(), c.banco.filePath(), chave(), p.acompanha(), erro),
              TResultadoCopia::Feita)
        << qPrintable(erro);
    EXPECT_EQ(p.maximo, 3);
    EXPECT_EQ(p.passos, 3);
    ASSERT_TRUE(c.banco.conecta());
    // 'COPIA' shows the copy replaced the 'ATUAL' database.
    EXPECT_EQ(marca(c.banco), QStringLiteral("COPIA"));
    EXPECT_FALSE(QFileInfo::exists(c.banco.filePath() + QStringLiteral(".restaurando")));
}

TEST(CopiaSeguranca, WithoutAUsableCopyTheDatabaseIsUntouched) {
    // Five ways the folder can lack a usable copy, each with the result Restaura must give: no
    // file, or a file without the prefix, is NaoEncontrada; a copy cut short, holding another
    // informant or not a database is Falhou.
    enum class Copia { Nenhuma, SemPrefixo, Truncada, OutroInformante, NaoBanco };
    const struct {
        Copia copia;
        TResultadoCopia esperado;
    } casos[] = {
        {Copia::Nenhuma, TResultadoCopia::NaoEncontrada}, {Copia::SemPrefixo, TResultadoCopia::NaoEncontrada},
        {Copia::Truncada, TResultadoCopia::Falhou},       {Copia::OutroInformante, TResultadoCopia::Falhou},
        {Copia::NaoBanco, TResultadoCopia::Falhou},
    };
    for (const auto& caso : casos) {
        // Traces the case by its enum index, 0 for Nenhuma through 4 for NaoBanco.
        SCOPED_TRACE(static_cast<int>(caso.copia));
        // A fresh Cenario per case, since each case damages the copy differently.
        Cenario c;
        c.prepara();
        switch (caso.copia) {
        case Copia::Nenhuma:
            ASSERT_TRUE(QFile::remove(c.copia()));
            break;
        case Copia::SemPrefixo:
            // Renamed to the database's own name: its first six characters are not "COPIA_".
            ASSERT_TRUE(QFile::rename(c.copia(), QDir(c.pasta.path()).filePath(kBanco)));
            break;
        case Copia::Truncada: {
            QFile f(c.copia());
            // Integer division keeps the first third: a 300000-byte copy keeps 100000 bytes.
            ASSERT_TRUE(f.resize(f.size() / 3));
            break;
        }
        case Copia::OutroInformante:
            ASSERT_TRUE(QFile::remove(c.copia()));
            ASSERT_TRUE(copiaModelo(c.copia())); // a database with no TBID row of this informant
            break;
        case Copia::NaoBanco: {
            QFile f(c.copia());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // 100000 bytes of one filler value overwrite the copy, so it keeps the expected name
            // but has no database structure.
            f.write(QByteArray(100000, '\x7f'));
            break;
        }
        }
        Progresso p;
        QString erro;
        EXPECT_EQ(ZepCopiaSeguranca::Restaura(c.pasta.path(), c.banco.filePath(), chave(), p.acompanha(), erro),
                  caso.esperado);
        if (caso.esperado == TResultadoCopia::Falhou) {
            // Each refusal names the COPIA_ file in its error text.
            EXPECT_TRUE(erro.contains(QStringLiteral("COPIA_"))) << qPrintable(erro);
        }
        c.continuaAtual();
    }
}

#ifdef Q_OS_UNIX
TEST(CopiaSeguranca, AFullDiskDuringTheRestoreLeavesTheDatabaseUntouched) {
    Cenario c;
    c.prepara();
    // The process may write no file beyond 64 KiB: the copy fails halfway as on a full disk.
    rlimit antes{};
    // The original limit is saved so it can be put back right after the call, before any assertion
    // could return early with the process still limited.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    // Exceeding the file size limit raises SIGXFSZ, which by default ends the process; ignoring it
    // makes the write return an error that Restaura sees instead.
    const auto sinalAntes = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = antes;
    limite.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    Progresso p;
    QString erro;
    const TResultadoCopia r =
        ZepCopiaSeguranca::Restaura(c.pasta.path(), c.banco.filePath(), chave(), p.acompanha(), erro);
    // Limit and signal handler are restored before checking, so later tests write normally.
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, sinalAntes);
    EXPECT_EQ(r, TResultadoCopia::Falhou);
    // The error names the write failure, and the database must still hold 'ATUAL'.
    EXPECT_TRUE(erro.contains(QStringLiteral("Falha na gravação"))) << qPrintable(erro);
    c.continuaAtual();
}
#endif

TEST(CopiaSeguranca, ADatabaseInUseIsNeitherCopiedNorReplaced) {
    Cenario c;
    c.prepara();
    ASSERT_TRUE(c.banco.conecta()); // a connection holds the file, as another program would
    Progresso p;
    QString erro;
    EXPECT_EQ(ZepCopiaSeguranca::Restaura(c.pasta.path(), c.banco.filePath(), chave(), p.acompanha(), erro),
              TResultadoCopia::Falhou);
    EXPECT_TRUE(erro.contains(QStringLiteral("em uso"))) << qPrintable(erro);

    QTemporaryDir destino;
    erro.clear();
    // Grava with the same connection open fails too and leaves the destination empty.
    EXPECT_EQ(ZepCopiaSeguranca::Grava(c.banco.dirPath(), c.banco.filePath(), destino.path(), p.acompanha(), erro),
              TResultadoCopia::Falhou);
    EXPECT_TRUE(erro.contains(QStringLiteral("em uso"))) << qPrintable(erro);
    EXPECT_TRUE(QDir(destino.path()).isEmpty());
    // Closed before continuaAtual, which reconnects on its own.
    c.banco.desconecta();
    c.continuaAtual();
}
