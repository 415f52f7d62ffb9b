/*
 * These tests drive TFormMain through its menu actions and tool buttons, with ScriptedDialogs
 * recording each message and supplying answers to confirmations in queue order. The fixture builds
 * a fresh window on a temporary folder for every test, while GlobalState is shared and read or
 * written by several tests. Two helpers reduce menu and toolbar state to sorted name lists so that
 * a state can be compared as one value. Static hooks (document opener, modal runner, gauge window
 * factory) stand in for the desktop, dialogs and progress window.
 */
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "app/gui/TFormAbout.h"
#include "app/gui/TFormMain.h"
#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "common/TGaugeCla.h"
#include "common/ZepVersion.h"
#include "common/gui/TFormGauge.h"
#include "common/gui/ZepForms.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A menu item can be used when it and every menu above it are enabled.
bool usable(const QAction* action) {
    if (!action->isEnabled())
        return false;
    // Each QMenu ancestor counts, so an enabled item under a disabled submenu is still not usable.
    for (QObject* p = action->parent(); p; p = p->parent())
        if (auto* menu = qobject_cast<QMenu*>(p))
            if (!menu->menuAction()->isEnabled())
                return false;
    return true;
}

QStringList usableLeafItems(TFormMain& w) {
    QStringList out;
    // Only named leaf actions are listed. '&' is stripped so "C&onferir" compares as "Conferir",
    // and the list is sorted so creation order does not matter.
    for (QAction* a : w.findChildren<QAction*>())
        if (!a->objectName().isEmpty() && !a->menu() && !a->isSeparator() && usable(a))
            out << QString(a->text()).remove(QLatin1Char('&'));
    out.sort();
    return out;
}

QStringList enabledButtons(TFormMain& w) {
    QStringList out;
    // Only tool buttons whose object name starts with "SpeedButton" are counted.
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
    // Each test gets its own window on a new Bin folder. The start-up test shows that a Dados
    // folder appears beside it.
    void SetUp() override { w = std::make_unique<TFormMain>(tmp.path() + QStringLiteral("/ZEP/Bin")); }
};

} // namespace

TEST_F(MainWindowTest, AfterStartUpOnlyTheCommandsWithoutInformantAreUsable) {
    // Before any informant is opened, exactly these six items and four buttons are usable.
    EXPECT_EQ(usableLeafItems(*w), QStringList({QStringLiteral("Abrir"), QStringLiteral("Conferir Arquivo SINTEGRA..."),
                                                QStringLiteral("Manual"), QStringLiteral("Novo"),
                                                QStringLiteral("Sair"), QStringLiteral("Sobre")}));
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

    // HabilitaItensMenu marks a taxpayer as active and opens 26 items and 11 buttons.
    // HabilitaMenuAbertura brings the menu back to the six opening items.
    w->HabilitaItensMenu();
    EXPECT_TRUE(GlobalState().Ativo);
    EXPECT_EQ(usableLeafItems(*w).size(), 26);
    EXPECT_EQ(enabledButtons(*w).size(), 11);
    EXPECT_FALSE(w->LabelCNPJ->isHidden());
    w->HabilitaMenuAbertura();
    EXPECT_EQ(usableLeafItems(*w).size(), 6);
}

TEST_F(MainWindowTest, IdentificaContribuinteFillsThePanel) {
    auto& g = GlobalState();
    g.CNPJ = QStringLiteral("11222333000181");
    g.IE = QStringLiteral("110042490114");
    g.RazSocial = QStringLiteral("EMPRESA TESTE LTDA");
    g.Municipio = QStringLiteral("CAMPINAS");
    g.UF = QStringLiteral("SP");
    w->IdentificaContribuinte();
    // The 14-digit CNPJ is shown with its punctuation, e.g. 11222333000181 becomes
    // 11.222.333/0001-81. The IE is shown as is, and the municipality and UF are joined with a
    // slash.
    EXPECT_EQ(w->LabelCNPJ->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(w->LabelIE->text(), QStringLiteral("110042490114"));
    EXPECT_EQ(w->LabelMunicipioUF->text(), QStringLiteral("CAMPINAS/SP"));
}

TEST_F(MainWindowTest, SairAsksAndClosesOnlyOnYes) {
    w->show();
    // Answers are consumed in order: the menu's question gets "no" and the window stays, then the
    // button's gets "yes" and it closes.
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
    // An empty Manual.PDF is enough for the opener to be called.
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
    // When the opener succeeds, no further message is shown.
    TFormMain::SetDocumentOpener([](const QString&) { return true; });
    w->findChild<QAction*>(QStringLiteral("MenuManual"))->trigger();
    EXPECT_EQ(dialogs.events.size(), 1);
}

TEST_F(MainWindowTest, AboutBoxShowsTheVersion) {
    QString shown;
    // The modal runner replaces running the About box; it reads the version label and accepts.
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
    // A gauge over 20 steps disables the main window while its own form is shown.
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
    // The first cancel is refused, so the gauge keeps going. The second is confirmed, which sets
    // both the gauge's flag and GlobalState().IsCancelado.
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
    // Finalize enables the window below again.
    EXPECT_TRUE(w->isEnabled());
    TGaugeCla::SetWindowFactory(nullptr);
}

TEST_F(MainWindowTest, TheCloseBoxAsksAsSairDoes) {
    w->show();
    dialogs.confirmAnswers << false;
    // The close box asks the same question as Sair, and a "no" makes close() return false.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(dialogs.events.size(), 1);
    EXPECT_EQ(dialogs.events[0].kind, DialogKind::ConfirmNo);
    EXPECT_EQ(dialogs.events[0].text, QStringLiteral("Tem certeza que deseja encerrar?"));

    dialogs.confirmAnswers << true;
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dialogs.events.size(), 2);
}

TEST_F(MainWindowTest, SairOnYesAsksOnlyOnce) {
    w->show();
    dialogs.confirmAnswers << true;
    w->findChild<QAction*>(QStringLiteral("MenuSair"))->trigger();
    // Closing after "yes" on Sair does not ask a second time from the close path.
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dialogs.events.size(), 1);
}

TEST_F(MainWindowTest, ToolBarButtonsHavePicturesHintsAndDoNotStayPressed) {
    const struct {
        const char* name;
        const char* hint;
    } botoes[] = {{"SpeedButtonNovo", "Inclui novo contribuinte"},
                  {"SpeedButtonAbrir", "Seleciona contribuinte"},
                  {"SpeedButtonInformante", "Identificação do Informante"},
                  {"SpeedButtonProduto", "Produtos"},
                  {"SpeedButton1", "Nota Fiscal"},
                  {"SpeedButton2", "Nota Fiscal Consumidor"},
                  {"SpeedButton4", "Documento Fiscal de Transporte"},
                  {"SpeedButton3", "Guia Nacional de Recolhimento Estadual"},
                  {"SpeedButtonGerarArquivoSint", "Gerar  Arquivo Sintegra"},
                  {"SpeedButtonHelp", "Ajuda"},
                  {"SpeedButtonSair", "Sair"}};
    w->HabilitaItensMenu();
    ShowActive(*w);
    int anterior = -1;
    for (const auto& b : botoes) {
        auto* button = w->findChild<QToolButton*>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint)) << b.name;
        EXPECT_FALSE(button->icon().isNull()) << b.name;
        EXPECT_FALSE(button->icon().pixmap(button->iconSize()).isNull()) << b.name;
        EXPECT_EQ(button->size(), QSize(40, 40)) << b.name;
        // Buttons must appear left to right in the order of this table.
        EXPECT_GT(button->x(), anterior) << b.name << " out of order";
        anterior = button->x();
        EXPECT_FALSE(button->isCheckable()) << b.name;
        EXPECT_FALSE(button->isDown()) << b.name;
    }
    // A click leaves no button looking pressed.
    dialogs.confirmAnswers << false;
    // The "no" answer keeps the window open after the click on Sair.
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("SpeedButtonSair")), Qt::LeftButton);
    EXPECT_FALSE(w->findChild<QToolButton*>(QStringLiteral("SpeedButtonSair"))->isDown());
    EXPECT_FALSE(w->findChild<QToolButton*>(QStringLiteral("SpeedButtonSair"))->isChecked());
}

TEST_F(MainWindowTest, ManualOpensTheFileInDocOrSaysItWasNotFound) {
    const QString manual = w->Path().DocPath + QStringLiteral("Manual.PDF");
    QStringList pedidos;
    TFormMain::SetDocumentOpener([&pedidos](const QString& f) {
        pedidos << f;
        return true;
    });
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("SpeedButtonHelp")), Qt::LeftButton);
    // With no file in Doc, the opener is never called and an error names the missing path in
    // native separators.
    EXPECT_TRUE(pedidos.isEmpty());
    ASSERT_EQ(dialogs.events.size(), 1);
    EXPECT_EQ(dialogs.events[0].kind, DialogKind::Error);
    EXPECT_EQ(dialogs.events[0].text,
              QStringLiteral("Manual do usuário não encontrado:\r") + QDir::toNativeSeparators(manual));

    QFile pdf(manual);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    dialogs.clear();
    w->findChild<QAction*>(QStringLiteral("MenuManual"))->trigger();
    EXPECT_EQ(pedidos, QStringList{manual});
    // The opener receives the path with forward slashes, ending in /Doc/Manual.PDF.
    EXPECT_TRUE(manual.endsWith(QStringLiteral("/Doc/Manual.PDF")));
    EXPECT_TRUE(dialogs.events.isEmpty());
    TFormMain::SetDocumentOpener(nullptr);
}

TEST_F(MainWindowTest, ALongNameIsShownWholeInThePanel) {
    auto& g = GlobalState();
    g.CNPJ = QStringLiteral("11222333000181");
    g.IE = QStringLiteral("110042490114");
    // The name is 60 characters with many wide letters, to test the widest case.
    g.RazSocial = QStringLiteral("MWMWMWMWMW COMERCIO ATACADISTA DE MATERIAIS WMWMWMWM LTDA ME"); // 60 characters
    g.Municipio = QStringLiteral("SAO JOSE DOS CAMPOS");
    g.UF = QStringLiteral("SP");
    ASSERT_EQ(g.RazSocial.size(), 60);
    w->HabilitaItensMenu();
    w->IdentificaContribuinte();
    ShowActive(*w);
    for (QLabel* label : {w->LabelRazSocial, w->LabelMunicipioUF}) {
        const int largura = label->contentsRect().width();
        // A wrapping label must be tall enough for its wrapped text; a single-line label must be
        // wide enough for the whole text.
        if (label->wordWrap())
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << qPrintable(label->text());
        else
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), largura) << qPrintable(label->text());
        EXPECT_LE(label->geometry().right(), label->parentWidget()->width()) << qPrintable(label->text());
    }
}

TEST_F(MainWindowTest, AboutBoxIsFixedAndAsTallAsItsContents) {
    int sobra = -1;
    bool fixo = false;
    SetModalRunner([&](QDialog& d) {
        d.show();
        QApplication::processEvents();
        fixo = d.minimumSize() == d.maximumSize();
        const auto* ok = d.findChild<QPushButton*>(QStringLiteral("ButtonOK"));
        // geometry().bottom() is inclusive, hence the +1. For example, height 200, OK bottom 169
        // and margin 30 give 200 - 170 - 30 = 0, with no slack below the button.
        sobra = d.height() - (ok->geometry().bottom() + 1) - d.layout()->contentsMargins().bottom();
        return int(QDialog::Accepted);
    });
    w->findChild<QAction*>(QStringLiteral("MenuSobre"))->trigger();
    SetModalRunner(nullptr);
    // Equal minimum and maximum sizes mean the About box cannot be resized.
    EXPECT_TRUE(fixo);
    EXPECT_EQ(sobra, 0);
}
