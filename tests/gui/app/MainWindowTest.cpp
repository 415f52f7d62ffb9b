#include "ScriptedDialogs.h"
#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "common/TGaugeCla.h"
#include "common/ZepVersion.h"
#include "app/gui/TFormAbout.h"
#include "common/gui/TFormGauge.h"
#include "app/gui/TFormMain.h"
#include "common/gui/ZepForms.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A menu item can be used when it and every menu above it are enabled.
bool usable(const QAction* action) {
    if (!action->isEnabled())
        return false;
    for (QObject* p = action->parent(); p; p = p->parent())
        if (auto* menu = qobject_cast<QMenu*>(p))
            if (!menu->menuAction()->isEnabled())
                return false;
    return true;
}

QStringList usableLeafItems(TFormMain& w) {
    QStringList out;
    for (QAction* a : w.findChildren<QAction*>())
        if (!a->objectName().isEmpty() && !a->menu() && !a->isSeparator() && usable(a))
            out << a->text();
    out.sort();
    return out;
}

QStringList enabledButtons(TFormMain& w) {
    QStringList out;
    for (QToolButton* b : w.findChildren<QToolButton*>())
        if (b->objectName().startsWith(QStringLiteral("SpeedButton")) && b->isEnabled())
            out << b->objectName();
    out.sort();
    return out;
}

class MainWindowTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    ScriptedDialogs dialogs;
    std::unique_ptr<TFormMain> w;
    void SetUp() override { w = std::make_unique<TFormMain>(tmp.path() + QStringLiteral("/ZEP/Bin")); }
};

} // namespace

TEST_F(MainWindowTest, AfterStartUpOnlyTheCommandsWithoutInformantAreUsable) {
    EXPECT_EQ(usableLeafItems(*w), QStringList({QStringLiteral("Abrir"), QStringLiteral("Manual"),
                                                QStringLiteral("Novo"), QStringLiteral("Sair"),
                                                QStringLiteral("Sobre")}));
    EXPECT_EQ(enabledButtons(*w), QStringList({QStringLiteral("SpeedButtonAbrir"), QStringLiteral("SpeedButtonHelp"),
                                               QStringLiteral("SpeedButtonNovo"), QStringLiteral("SpeedButtonSair")}));
    EXPECT_FALSE(GlobalState().Ativo);
    EXPECT_TRUE(w->LabelCNPJ->isHidden());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ZEP-") + ZepVersion4());
    EXPECT_EQ(GlobalState().Versao4, ZepVersion4());
    EXPECT_TRUE(QDir(tmp.path() + QStringLiteral("/ZEP/Dados")).exists());
    EXPECT_EQ(w->findChild<QToolButton*>(QStringLiteral("SpeedButtonGerarArquivoSint"))->toolTip(),
              QStringLiteral("Gerar  Arquivo Sintegra"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("LabelRodape"))->text(), QStringLiteral("ZEP - CV57"));

    w->HabilitaItensMenu();
    EXPECT_TRUE(GlobalState().Ativo);
    EXPECT_EQ(usableLeafItems(*w).size(), 25);
    EXPECT_EQ(enabledButtons(*w).size(), 11);
    EXPECT_FALSE(w->LabelCNPJ->isHidden());
    w->HabilitaMenuAbertura();
    EXPECT_EQ(usableLeafItems(*w).size(), 5);
}

TEST_F(MainWindowTest, IdentificaContribuinteFillsThePanel) {
    auto& g = GlobalState();
    g.CNPJ = QStringLiteral("11222333000181");
    g.IE = QStringLiteral("110042490114");
    g.RazSocial = QStringLiteral("EMPRESA TESTE LTDA");
    g.Municipio = QStringLiteral("CAMPINAS");
    g.UF = QStringLiteral("SP");
    w->IdentificaContribuinte();
    EXPECT_EQ(w->LabelCNPJ->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(w->LabelIE->text(), QStringLiteral("110042490114"));
    EXPECT_EQ(w->LabelMunicipioUF->text(), QStringLiteral("CAMPINAS/SP"));
}

TEST_F(MainWindowTest, SairAsksAndClosesOnlyOnYes) {
    w->show();
    dialogs.confirmAnswers << false << true;
    w->findChild<QAction*>(QStringLiteral("MenuSair"))->trigger();
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(dialogs.events.size(), 1);
    EXPECT_EQ(dialogs.events[0].kind, DialogKind::ConfirmNo);
    EXPECT_EQ(dialogs.events[0].title, QStringLiteral("Mensagem de Confirmação"));
    EXPECT_EQ(dialogs.events[0].text, QStringLiteral("Tem certeza que deseja encerrar?"));
    w->findChild<QToolButton*>(QStringLiteral("SpeedButtonSair"))->click();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MainWindowTest, ManualWithoutAReaderShowsTheErrorText) {
    QFile manual(w->Path().DocPath + QStringLiteral("Manual.PDF"));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();
    QString opened;
    TFormMain::SetDocumentOpener([&opened](const QString& f) {
        opened = f;
        return false;
    });
    w->findChild<QAction*>(QStringLiteral("MenuManual"))->trigger();
    EXPECT_EQ(opened, manual.fileName());
    ASSERT_EQ(dialogs.events.size(), 1);
    EXPECT_EQ(dialogs.events[0].kind, DialogKind::Error);
    EXPECT_EQ(dialogs.events[0].text, QStringLiteral("Sua estação de trabalho não possui\ro Adobe Reader instalado. "
                                                     "O mesmo\rpode ser baixado em sites da internet"));
    TFormMain::SetDocumentOpener([](const QString&) { return true; });
    w->findChild<QAction*>(QStringLiteral("MenuManual"))->trigger();
    EXPECT_EQ(dialogs.events.size(), 1);
}

TEST_F(MainWindowTest, AboutBoxShowsTheVersion) {
    QString shown;
    SetModalRunner([&shown](QDialog& d) {
        shown = d.findChild<QLabel*>(QStringLiteral("LabelVersao"))->text();
        return int(QDialog::Accepted);
    });
    w->findChild<QAction*>(QStringLiteral("MenuSobre"))->trigger();
    SetModalRunner(nullptr);
    EXPECT_EQ(shown, QStringLiteral("Versão ") + GlobalState().Versao4);
}

TEST_F(MainWindowTest, GaugeDisablesTheWindowBelowAndCancelAsksFirst) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    InstallGaugeWindow();
    auto& gauge = TGaugeCla::Instance();
    gauge.Init(20, QString(), QStringLiteral("Gerando"));
    EXPECT_FALSE(w->isEnabled());
    TFormGauge* form = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<TFormGauge*>(top); g && g->isVisible())
            form = g;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Processando ..."));
    gauge.Atualiza(1);
    EXPECT_EQ(form->LabelNumReg->text(), QStringLiteral("1 de 20"));

    dialogs.confirmAnswers << false << true;
    form->ButtonCancelar->click();
    gauge.Atualiza(1);
    EXPECT_FALSE(gauge.IsCancelado());
    form->ButtonCancelar->click();
    gauge.Atualiza(1);
    EXPECT_TRUE(gauge.IsCancelado());
    EXPECT_TRUE(GlobalState().IsCancelado);
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("Cancela este processamento?"),
                                            QStringLiteral("Cancela este processamento?")}));
    gauge.Finalize();
    EXPECT_TRUE(w->isEnabled());
    TGaugeCla::SetWindowFactory(nullptr);
}
