#pragma once
// TempDatabase: a real embedded taxpayer database for one test.
//
// Every instance owns a QTemporaryDir of its own holding one database file (plus whatever else
// the test writes there, see path()). By default the file has the full current schema and the
// data module's shared connection is open on it, so code under test that uses DMZep() works at
// once:
//
//     TEST(Produtos, GravaProduto) {
//         TempDatabase banco;                       // schema made, shared connection open
//         ASSERT_EQ(banco.exec("INSERT INTO TBPR (PRODUTO, DESCRICAO) VALUES (:P, :D)",
//                              {{":P", "001"}, {":D", "CANETA"}}), "");
//         EXPECT_EQ(banco.scalar("SELECT COUNT(*) FROM TBPR").toInt(), 1);
//     }
//
// How the file is made:
//  - Conteudo::Esquema (default): a copy of a template that ZepCriTab::Executa builds once per
//    build of the test binary (building the schema takes seconds, a copy a few milliseconds). The
//    copy is what the schema routine leaves on a new file: every table empty except TBIMP ("S"),
//    every generator at 0.
//  - Conteudo::Vazio: a copy of an empty database (no tables), to build an older layout by hand
//    before running the schema routine on it.
//    Templates live in <test binary folder>/zep-modelos/, named after the binary's size and time,
//    shared by the processes CTest starts (one per test) and replaced when the binary is rebuilt.
//    They are made with forced writes off (no fsync per commit), and so are the copies: fine for
//    tests, which need no durability. A test of database creation itself uses Conteudo::Nenhum.
//  - Conteudo::Nenhum: no file at all (filePath() names one that does not exist yet), for tests
//    of creation; the shared connection is then not opened.
//
// The data module: when a TDMZep already exists (a test or the main window created it) the
// fixture uses it; otherwise it creates one and deletes it in its destructor. So in a screen test
// that builds the main window (which makes its own data module), build the window first. The shared
// connection is a process-wide single thing: keep at most one connected TempDatabase alive at a
// time (pass conectar = false for any other). The destructor closes the shared connection if the
// fixture opened it, then removes the folder.
//
// Failures to build or open the database are reported with ADD_FAILURE (the texts the user
// would have seen are included); check ok() before going on when that matters.
//
// Dialogs: the fixture installs no dialog handler; a test that asserts messages installs
// ScriptedDialogs itself (before or after the fixture, either works).

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

class TDMZep;

class TempDatabase {
public:
    enum class Conteudo { Esquema, Vazio, Nenhum };

    struct Opcoes {
        Conteudo conteudo = Conteudo::Esquema;
        bool conectar = true; // open the shared connection on the file (ignored for Nenhum)
        QString nomeArquivo = QStringLiteral("SP_11222333000181_110042490114_ZEP.FDB");
    };

    TempDatabase();
    explicit TempDatabase(const Opcoes& opcoes);
    ~TempDatabase();
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    bool ok() const { return ok_; }
    QString filePath() const { return arquivo_; }
    QString dirPath() const { return dir_.path(); }
    QString path(const QString& nome) const { return dir_.filePath(nome); } // a file beside the database

    TDMZep& dm();
    QSqlDatabase db() const; // the shared connection

    // Opens (again) the shared connection on this file; closes it.
    bool conecta();
    void desconecta();

    // Conveniences for test set-up and checks, on the shared connection, each statement committed.
    // exec returns "" on success, else the engine's text (use ASSERT_EQ(banco.exec(...), "")).
    QString exec(const QString& sql, const QVariantMap& params = {});
    // First column of the first row; an invalid QVariant (and ADD_FAILURE) when the query fails.
    QVariant scalar(const QString& sql, const QVariantMap& params = {});
    // Every row, CHAR/VARCHAR values trimmed of the engine's blank padding.
    QList<QVariantList> rows(const QString& sql, const QVariantMap& params = {});

    // The template files shared by the test binary (built on first use).
    static QString ArquivoModeloEsquema();
    static QString ArquivoModeloVazio();

private:
    QTemporaryDir dir_;
    QString arquivo_;
    std::unique_ptr<TDMZep> dmProprio_;
    bool conectou_ = false;
    bool ok_ = false;
};
