#include "TestSupport.h"
#include "common/GlobalState.h"
#include "common/TClaFileFinder.h"
#include "common/TClaPath.h"
#include "common/TGaugeCla.h"
#include "common/ZepVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TClaPath, DropsAFinalBinFolderInAnyCaseAndKeepsCase) {
    EXPECT_EQ(TClaPath::AppPathFor(QStringLiteral("/apps/Zep/BIN")), QStringLiteral("/apps/Zep/"));
    EXPECT_EQ(TClaPath::AppPathFor(QStringLiteral("/apps/Zep/bin/")), QStringLiteral("/apps/Zep/"));
    EXPECT_EQ(TClaPath::AppPathFor(QStringLiteral("/apps/Zep/Bin")), QStringLiteral("/apps/Zep/"));
    EXPECT_EQ(TClaPath::AppPathFor(QStringLiteral("/apps/Robin")), QStringLiteral("/apps/Robin/"));
    EXPECT_EQ(TClaPath::AppPathFor(QStringLiteral("/bin/x")), QStringLiteral("/bin/x/"));
}

TEST(TClaPath, CreatesTheSevenFoldersBesideTheExecutable) {
    QTemporaryDir tmp;
    const QString exeDir = tmp.path() + QStringLiteral("/ZEP/Bin");
    TClaPath path(exeDir);
    EXPECT_EQ(path.AppPath, tmp.path() + QStringLiteral("/ZEP/"));
    for (const char* sub : {"Bin", "Dados", "Doc", "Tabelas", "Temp", "Gerados", "Backup"})
        EXPECT_TRUE(QDir(path.AppPath + QLatin1String(sub)).exists()) << sub;
    EXPECT_EQ(path.TabPath, path.AppPath + QStringLiteral("Tabelas/"));
    EXPECT_EQ(path.FileNameTabMoDoc, path.AppPath + QStringLiteral("Doc/tabmodoc.rtf"));
    EXPECT_EQ(path.NomeBancoInformante(QStringLiteral("SP"), QStringLiteral(" 11222333000181 "),
                                       QStringLiteral("0012345670012 ")),
              path.DadosPath + QStringLiteral("SP_11222333000181_0012345670012_ZEP.FDB"));

    // Without a Bin folder the folders are created beside the executable itself.
    TClaPath flat(tmp.path() + QStringLiteral("/flat"));
    EXPECT_TRUE(QDir(tmp.path() + QStringLiteral("/flat/Gerados")).exists());
}

TEST(TClaFileFinder, FindsMasksInSubfoldersRegardlessOfCase) {
    QTemporaryDir tmp;
    QDir root(tmp.path());
    root.mkpath(QStringLiteral("sub/deeper"));
    for (const char* name : {"a_ZEP.FDB", "b.fdb", "sub/c.Fdb", "sub/deeper/d.FDB", "sub/notes.txt", ".e.fdb"}) {
        QFile f(tmp.path() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    TClaFileFinder finder;
    finder.SetPath(tmp.path());
    finder.FileMask = {QStringLiteral("*.fdb")};
    finder.Sorted = true;
    QStringList found = finder.SearchForFiles();
    EXPECT_EQ(found.size(), 3); // top folder only, hidden included by default
    finder.InSubFolders = true;
    finder.FileAttr = {TFileAttr::ffaReadOnly, TFileAttr::ffaArchive};
    finder.IncludeFields = {TFileField::ffDate, TFileField::ffSize};
    found = finder.SearchForFiles();
    ASSERT_EQ(found.size(), 4) << found.join(QLatin1Char('|')).toStdString();
    const QString first = found.first();
    EXPECT_TRUE(first.startsWith(tmp.path() + QStringLiteral("/a_ZEP.FDB,"))) << first.toStdString();
    EXPECT_TRUE(first.endsWith(QStringLiteral(",1")));
    EXPECT_EQ(first.section(QLatin1Char(','), 1, 1).size(), 8);
    EXPECT_TRUE(found.last().contains(QStringLiteral("sub/deeper/d.FDB")));

    // Setting a folder that does not exist keeps the previous one.
    finder.SetPath(tmp.path() + QStringLiteral("/nao-existe"));
    EXPECT_EQ(finder.Path(), tmp.path() + QLatin1Char('/'));
}

TEST(ZepVersion, ReadsTheVersionEmbeddedInTheExecutable) {
    const QString version = ZepVersion4();
    EXPECT_EQ(version.split(QLatin1Char('.')).size(), 4);
    EXPECT_EQ(GetFileVersionText(QCoreApplication::applicationFilePath(), 4), version);
    EXPECT_EQ(GetFileVersionText(QStringLiteral(ZEP_CLI_PATH), 4), version);
    EXPECT_EQ(GetFileVersionText(QCoreApplication::applicationFilePath(), 3), version.section(QLatin1Char('.'), 0, 2));
    EXPECT_EQ(GetFileVersionText(QStringLiteral("/etc/hostname"), 4), QString());
    EXPECT_EQ(GetFileVersionText(QStringLiteral("/nao/existe"), 4), QString());
}

namespace {
struct RecordingGauge : TGaugeWindow {
    QStringList* log;
    bool cancel = false;
    explicit RecordingGauge(QStringList* l) : log(l) {}
    void open(const QString& caption, const QString& message, int maxValue) override {
        *log << QStringLiteral("open %1|%2|%3").arg(caption, message).arg(maxValue);
    }
    void refresh(int position, const QString& countText) override {
        *log << QStringLiteral("%1 %2").arg(position).arg(countText);
    }
    bool isCancelado() const override { return cancel; }
    void finish() override { *log << QStringLiteral("finish"); }
};
} // namespace

TEST(TGaugeCla, RefreshesAtTheFirstItemAndThenEveryInterval) {
    QStringList log;
    TGaugeCla::SetWindowFactory([&log] { return std::make_unique<RecordingGauge>(&log); });
    auto& gauge = TGaugeCla::Instance();

    gauge.Init(50);
    for (int i = 0; i < 50; ++i)
        gauge.Atualiza(1);
    EXPECT_EQ(gauge.RefreshCount(), 50);
    EXPECT_EQ(log.first(), QStringLiteral("open Processando ...|Aguarde ...|50"));

    log.clear();
    gauge.Init(5000, QStringLiteral("Gerando"), QStringLiteral("Registro 50"));
    for (int i = 0; i < 5000; ++i)
        gauge.Atualiza(1);
    EXPECT_EQ(gauge.MaxStep(), 100);
    EXPECT_EQ(gauge.RefreshCount(), 50); // items 1, 101, 201, ... 4901
    EXPECT_EQ(log[1], QStringLiteral("1 1 de 5.000"));
    EXPECT_EQ(log[2], QStringLiteral("101 101 de 5.000"));
    gauge.Finalize();
    EXPECT_EQ(log.last(), QStringLiteral("finish"));

    for (auto [n, step] : {std::pair{100, 1}, {101, 10}, {1000, 10}, {1001, 100}, {100000, 1000}, {100001, 10000}})
        EXPECT_EQ(TGaugeCla::RefreshIntervalFor(n), step) << n;
    TGaugeCla::SetWindowFactory(nullptr);
}

TEST(GlobalState, ClearEmptiesEverything) {
    auto& g = GlobalState();
    g.CNPJ = QStringLiteral("1");
    g.Ativo = true;
    g.sLastDirectory = QStringLiteral("/tmp");
    g.PrinterType = TPrinterType::pGRAPHIC;
    g.Clear();
    EXPECT_TRUE(g.CNPJ.isEmpty());
    EXPECT_FALSE(g.Ativo);
    EXPECT_TRUE(g.sLastDirectory.isEmpty());
    EXPECT_EQ(g.PrinterType, TPrinterType::pMATRIX);
}
