// The keyboard on every screen: access keys present and unique per window, Esc that asks before
// dropping what was typed, Enter that walks the fields to the save button, the focus back on the
// window after a message, and a long text that never widens a note screen.
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "TestSupport.h"
#include "app/gui/TFormAbout.h"
#include "app/gui/TFormMain.h"
#include "app/gui/TFormSelCNPJ.h"
#include "app/gui/TFormZepID.h"
#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "common/gui/ZepQtDialogs.h"
#include "common/gui/ZepTeclado.h"
#include "db/TDMZep.h"
#include "documents/gui/TFormCadNewITNF.h"
#include "documents/gui/TFormCadNewITNF61.h"
#include "documents/gui/TFormCadNewPro.h"
#include "documents/gui/TFormManuProd.h"
#include "documents/gui/TFormNF.h"
#include "documents/gui/TFormNF61.h"
#include "documents/gui/TFormSelNF.h"
#include "documents/gui/TFormSelNF61.h"
#include "documents/gui/TFormSelParticipante.h"
#include "documents/gui/TFormZepParticipante.h"
#include "importacao/gui/TFormImportarNota.h"
#include "manutencao/gui/TFZepPeriodos.h"
#include "records/TClaInventario.h"
#include "records/gui/TFormCTRC.h"
#include "records/gui/TFormCadNewGNRE.h"
#include "records/gui/TFormManuGnre.h"
#include "records/gui/TFormSelCTRC.h"
#include "records/gui/TFormZepInventario.h"
#include "records/gui/TFormZepNewInventario.h"
#include "records/gui/TFormZepProdInvVisualiza.h"
#include "records/gui/TFormZepProdInventario.h"
#include "sintegra/gui/TFormGerarArquivo.h"
#include "view/gui/TFormFindDlg.h"
#include "view/gui/TFormViewText.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Fabrica = std::function<QDialog*()>;

// The access key of a caption (the letter after a single '&', lower case); null when it has none.
QChar atalho(const QString& texto) {
    // Stops at the second-to-last character, so a trailing lone '&' counts as no key; for "Salvar
    // && &Sair" the "&&" is skipped as a literal ampersand and 's' is returned.
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto.at(i) != QLatin1Char('&'))
            continue;
        if (texto.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        // Returned in lower case, so "&Abrir" and "&abrir" count as the same key.
        return texto.at(i + 1).toLower();
    }
    return {};
}

// Captions with no letter at all, such as "..." or an empty text, are not required to have an
// access key.
bool temLetra(const QString& texto) {
    for (const QChar c : texto)
        if (c.isLetter())
            return true;
    return false;
}

// What is wrong with the access keys of one window: a button, check box or radio button with words
// and no access key, or two controls (buttons, labels of fields) with the same one.
QStringList problemasDeAtalho(QWidget& janela) {
    // `usados` maps each key to the first caption that used it, so a clash reports both captions.
    QStringList problemas;
    QHash<QChar, QString> usados;
    // Captions without a key are ignored here; whether a key is missing is checked separately for
    // buttons only.
    auto usa = [&](const QString& texto) {
        const QChar tecla = atalho(texto);
        if (tecla.isNull())
            return;
        if (usados.contains(tecla))
            problemas << QStringLiteral("'%1' em \"%2\" e \"%3\"").arg(tecla).arg(usados.value(tecla), texto);
        else
            usados.insert(tecla, texto);
    };
    for (QAbstractButton* b : janela.findChildren<QAbstractButton*>()) {
        // Skips buttons that belong to another top-level window nested under this one and buttons
        // that would stay hidden when the window is shown; this check works before the window is
        // shown.
        if (b->window() != &janela || !b->isVisibleTo(&janela))
            continue;
        // Tool buttons are pictures or "...": reached by the field beside them or the menu.
        if (!qobject_cast<QToolButton*>(b) && temLetra(b->text()) && atalho(b->text()).isNull())
            problemas << QStringLiteral("sem tecla de acesso: \"%1\"").arg(b->text());
        // Tool buttons still go through `usa`, so if one does have a key it must not clash with
        // the others.
        usa(b->text());
    }
    // A label counts only when it has a buddy, since its key then moves the focus to that field;
    // labels are checked after buttons, so a clash names the button first.
    for (QLabel* l : janela.findChildren<QLabel*>())
        if (l->window() == &janela && l->buddy() && l->isVisibleTo(&janela))
            usa(l->text());
    return problemas;
}

// The same over a menu and its submenus: every item with words has an access key, unique among its
// siblings.
void problemasDeMenu(const QList<QAction*>& acoes, const QString& onde, QStringList& problemas) {
    // The map is local to one call, so keys need to be unique only among the items of the same
    // menu level, not across submenus.
    QHash<QChar, QString> usados;
    for (QAction* a : acoes) {
        if (a->isSeparator() || !temLetra(a->text()))
            continue;
        const QChar tecla = atalho(a->text());
        if (tecla.isNull())
            problemas << QStringLiteral("%1: sem tecla de acesso: \"%2\"").arg(onde, a->text());
        else if (usados.contains(tecla))
            problemas << QStringLiteral("%1: '%2' em \"%3\" e \"%4\"")
                             .arg(onde)
                             .arg(tecla)
                             .arg(usados.value(tecla), a->text());
        else
            usados.insert(tecla, a->text());
        // Recursion happens even when the item itself was reported, and the path grows as "onde >
        // item", keeping the caption's '&' markers.
        if (a->menu())
            problemasDeMenu(a->menu()->actions(), onde + QStringLiteral(" > ") + a->text(), problemas);
    }
}

class Teclado : public ::testing::Test {
protected:
    // Each test starts from cleared global state with a fixed informant CNPJ, IE and UF, a path
    // over a fresh temporary folder, and reference tables taken from the source tree.
    void SetUp() override {
        GlobalState().Clear();
        GlobalState().CNPJ = QStringLiteral("11222333000181");
        GlobalState().IE = QStringLiteral("110042490114");
        GlobalState().UF = QStringLiteral("SP");
        path_ = std::make_unique<TClaPath>(pasta_.path());
        path_->TabPath = SourceTabelasPath();
        // The instance is reset in TearDown before `path_` is destroyed, so the global never
        // points at a freed object.
        TClaPath::SetInstance(path_.get());
        ASSERT_TRUE(banco.ok());
        // Product P1 is inserted here; later tests type it into product fields and use it as the
        // only row of the product lists.
        ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE) VALUES ('P1', 'PRODUTO "
                                            "UM', 'UN')")),
                  QString());
    }
    void TearDown() override {
        // Removes any modal runner a test installed, so later tests open dialogs the normal way.
        SetModalRunner(nullptr);
        TClaPath::SetInstance(nullptr);
        GlobalState().Clear();
    }

    QTemporaryDir pasta_;
    std::unique_ptr<TClaPath> path_;
    TempDatabase banco;
    ScriptedDialogs dialogs;
};

// The application's focus widget; it can be null when no window has the keyboard.
QWidget* foco() {
    return QApplication::focusWidget();
}

QString nomeDoFoco() {
    // "(nenhum)" stands in for a missing focus widget in failure messages.
    return foco() ? foco()->objectName() : QStringLiteral("(nenhum)");
}

} // namespace

TEST_F(Teclado, EveryWindowHasAccessKeysOnItsButtonsAndNoTwoAlike) {
    // Each factory builds a fresh window; none are shown, since the checks use `isVisibleTo` and
    // work on hidden windows.
    const QList<std::pair<const char*, Fabrica>> janelas = {
        {"produtos", [] { return new TFormManuProd(nullptr, TFormManuProd::Modo::Selecao); }},
        {"produto", [] { return new TFormCadNewPro; }},
        {"participantes", [] { return new TFormSelParticipante; }},
        {"participantes consulta",
         [] { return new TFormSelParticipante(nullptr, TFormSelParticipante::Modo::Consulta); }},
        {"participante", [] { return new TFormZepParticipante; }},
        {"nota fiscal", [] { return new TFormNF; }},
        {"item da nota", [] { return new TFormCadNewITNF(nullptr, TChaveNF{}); }},
        {"notas fiscais", [] { return new TFormSelNF; }},
        {"nota de consumidor", [] { return new TFormNF61; }},
        {"item da nota de consumidor", [] { return new TFormCadNewITNF61; }},
        {"notas de consumidor", [] { return new TFormSelNF61; }},
        {"transporte", [] { return new TFormCTRC; }},
        {"transportes", [] { return new TFormSelCTRC; }},
        {"gnres", [] { return new TFormManuGnre; }},
        {"gnre", [] { return new TFormCadNewGNRE; }},
        {"inventarios", [] { return new TFormZepInventario; }},
        {"inventario", [] { return new TFormZepNewInventario; }},
        {"linhas do inventario", [] { return new TFormZepProdInventario(nullptr, 0); }},
        {"linhas vistas",
         [] { return new TFormZepProdInvVisualiza(nullptr, 0, TFormZepProdInvVisualiza::Modo::Escolha); }},
        {"informante", [] { return new TFormZepID; }},
        {"informantes", [] { return new TFormSelCNPJ(DMZep().CDSINF()); }},
        {"gerar arquivo", [] { return new TFormGerarArquivo; }},
        {"importar", [] { return new TFormImportarNota; }},
        {"periodos", [] { return new TFZepPeriodos; }},
        {"sobre", [] { return new TFormAbout; }},
        {"localizar texto", [] { return new TFormFindDlg; }},
        {"ver arquivo", [] { return new TFormViewText; }},
    };
    for (const auto& [nome, cria] : janelas) {
        // Owned by `unique_ptr`, so each window is deleted before the next one is built.
        std::unique_ptr<QDialog> janela(cria());
        EXPECT_EQ(problemasDeAtalho(*janela), QStringList()) << nome;
        // The menu check runs only for windows that have a menu bar; the window's name prefixes
        // each reported path.
        if (auto* barra = janela->findChild<QMenuBar*>()) {
            QStringList problemas;
            problemasDeMenu(barra->actions(), QString::fromLatin1(nome), problemas);
            EXPECT_EQ(problemas, QStringList());
        }
    }
}

TEST(TecladoMenus, MainMenusHaveAccessKeysAndAltAOpensArquivos) {
    ScriptedDialogs dialogs;
    QTemporaryDir tmp;
    // The main window is given a folder under a temporary directory, so it builds its paths away
    // from any real installation.
    TFormMain w(tmp.path() + QStringLiteral("/ZEP/Bin"));
    QStringList problemas;
    problemasDeMenu(w.menuBar()->actions(), QStringLiteral("menu"), problemas);
    EXPECT_EQ(problemas, QStringList());
    // The first menu of the bar must use 'a', which is the key pressed below.
    EXPECT_EQ(atalho(w.menuBar()->actions().value(0)->text()), QLatin1Char('a'));

    ShowActive(w);
    auto* arquivos = w.findChild<QMenu*>(QStringLiteral("MenuArquivos"));
    ASSERT_NE(arquivos, nullptr);
    // Alt+A is sent to the shown, active window; the menu opens asynchronously, so the test waits
    // up to two seconds for it to become visible.
    QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([arquivos] { return arquivos->isVisible(); }, 2000));
    // Closes the popup so it does not stay open after the window is destroyed.
    arquivos->close();
}

// Esc on a screen with nothing typed closes it without a word; after typing it asks (default "Não"),
// and "Não" keeps the screen and what was typed, "Sim" closes it.
TEST_F(Teclado, EscAsksBeforeDroppingWhatWasTypedOnEveryScreen) {
    // Each entry names a screen, the field typed into and the text typed.
    const struct {
        const char* nome;
        Fabrica cria;
        const char* campo;
        const char* texto;
    } telas[] = {
        {"produto", [] { return new TFormCadNewPro; }, "EditDescricao", "CANETA"},
        {"participante", [] { return new TFormZepParticipante; }, "EditRazSocial", "FULANO"},
        {"nota fiscal", [] { return new TFormNF; }, "MaskEditMesAno", "022024"},
        {"item da nota", [] { return new TFormCadNewITNF(nullptr, TChaveNF{}); }, "EditProduto", "P"},
        {"nota de consumidor", [] { return new TFormNF61; }, "MaskEditMesAno", "022024"},
        {"item da nota de consumidor", [] { return new TFormCadNewITNF61; }, "EditProduto", "P"},
        {"transporte", [] { return new TFormCTRC; }, "MaskEditMesAno", "022024"},
        {"gnre", [] { return new TFormCadNewGNRE; }, "EditIE", "ISENTO"},
        {"inventario", [] { return new TFormZepNewInventario; }, "edData", "31012024"},
        {"linhas do inventario", [] { return new TFormZepProdInventario(nullptr, 0); }, "EditProduto", "P1"},
        {"informante", [] { return new TFormZepID; }, "EditCGC", "11222333000181"},
    };
    for (const auto& t : telas) {
        // Labels every failure in this pass with the screen's name.
        SCOPED_TRACE(t.nome);
        {
            std::unique_ptr<QDialog> tela(t.cria());
            ShowActive(*tela);
            // With nothing typed, Esc goes to the focused field, or to the screen itself when
            // nothing has focus; no question may appear.
            QTest::keyClick(foco() ? foco() : tela.get(), Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_FALSE(tela->isVisible());
            EXPECT_EQ(dialogs.texts(), QStringList());
        }
        // The events from the untouched screen are dropped so the second half starts from an empty
        // log.
        dialogs.clear();
        std::unique_ptr<QDialog> tela(t.cria());
        ShowActive(*tela);
        auto* campo = tela->findChild<QLineEdit*>(QString::fromLatin1(t.campo));
        ASSERT_NE(campo, nullptr);
        TypeText(campo, QString::fromLatin1(t.texto));
        QApplication::processEvents();
        // The field's own text is kept rather than `t.texto`, since masked fields may show typed
        // digits differently; this is what must survive a "Não".
        const QString digitado = campo->text();
        // Clears anything recorded while typing, so the next check sees only the event caused by
        // Esc.
        dialogs.clear();
        // Queues "Não" as the answer; the recorded kind `ConfirmNo` shows that the question
        // offered "Não" as its default.
        dialogs.confirmAnswers << false;
        QTest::keyClick(campo, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(dialogs.events.size(), 1) << qPrintable(dialogs.texts().join('|'));
        EXPECT_EQ(dialogs.events[0].kind, DialogKind::ConfirmNo);
        EXPECT_EQ(dialogs.events[0].text, TGuardaDigitacao::Pergunta());
        EXPECT_TRUE(tela->isVisible());
        EXPECT_EQ(campo->text(), digitado);

        dialogs.clear();
        // With "Sim" queued, the same question appears once more and the screen closes.
        dialogs.confirmAnswers << true;
        QTest::keyClick(campo, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), QStringList{TGuardaDigitacao::Pergunta()});
        EXPECT_FALSE(tela->isVisible());
        dialogs.clear();
    }
}

// Enter walks a screen's fields, from the first to the save button, with the values a user types
// where a field needs one; radio groups and combo boxes let it pass with their choice.
TEST_F(Teclado, EnterWalksTheFieldsToTheSaveButton) {
    // For 15 March 2025 this gives "022025" and `dia` gives "01022025", the first day of the month
    // before the current one.
    const QString periodo = QDate::currentDate().addMonths(-1).toString(QStringLiteral("MMyyyy"));
    const QString dia = QDate::currentDate().addMonths(-1).toString(QStringLiteral("01MMyyyy"));
    const struct {
        const char* nome;
        Fabrica cria;
        QHash<QString, QString> valores; // what is typed when the focus reaches a field
        const char* salva;
    } telas[] = {
        {"produto",
         [] { return new TFormCadNewPro; },
         {{"EditProduto", "P9"}, {"EditDescricao", "CANETA"}, {"EditUnidade", "UN"}},
         "ButtonOK"},
        {"participante",
         [] { return new TFormZepParticipante; },
         {{"EditCGC", "11144477735"}, {"EditIE", "ISENTO"}, {"EditUF", "SP"}, {"EditRazSocial", "FULANO"}},
         "ButtonOK"},
        {"gnre", [] { return new TFormCadNewGNRE; }, {{"EditIE", "ISENTO"}}, "ButtonOK"},
        {"item da nota",
         [] {
             // The item screen is given a note key with model "01" and an emission date.
             TChaveNF nota;
             nota.modelo = QStringLiteral("01");
             nota.emissao = QDate(2024, 3, 5);
             return new TFormCadNewITNF(nullptr, nota);
         },
         {{"EditProduto", "P1"},
          {"EditCfop", "5102"},
          {"EditCST", "000"},
          {"EditQuantidade", "1"},
          {"EditValor", "100"},
          {"EditAliqIcms", "18"}},
         "ButtonOK"},
        {"item da nota de consumidor",
         [] { return new TFormCadNewITNF61; },
         {{"EditProduto", "P1"}, {"EditQuantidade", "1"}, {"EditValor", "100"}},
         "ButtonOK"},
        {"inventario",
         [] { return new TFormZepNewInventario; },
         {{"edData", "31012024"}, {"MaskEditMesAno", "022024"}},
         "ButtonOK"},
        {"linhas do inventario",
         [] { return new TFormZepProdInventario(nullptr, 0); },
         {{"EditProduto", "P1"}, {"edQtd", "3"}, {"edVrProduto", "500"}},
         "BtnIncluir"},
        {"transporte",
         [] { return new TFormCTRC; },
         {{"MaskEditMesAno", periodo},
          {"EditModelo", "08"},
          {"EditSerie", "U"},
          {"EditNumNF", "123"},
          {"EditCGC", "99888777000100"},
          {"EditUF", "SP"},
          {"EditIE", "ISENTO"},
          {"DateEditEmissao", dia},
          {"EditCFOP", "1353"},
          {"edTotal", "10,00"}},
         "ButtonOK"},
    };
    // The participant list the transport screen offers after the number is closed without a pick.
    SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    for (const auto& t : telas) {
        SCOPED_TRACE(t.nome);
        dialogs.clear();
        std::unique_ptr<QDialog> tela(t.cria());
        ShowActive(*tela);
        QStringList caminho;
        // At most 40 steps, so a screen whose Enter does not move the focus ends the loop instead
        // of hanging; the loop also stops if the focus is lost.
        for (int passo = 0; passo < 40 && foco() && foco()->objectName() != QLatin1String(t.salva); ++passo) {
            QWidget* aqui = foco();
            caminho << aqui->objectName();
            // A value is typed only when the focus is on a line edit listed for this screen; other
            // fields are passed with Enter as they are.
            if (auto* campo = qobject_cast<QLineEdit*>(aqui); campo && t.valores.contains(campo->objectName()))
                TypeText(campo, t.valores.value(campo->objectName()));
            QTest::keyClick(aqui, Qt::Key_Return);
            QApplication::processEvents();
            // Events are processed twice, so events posted while the first batch was handled are
            // also delivered before the next step.
            QApplication::processEvents();
        }
        // On failure the message shows every field visited, joined with " > ".
        EXPECT_EQ(nomeDoFoco(), QString::fromLatin1(t.salva)) << qPrintable(caminho.join(QStringLiteral(" > ")));
        EXPECT_EQ(dialogs.texts(), QStringList());
        // The save button is never preceded by a deletion on the way.
        EXPECT_FALSE(caminho.contains(QStringLiteral("Button3")));
        // Radio groups are walked past with their default choice.
        if (auto* ctrc = dynamic_cast<TFormCTRC*>(tela.get())) {
            EXPECT_TRUE(caminho.contains(QStringLiteral("rtipo0"))) << qPrintable(caminho.join(QLatin1Char(' ')));
            EXPECT_TRUE(caminho.contains(QStringLiteral("rSituacao0"))) << qPrintable(caminho.join(QLatin1Char(' ')));
            EXPECT_EQ(ctrc->rtipo->checkedId(), 0);
            EXPECT_EQ(ctrc->rSituacao->checkedId(), 0);
        }
    }
}

// Enter on a row of a list is its OK: it hands the row back (picking) or opens it.
TEST_F(Teclado, EnterOnAListRowIsItsOk) {
    {
        // In selection mode Enter on the grid's row, here the single P1 product, accepts and
        // closes the list.
        TFormManuProd lista(nullptr, TFormManuProd::Modo::Selecao);
        ShowActive(lista);
        lista.DBGrid1->setFocus();
        QTest::keyClick(lista.DBGrid1, Qt::Key_Return);
        EXPECT_EQ(lista.result(), QDialog::Accepted);
        EXPECT_FALSE(lista.isVisible());
    }
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBPART (IDPART, NOME, CNPJ, CPF, IE, UF) VALUES (0, 'FULANO', '', "
                                        "'11144477735', 'ISENTO', 'SP')")),
              QString());
    {
        TFormSelParticipante lista;
        ShowActive(lista);
        lista.DBGrid1->setFocus();
        // The keypad Enter is sent this time, so both Enter keys are covered between the two
        // lists.
        QTest::keyClick(lista.DBGrid1, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(lista.result(), mrOk);
        EXPECT_FALSE(lista.isVisible());
    }
    // In the product register Enter opens the product for change.
    TFormManuProd registro;
    ShowActive(registro);
    QStringList abertos;
    // The runner shows the editor that Enter opens and records the product code and whether that
    // field can be edited; it then hides the editor and rejects it, so the register stays open.
    SetModalRunner([&abertos](QDialog& d) {
        auto& editor = dynamic_cast<TFormCadNewPro&>(d);
        ShowActive(editor);
        abertos << editor.EditProduto->text() << (editor.EditProduto->isEnabled() ? "livre" : "travado");
        editor.hide();
        return int(QDialog::Rejected);
    });
    registro.DBGrid1->setFocus();
    QTest::keyClick(registro.DBGrid1, Qt::Key_Return);
    // "travado" shows that the code of an existing product is locked when it is opened for change.
    EXPECT_EQ(abertos, (QStringList{"P1", "travado"}));
    EXPECT_TRUE(registro.isVisible());

    // In the list of inventories Enter opens the inventory of the row.
    int id = 0;
    // `Inclui` writes the new inventory's id into `id`, so the row opened by Enter can be matched
    // against it.
    ASSERT_TRUE(TClaInventario::Inclui(banco.db(), QStringLiteral("022024"), QDate(2024, 1, 31), id));
    TFormZepInventario inventarios;
    ShowActive(inventarios);
    QList<int> abertosInv;
    SetModalRunner([&abertosInv](QDialog& d) {
        // Only the inventory header screen is recorded; any other dialog passed to the runner is
        // just rejected.
        if (auto* cabecalho = dynamic_cast<TFormZepNewInventario*>(&d))
            abertosInv << cabecalho->IdInventario();
        return int(QDialog::Rejected);
    });
    inventarios.DBGrid1->setFocus();
    QTest::keyClick(inventarios.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(abertosInv, QList<int>{id});
}

// After a message box closes, the window it covered has the keyboard again, on the same field.
TEST(TecladoDialogos, TheFocusComesBackToTheWindowAfterAMessage) {
    QDialog janela;
    auto* campo = new QLineEdit(&janela);
    // A second field gives the focus somewhere else to land, so the check shows it returns to the
    // same field.
    auto* outro = new QLineEdit(&janela);
    Q_UNUSED(outro);
    ShowActive(janela);
    campo->setFocus();
    QApplication::processEvents();
    ZepQtDialogs qt;
    // `message` blocks in a modal loop; this timer presses Esc on the box after 50 ms to close it.
    QTimer::singleShot(50, [] {
        if (QWidget* caixa = QApplication::activeModalWidget())
            QTest::keyClick(caixa, Qt::Key_Escape);
    });
    qt.message(DialogKind::Warning, QString(), QStringLiteral("Aviso"));
    QApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
    // The field that had the focus before the box opened must have it again, not just the window.
    EXPECT_EQ(QApplication::focusWidget(), campo);
}

// A long CFOP description is cut to the room the note screen has: the screen keeps its width and fits
// 1366 x 768.
TEST_F(Teclado, ALongCfopDescriptionNeverWidensTheNoteScreen) {
    TFormNF nota;
    ShowActive(nota);
    // Width the screen asks for before the long text; it must not change after the text is set.
    const int largura = nota.sizeHint().width();
    EXPECT_LE(nota.frameGeometry().width(), 1366);
    EXPECT_LE(nota.frameGeometry().height(), 768);
    // 400 characters, far wider than the room the label has.
    const QString longa(400, QLatin1Char('X'));
    nota.LabelDescCFOP->setText(longa);
    QApplication::processEvents();
    EXPECT_EQ(nota.sizeHint().width(), largura);
    EXPECT_LE(nota.frameGeometry().width(), 1366);
    // The label is repainted before its tool tip is read, and the tool tip must then hold the full
    // text.
    nota.LabelDescCFOP->repaint();
    EXPECT_EQ(nota.LabelDescCFOP->toolTip(), longa);
}

// Punctuation pasted into the informant's document and number boxes is dropped, the digits kept
// whole (not cut at the box's length first); a paste longer than the field once cleaned is refused.
TEST_F(Teclado, PastedPunctuationIsDroppedFromTheInformantsNumbers) {
    TFormZepID tela;
    ShowActive(tela);
    const struct {
        QLineEdit* campo;
        const char* colado;
        const char* fica;
    } casos[] = {{tela.EditCGC, "11.222.333/0001-81", "11222333000181"},
                 {tela.EditCep, "01001-000", "01001000"},
                 {tela.EditFone, "(11) 3333-5555", "1133335555"},
                 {tela.EditFone, "(11) 93333-55551", ""},
                 {tela.EditIE, "110.042.490.114", "110042490114"}};
    for (const auto& c : casos) {
        // The field is cleared first because the phone field is used twice, and each paste must
        // start from empty.
        c.campo->clear();
        c.campo->setFocus();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.colado));
        QTest::keySequence(c.campo, QKeySequence::Paste);
        EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.fica)) << c.colado;
    }
}
