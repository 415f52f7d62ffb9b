// The maintenance screens driven as a user would, on an installation of their own: a data folder
// with the current informant's database, the backup folder, the shared connection open.
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "app/gui/TFormMain.h"
#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "db/TDMZep.h"
#include "manutencao/ZepCompactacao.h"
#include "manutencao/ZepLimpeza.h"
#include "manutencao/gui/TFZepPeriodos.h"
#include "manutencao/gui/TFormBackupCopia.h"
#include "manutencao/gui/TFormRestaurar.h"
#include "manutencao/gui/TFormZEPBackup.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Built from the same UF, CNPJ and IE that Instalacao puts in TBID and in the session, in the
// UF_CNPJ_IE_ZEP.FDB form.
const QString kBanco = QStringLiteral("SP_11222333000181_110042490114_ZEP.FDB");
const QString kSucesso = QStringLiteral("Operação realizada com sucesso!");

// Any answers still queued are dropped first, so answers left over from an earlier step cannot
// answer the next question.
void responde(ScriptedDialogs& dialogs, const QList<bool>& respostas) {
    dialogs.confirmAnswers.clear();
    for (const bool r : respostas)
        dialogs.confirmAnswers.enqueue(r);
}

// Members initialise in declaration order: template database, root folder, a TClaPath over it,
// then arquivo, which needs path.DadosPath. The marker product 'M' holds ANTES, so marca() shows
// which version of the data is open.
struct Instalacao {
    TempDatabase modelo{TempDatabase::Opcoes{TempDatabase::Conteudo::Esquema, false, kBanco}};
    QTemporaryDir raiz;
    TClaPath path{raiz.path()};
    QString arquivo = path.DadosPath + kBanco;
    ScriptedDialogs dialogs;

    Instalacao() {
        // Installed as the current path instance before anything asks for the data or backup
        // folders.
        TClaPath::SetInstance(&path);
        EXPECT_TRUE(QFile::copy(modelo.filePath(), arquivo));
        EXPECT_TRUE(DMZep().ConectaBanco(arquivo));
        // One identification row and the marker product; the session keys below match the row,
        // which the maintenance screens use to find this informant's files.
        exec(QStringLiteral("insert into TBID (CNPJ, IE, UF) values ('11222333000181', '110042490114', 'SP')"));
        exec(QStringLiteral("insert into TBPR (PRODUTO, DESCRICAO) values ('M', 'ANTES')"));
        auto& g = GlobalState();
        g.UF = QStringLiteral("SP");
        g.CNPJ = QStringLiteral("11222333000181");
        g.IE = QStringLiteral("110042490114");
    }
    // Undoes the constructor's global changes, so a later test starts disconnected, with no path
    // instance and empty session keys.
    ~Instalacao() {
        DMZep().Desconecta();
        TClaPath::SetInstance(nullptr);
        GlobalState().UF.clear();
        GlobalState().CNPJ.clear();
        GlobalState().IE.clear();
    }
    void exec(const QString& sql) {
        QSqlQuery q(DMZep().IBCConnection());
        EXPECT_TRUE(q.exec(sql)) << qPrintable(sql);
    }
    // Returns "?" when the query fails or the marker row is missing, which no test expects as a
    // real value.
    QString marca() {
        QSqlQuery q(DMZep().IBCConnection());
        if (!q.exec(QStringLiteral("select DESCRICAO from TBPR where PRODUTO='M'")) || !q.next())
            return QStringLiteral("?");
        return q.value(0).toString();
    }
    // The backup of the current informant is its database name prefixed with COPIA_ in the backup
    // folder.
    QString copia() const { return path.BackupPath + QStringLiteral("COPIA_") + kBanco; }
};

} // namespace

TEST(TelaBackupCopia, CopiesTheCurrentDatabaseIntoTheFolderAndAsksBeforeReplacing) {
    Instalacao inst;
    // Another informant in the data folder is not copied.
    ASSERT_TRUE(QFile::copy(inst.modelo.filePath(), inst.path.DadosPath + QStringLiteral("SP_99_1_ZEP.FDB")));
    {
        TFormBackupCopia form;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Cópia de Segurança"));
        // The folder edit starts on the backup folder, shown with native separators.
        EXPECT_EQ(QDir::fromNativeSeparators(form.DirectoryEdit->text()), inst.path.BackupPath);
        ShowActive(form);
        EXPECT_FALSE(form.GaugeFile->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), form.DirectoryEdit);

        // An empty folder is refused with a message, and no copy is written.
        form.DirectoryEdit->clear();
        form.ButtonOK->click();
        EXPECT_EQ(inst.dialogs.texts(), QStringList({QStringLiteral("Drive e pasta requerido.")}));
        EXPECT_FALSE(QFileInfo::exists(inst.copia()));

        inst.dialogs.clear();
        TypeText(form.DirectoryEdit, QDir::toNativeSeparators(inst.path.BackupPath));
        form.ButtonOK->click();
        EXPECT_EQ(inst.dialogs.texts(), QStringList({kSucesso}));
        EXPECT_EQ(form.GaugeFile->maximum(), 2);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    // Only the current informant's database was copied, although the data folder holds two.
    EXPECT_EQ(QDir(inst.path.BackupPath).entryList(QDir::Files), QStringList({QStringLiteral("COPIA_") + kBanco}));
    ASSERT_TRUE(DMZep().Conectado());
    EXPECT_EQ(inst.marca(), QStringLiteral("ANTES"));

    // A second backup finds the first copy: No keeps it and says nothing more.
    inst.exec(QStringLiteral("update TBPR set DESCRICAO='DEPOIS'"));
    // The modification time proves that answering No left the first copy untouched.
    const QDateTime antes = QFileInfo(inst.copia()).lastModified();
    inst.dialogs.clear();
    responde(inst.dialogs, {false});
    TFormBackupCopia form;
    ShowActive(form);
    form.ButtonOK->click();
    ASSERT_EQ(inst.dialogs.events.size(), 1);
    EXPECT_EQ(inst.dialogs.events[0].kind, DialogKind::ConfirmNo);
    // The question names the existing copy by its native path.
    EXPECT_TRUE(inst.dialogs.events[0].text.contains(QDir::toNativeSeparators(inst.copia())));
    EXPECT_EQ(QFileInfo(inst.copia()).lastModified(), antes);
    EXPECT_TRUE(DMZep().Conectado());
}

TEST(TelaRestaurar, PutsBackTheCopyOnlyWhenItIsWholeAndConfirmed) {
    Instalacao inst;
    // The connection is closed while the file is copied, so the backup holds ANTES; the live
    // database is then reopened and changed to DEPOIS, so a real restore brings ANTES back.
    DMZep().Desconecta();
    ASSERT_TRUE(QFile::copy(inst.arquivo, inst.copia()));
    ASSERT_TRUE(DMZep().ConectaBanco(inst.arquivo));
    inst.exec(QStringLiteral("update TBPR set DESCRICAO='DEPOIS'"));

    { // No to the question: nothing happens.
        responde(inst.dialogs, {false});
        TFormRestaurar form;
        ShowActive(form);
        form.ButtonOK->click();
        EXPECT_EQ(inst.dialogs.texts(), QStringList({kPerguntaRestauracao}));
        EXPECT_EQ(inst.dialogs.events[0].kind, DialogKind::ConfirmNo);
        EXPECT_EQ(inst.marca(), QStringLiteral("DEPOIS"));
    }
    { // A truncated copy is refused and the database stays as it was.
        QFile f(inst.copia());
        const qint64 inteiro = f.size();
        // The whole copy is kept in memory, so it can be written back after the truncation test.
        const QByteArray original = [&] {
            QFile l(inst.copia());
            return l.open(QIODevice::ReadOnly) ? l.readAll() : QByteArray();
        }();
        // Cutting the copy to a quarter of its size makes it incomplete.
        ASSERT_TRUE(f.resize(inteiro / 4));
        inst.dialogs.clear();
        responde(inst.dialogs, {true});
        TFormRestaurar form;
        ShowActive(form);
        form.ButtonOK->click();
        // The question and then an error saying the database was not changed; the connection is
        // back and still shows DEPOIS.
        ASSERT_EQ(inst.dialogs.events.size(), 2);
        EXPECT_EQ(inst.dialogs.events[1].kind, DialogKind::Error);
        EXPECT_TRUE(inst.dialogs.events[1].text.contains(QStringLiteral("não foi alterado")));
        ASSERT_TRUE(DMZep().Conectado());
        EXPECT_EQ(inst.marca(), QStringLiteral("DEPOIS"));
        // The full copy is written back for the next block.
        QFile w(inst.copia());
        ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
        w.write(original);
    }
    { // The whole copy comes back.
        inst.dialogs.clear();
        responde(inst.dialogs, {true});
        TFormRestaurar form;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Restauração da Cópia de Segurança"));
        ShowActive(form);
        form.ButtonOK->click();
        EXPECT_EQ(inst.dialogs.texts(), QStringList({kPerguntaRestauracao, kSucesso}));
        EXPECT_EQ(form.GaugeFile->maximum(), 1);
        EXPECT_FALSE(form.GaugeFile->isVisible());
        EXPECT_EQ(form.result(), QDialog::Accepted);
        ASSERT_TRUE(DMZep().Conectado());
        EXPECT_EQ(inst.marca(), QStringLiteral("ANTES"));
    }
    { // A folder without a copy of this informant.
        // An empty temporary folder typed into the folder edit, so no copy of this informant can
        // be found there.
        QTemporaryDir vazia;
        inst.exec(QStringLiteral("update TBPR set DESCRICAO='DEPOIS'"));
        inst.dialogs.clear();
        responde(inst.dialogs, {true});
        TFormRestaurar form;
        ShowActive(form);
        TypeText(form.DirectoryEdit, vazia.path());
        form.ButtonOK->click();
        EXPECT_EQ(inst.dialogs.texts(),
                  QStringList({kPerguntaRestauracao, QStringLiteral("Cópia de segurança não foi encontrada!")}));
        EXPECT_EQ(inst.marca(), QStringLiteral("DEPOIS"));
    }
}

TEST(TelaCompactar, CompactsTheOpenDatabaseAndReopensIt) {
    Instalacao inst;
    QStringList memo;
    bool sairHabilitado = false;
    // The guard installs the runner for this scope only; the runner records the screen's log and
    // whether Sair is enabled, then closes it.
    ModalRunnerGuard guarda([&](QDialog& d) {
        auto* form = qobject_cast<TFormZEPBackup*>(&d);
        EXPECT_NE(form, nullptr);
        if (!form)
            return 0;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Compactar Arquivo"));
        // The database is disconnected while the compaction screen is up.
        EXPECT_FALSE(DMZep().Conectado()); // the file is free while the engine works on it
        form->show();
        memo = form->Memo->toPlainText().split(QLatin1Char('\n'));
        sairHabilitado = form->ButtonCancelar->isEnabled();
        form->ButtonCancelar->click();
        return form->result();
    });
    // Runs with no parent window; afterwards no message was shown, the work file is gone, the
    // connection is reopened and the data is intact.
    ExecutaCompactacao(nullptr);
    EXPECT_TRUE(inst.dialogs.events.isEmpty()) << qPrintable(inst.dialogs.lastText());
    EXPECT_TRUE(memo.contains(QStringLiteral("Compactação efetuada com sucesso."))) << qPrintable(memo.join('\n'));
    EXPECT_TRUE(memo.contains(QStringLiteral("Restaurando ") + inst.arquivo));
    EXPECT_TRUE(sairHabilitado);
    EXPECT_FALSE(QFileInfo::exists(ZepCompactacao::ArquivoTrabalho(inst.arquivo)));
    ASSERT_TRUE(DMZep().Conectado());
    EXPECT_EQ(inst.marca(), QStringLiteral("ANTES"));
}

TEST(TelaPeriodos, ListsAndRemovesTheChosenPeriodAfterTwoQuestions) {
    Instalacao inst;
    // One invoice dated 012020 and one CTRC dated 022020 give two periods, listed as 01/2020 and
    // 02/2020.
    inst.exec(QStringLiteral("insert into TBNF (ID, NUMNF, MESANOAPU) values (0, '1', '012020')"));
    inst.exec(QStringLiteral("insert into TBCTRC (ID, MESANO) values (0, '022020')"));
    TFZepPeriodos form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Períodos Disponíveis"));
    ShowActive(form);
    ASSERT_EQ(form.ComboBox1->count(), 2);
    form.ComboBox1->setCurrentText(QStringLiteral("01/2020"));

    // Either No stops it.
    for (const QList<bool>& respostas : {QList<bool>{false}, QList<bool>{true, false}}) {
        inst.dialogs.clear();
        responde(inst.dialogs, respostas);
        form.ButtonOK->click();
        EXPECT_EQ(inst.dialogs.events.size(), respostas.size());
        EXPECT_EQ(form.ComboBox1->count(), 2);
    }
    inst.dialogs.clear();
    responde(inst.dialogs, {true, true});
    form.ButtonOK->click();
    const QStringList textos = inst.dialogs.texts();
    ASSERT_EQ(textos.size(), 3);
    // Both questions name the period, and neither is the total cleanup's.
    EXPECT_EQ(textos.mid(0, 2), ZepLimpeza::PerguntasLimpezaParcial(QStringLiteral("01/2020")));
    EXPECT_TRUE(textos[0].contains(QStringLiteral("período 01/2020"))) << qPrintable(textos[0]);
    EXPECT_TRUE(textos[1].contains(QStringLiteral("período 01/2020"))) << qPrintable(textos[1]);
    EXPECT_FALSE(textos.contains(ZepLimpeza::kAvisoLimpeza));
    EXPECT_EQ(textos[2], kSucesso);
    // For a name that is not a period, the second question names an inventory in quotes.
    EXPECT_TRUE(ZepLimpeza::PerguntasLimpezaParcial(QStringLiteral("BALANÇO 2023"))
                    .at(1)
                    .contains(QStringLiteral("inventário \"BALANÇO 2023\"")));
    EXPECT_EQ(inst.dialogs.events[0].kind, DialogKind::ConfirmNo);
    // Only 02/2020 is left, and the screen stays open for another choice.
    EXPECT_EQ(form.ComboBox1->count(), 1);
    EXPECT_EQ(form.ComboBox1->itemText(0), QStringLiteral("02/2020"));
    EXPECT_TRUE(form.isVisible()); // the screen stays open
}

TEST(TelaPeriodos, TotalCleanupAsksTwiceThenEmptiesTheDocuments) {
    Instalacao inst;
    inst.exec(QStringLiteral("insert into TBNF (ID, NUMNF, MESANOAPU) values (0, '1', '012020')"));
    // Yes then No: the documents stay, as the count of 1 shows.
    responde(inst.dialogs, {true, false});
    ExecutaLimpezaTotal();
    QSqlQuery q(DMZep().IBCConnection());
    ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from TBNF")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    inst.dialogs.clear();
    responde(inst.dialogs, {true, true});
    ExecutaLimpezaTotal();
    // With both answers Yes, the question and the warning are the only texts; no success message
    // follows. Products are not touched, as the marker shows.
    EXPECT_EQ(inst.dialogs.texts(), QStringList({ZepLimpeza::kPerguntaLimpezaTotal, ZepLimpeza::kAvisoLimpeza}));
    ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from TBNF")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_EQ(inst.marca(), QStringLiteral("ANTES"));
}

TEST(MenuManutencao, TheMainWindowsMenuOpensEachMaintenanceCommand) {
    QTemporaryDir raiz;
    TempDatabase modelo{TempDatabase::Opcoes{TempDatabase::Conteudo::Esquema, false, kBanco}};
    ScriptedDialogs dialogs;
    TFormMain w(raiz.path() + QStringLiteral("/ZEP/Bin"));
    const TClaPath& path = *TClaPath::Instance();
    const QString arquivo = path.DadosPath + kBanco;
    ASSERT_TRUE(QFile::copy(modelo.filePath(), arquivo));
    ASSERT_TRUE(DMZep().ConectaBanco(arquivo));
    {
        QSqlQuery q(DMZep().IBCConnection());
        ASSERT_TRUE(q.exec(QStringLiteral("insert into TBNF (ID, NUMNF, MESANOAPU) values (0, '1', '012020')")));
    }
    GlobalState().UF = QStringLiteral("SP");
    GlobalState().CNPJ = QStringLiteral("11222333000181");
    GlobalState().IE = QStringLiteral("110042490114");
    // The database was connected directly, not through Abrir, so the maintenance items are enabled
    // by hand.
    w.HabilitaItensMenu();

    QStringList telas;
    // Records each screen's title; only the backup screen gets OK clicked, so a copy is written,
    // while the others are accepted untouched.
    ModalRunnerGuard guarda([&](QDialog& d) {
        telas << d.windowTitle();
        d.show();
        if (auto* ok = d.findChild<QPushButton*>(QStringLiteral("ButtonOK")); ok && qobject_cast<TFormBackupCopia*>(&d))
            ok->click();
        return QDialog::Accepted;
    });
    for (const char* item : {"MenuCompactar", "MenuLimpezaParcial", "MenuCopiaGravar", "MenuCopiaRestaurar"})
        w.findChild<QAction*>(QString::fromLatin1(item))->trigger();
    EXPECT_EQ(telas,
              QStringList({QStringLiteral("Compactar Arquivo"), QStringLiteral("Períodos Disponíveis"),
                           QStringLiteral("Cópia de Segurança"), QStringLiteral("Restauração da Cópia de Segurança")}));
    // The backup screen's OK wrote the copy, and the connection is still open afterwards.
    EXPECT_TRUE(QFileInfo::exists(path.BackupPath + QStringLiteral("COPIA_") + kBanco));
    ASSERT_TRUE(DMZep().Conectado());

    // Total cleanup through the menu, answered Yes twice, empties TBNF.
    responde(dialogs, {true, true});
    w.findChild<QAction*>(QStringLiteral("MenuLimpezaTotal"))->trigger();
    QSqlQuery q(DMZep().IBCConnection());
    ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from TBNF")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    // The query is released before the connection is closed, and the session keys are cleared
    // because this test sets them without a fixture.
    q.finish();
    DMZep().Desconecta();
    GlobalState().UF.clear();
    GlobalState().CNPJ.clear();
    GlobalState().IE.clear();
}
