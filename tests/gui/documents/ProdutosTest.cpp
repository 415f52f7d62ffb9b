/*
 * GUI tests for the product register: the list form TFormManuProd and the product editor
 * TFormCadNewPro, run against a temporary database seeded with AB123 and XY9. The seeds carry a
 * CODRUV value, and the tests expect a save through the editor to leave CODRUV NULL. Messages the
 * forms raise are recorded in ScriptedDialogs, with confirm and input answers queued ahead of
 * time. Editors and lists opened modally are driven by ModalRunnerGuard callbacks. Several of
 * these are built by preencheEditor, which types the fields, presses OK and returns the result for
 * the caller to act on.
 */
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "app/gui/TFormMain.h"
#include "common/GlobalState.h"
#include "common/gui/OrdenaCampoGrid.h"
#include "common/gui/TZepNavigator.h"
#include "common/gui/ZepForms.h"
#include "db/TClaMemTable.h"
#include "documents/gui/TFormCadNewPro.h"
#include "documents/gui/TFormManuProd.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Linhas = QList<QVariantList>;

// Fills the product editor and presses OK; returns the editor's result as the modal loop would.
ModalRunner preencheEditor(const QString& codigo, const QString& descricao, const QString& unidade, const QString& ncm,
                           QStringList* vistos = nullptr) {
    // Captures its arguments by value, so the runner can outlive the call that built it. The
    // vistos pointer is captured as well, and it must still point to a live list when the editor
    // opens.
    return [=](QDialog& d) {
        auto& editor = dynamic_cast<TFormCadNewPro&>(d);
        ShowActive(editor);
        // Records the code and description shown on opening, plus whether the code box can be
        // edited ("habilitado") or is locked ("travado").
        if (vistos)
            *vistos << editor.EditProduto->text() << editor.EditDescricao->text()
                    << (editor.EditProduto->isEnabled() ? "habilitado" : "travado");
        // A null codigo means the code is not typed. A locked code box is never typed into either,
        // so a stored or proposed code stays as loaded.
        if (!codigo.isNull() && editor.EditProduto->isEnabled())
            TypeText(editor.EditProduto, codigo);
        TypeText(editor.EditDescricao, descricao);
        TypeText(editor.EditUnidade, unidade);
        TypeText(editor.EditNCM, ncm);
        editor.ButtonOK->click();
        QApplication::processEvents();
        const int result = editor.result();
        // The editor is hidden once its result has been read, because the callback returns that
        // result in place of the modal loop.
        editor.hide();
        return result;
    };
}

class ProdutosTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalState().Clear();
        ASSERT_TRUE(banco.ok());
        // XY9 has unit CX and an empty NCM, so ordering by unit puts it before AB123.
        ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE, NCM, CODRUV) VALUES "
                                            "('AB123', 'CANETA AZUL', 'UN', '96081000', 'RUV1')")),
                  QString());
        ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE, NCM, CODRUV) VALUES "
                                            "('XY9', 'LAPIS', 'CX', '', 'RUV2')")),
                  QString());
    }
    void TearDown() override { GlobalState().Clear(); }

    // Returns an empty list when no product has this code.
    Linhas produto(const QString& codigo) {
        return banco.rows(QStringLiteral("SELECT PRODUTO, DESCRICAO, UNIDADE, NCM FROM TBPR WHERE PRODUTO = :P"),
                          {{QStringLiteral(":P"), codigo}});
    }
    // Counts only a row that exists and has CODRUV NULL, so a missing product also gives false.
    bool codruvNulo(const QString& codigo) {
        return banco
                   .scalar(QStringLiteral("SELECT COUNT(*) FROM TBPR WHERE PRODUTO = :P AND CODRUV IS NULL"),
                           {{QStringLiteral(":P"), codigo}})
                   .toInt() == 1;
    }

    TempDatabase banco;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(ProdutosTest, ListShowsTheRegisterWithItsCaptionsAndNoOkInMaintenance) {
    TFormManuProd lista;
    ShowActive(lista);
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Produtos"));
    EXPECT_EQ(lista.Lista().count(), 2);
    EXPECT_EQ(lista.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(lista.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    EXPECT_TRUE(lista.DBGrid1->isColumnHidden(4));
    // The first row is current when the list opens.
    EXPECT_EQ(lista.LinhaAtual(), 0);
    EXPECT_FALSE(lista.BtnOk->isVisible());
    EXPECT_EQ(lista.BtnExcluir->toolTip(), QStringLiteral("Exclui produto"));
    // Ok does nothing in maintenance mode, nor does a double-click.
    lista.BtnOkClick();
    EXPECT_TRUE(lista.isVisible());
    // Title click orders the copy; the navigator walks it.
    auto* header = qobject_cast<TOrdenaHeader*>(lista.DBGrid1->horizontalHeader());
    ASSERT_NE(header, nullptr);
    emit header->sectionClicked(2); // "Unidade": CX before UN
    EXPECT_EQ(lista.DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("XY9"));
}

// "Incluir" under a stored code says so and offers the stored product: "Não" goes back to the code
// and saves nothing; "Sim" opens the stored product for change, which OK then saves.
TEST_F(ProdutosTest, IncluirWithAStoredCodeOffersTheStoredProductAndNeverOverwritesIt) {
    TFormManuProd lista;
    ShowActive(lista);
    const QString pergunta = QStringLiteral("Produto já cadastrado!\r\rDeseja abri-lo para alteração?");
    const Linhas antes{{"AB123", "CANETA AZUL", "UN", "96081000"}};

    dialogs.confirmAnswers << false;
    {
        QString foco;
        ModalRunnerGuard runner([&foco](QDialog& d) {
            auto& editor = dynamic_cast<TFormCadNewPro&>(d);
            ShowActive(editor);
            TypeText(editor.EditProduto, QStringLiteral("ab123 "));
            QTest::keyClick(editor.EditProduto, Qt::Key_Return);
            QApplication::processEvents();
            foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            // A click on OK does not ask again nor save.
            editor.ButtonOK->click();
            QApplication::processEvents();
            const int result = editor.result();
            editor.hide();
            return result;
        });
        lista.BtnIncluir->click();
        EXPECT_EQ(foco, QStringLiteral("EditProduto"));
    }
    // Exactly one question was recorded, even though both Return and the later OK click left the
    // box.
    ASSERT_EQ(dialogs.events.size(), 1);
    EXPECT_EQ(dialogs.events[0].kind, DialogKind::ConfirmYes);
    EXPECT_EQ(dialogs.events[0].text, pergunta);
    EXPECT_EQ(produto(QStringLiteral("AB123")), antes);
    // CODRUV is still set, which shows that the product was never saved.
    EXPECT_FALSE(codruvNulo(QStringLiteral("AB123")));

    dialogs.clear();
    dialogs.confirmAnswers << true;
    QStringList vistos;
    {
        ModalRunnerGuard runner([&vistos](QDialog& d) {
            auto& editor = dynamic_cast<TFormCadNewPro&>(d);
            ShowActive(editor);
            TypeText(editor.EditProduto, QStringLiteral("ab123"));
            QTest::keyClick(editor.EditProduto, Qt::Key_Return);
            QApplication::processEvents();
            vistos << editor.EditDescricao->text() << editor.EditUnidade->text() << editor.EditNCM->text()
                   << (editor.EditProduto->isEnabled() ? "habilitado" : "travado")
                   << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            TypeText(editor.EditDescricao, QStringLiteral("CANETA VERMELHA"));
            editor.ButtonOK->click();
            QApplication::processEvents();
            const int result = editor.result();
            editor.hide();
            return result;
        });
        lista.BtnIncluir->click();
    }
    // Sim loads the stored fields, locks the code box and moves focus to the description.
    EXPECT_EQ(vistos, (QStringList{"CANETA AZUL", "UN", "96081000", "travado", "EditDescricao"}));
    EXPECT_EQ(dialogs.texts(), QStringList{pergunta});
    EXPECT_EQ(produto(QStringLiteral("AB123")), (Linhas{{"AB123", "CANETA VERMELHA", "UN", "96081000"}}));
    // The table still holds two products, so OK updated AB123 instead of inserting a second one.
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBPR")).toInt(), 2);
    // The list is reloaded after the save, so row 0 shows the new description.
    EXPECT_EQ(lista.Lista().text(0, QStringLiteral("DESCRICAO")), QStringLiteral("CANETA VERMELHA"));
}

TEST_F(ProdutosTest, AlterarLoadsTheProductLocksTheCodeAndClearsCodruv) {
    TFormManuProd lista;
    ShowActive(lista);
    QStringList vistos;
    {
        ModalRunnerGuard runner(preencheEditor(QString(), QStringLiteral("LAPIS PRETO"), QStringLiteral("UN"),
                                               QStringLiteral("96091000"), &vistos));
        // Ultimo moves to XY9, the last row, so Alterar opens that product.
        lista.DBNavigator1->Ultimo->click();
        lista.BtnAlterar->click();
    }
    EXPECT_EQ(vistos, (QStringList{"XY9", "LAPIS", "travado"}));
    // Saving through Alterar leaves CODRUV NULL.
    EXPECT_TRUE(codruvNulo(QStringLiteral("XY9")));
    EXPECT_EQ(produto(QStringLiteral("XY9")).value(0).value(1).toString(), QStringLiteral("LAPIS PRETO"));
    // Opened again without edit mode, the editor starts empty.
    vistos.clear();
    ModalRunnerGuard runner(
        preencheEditor(QStringLiteral("NOVO1"), QStringLiteral("BORRACHA"), QStringLiteral("UN"), QString(), &vistos));
    lista.BtnIncluir->click();
    // Opened through Incluir, the editor starts with empty boxes and an editable code.
    EXPECT_EQ(vistos, (QStringList{"", "", "habilitado"}));
    EXPECT_EQ(lista.Lista().count(), 3);
}

TEST_F(ProdutosTest, EditorChecksCodeDescriptionUnitAndNcm) {
    // Each case gives the four typed values, the expected message, and the box expected to hold
    // focus. The codes and descriptions made only of spaces count as missing. An NCM that contains
    // a letter is refused, while an empty NCM is allowed.
    const struct {
        const char* codigo;
        const char* descricao;
        const char* unidade;
        const char* ncm;
        const char* mensagem; // empty: saved
        const char* foco;
    } casos[] = {
        {"  ", "X", "UN", "", "Código requerido", "EditProduto"},
        {"P1", "   ", "UN", "", "Descrição requerida", "EditDescricao"},
        {"P1", "X", "", "", "Unidade requerida", "EditUnidade"},
        {"P1", "X", "UN", "7318A", "NCM inválido!\rInforme os 8 algarismos do código NCM ou deixe o campo em branco.",
         "EditNCM"},
        {"P1", "X", "UN", "", "", ""},
    };
    for (const auto& caso : casos) {
        dialogs.clear();
        // A fresh editor is built for each case. The refused cases write nothing, so P1 does not
        // exist until the last case saves it.
        TFormCadNewPro editor;
        ShowActive(editor);
        TypeText(editor.EditProduto, QString::fromUtf8(caso.codigo));
        TypeText(editor.EditDescricao, QString::fromUtf8(caso.descricao));
        TypeText(editor.EditUnidade, QString::fromUtf8(caso.unidade));
        TypeText(editor.EditNCM, QString::fromUtf8(caso.ncm));
        editor.ButtonOK->click();
        QApplication::processEvents();
        const QString mensagem = QString::fromUtf8(caso.mensagem);
        if (mensagem.isEmpty()) {
            EXPECT_EQ(editor.result(), QDialog::Accepted);
            EXPECT_TRUE(dialogs.events.isEmpty());
            EXPECT_EQ(produto(QStringLiteral("P1")), (Linhas{{"P1", "X", "UN", ""}}));
            EXPECT_TRUE(codruvNulo(QStringLiteral("P1")));
        } else {
            EXPECT_EQ(dialogs.texts(), QStringList{mensagem});
            EXPECT_EQ(dialogs.events.value(0).kind, DialogKind::Warning);
            EXPECT_TRUE(editor.isVisible());
            // Focus goes to the box that failed its check.
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(caso.foco));
            EXPECT_TRUE(produto(QStringLiteral("P1")).isEmpty());
        }
    }
}

// Return in the code box moves to the description without submitting the form.
TEST_F(ProdutosTest, EnterMovesToTheNextBox) {
    TFormCadNewPro editor;
    ShowActive(editor);
    EXPECT_EQ(QApplication::focusWidget(), editor.EditProduto);
    QTest::keyClick(editor.EditProduto, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), editor.EditDescricao);
    EXPECT_TRUE(editor.isVisible());
}

// AB123 is referenced from TBITNF, while XY9 is referenced from TBITNF61 and TBPRINVITEM. Only the
// TBITNF reference is expected to block a deletion.
TEST_F(ProdutosTest, DeletionAsksAndIsBlockedOnlyByFiscalNoteItems) {
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBITNF (ID, PRODUTO) VALUES (1, 'AB123')")), QString());
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBITNF61 (ID, PRODUTO) VALUES (1, 'XY9')")), QString());
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBPRINVITEM (IDINV, IDITEM, PRODUTO) VALUES (1, 1, 'XY9')")),
              QString());
    TFormManuProd lista;
    ShowActive(lista);

    // No: nothing happens.
    dialogs.confirmAnswers << false;
    lista.BtnExcluir->click();
    ASSERT_EQ(dialogs.events.size(), 1);
    EXPECT_EQ(dialogs.events[0].kind, DialogKind::ConfirmNo);
    // The question lists the code, description and unit of the current row, which is AB123.
    EXPECT_EQ(dialogs.events[0].text, QStringLiteral("Produto..: AB123\r\rDescrição: CANETA AZUL\r\rUnidade..: UN\r\r"
                                                     "Tem certeza da exclusão deste produto?"));
    EXPECT_EQ(lista.Lista().count(), 2);

    dialogs.clear();
    dialogs.confirmAnswers << true;
    lista.BtnExcluir->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Existe Nota Fiscal com este Produto!\r\rExclusão cancelada!"));
    EXPECT_EQ(produto(QStringLiteral("AB123")).size(), 1);

    dialogs.clear();
    dialogs.confirmAnswers << true;
    // Proximo moves to XY9, whose deletion goes through despite its rows in the other two tables.
    lista.DBNavigator1->Proximo->click();
    lista.BtnExcluir->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Operação realizada com sucesso"));
    EXPECT_EQ(dialogs.events.last().kind, DialogKind::Information);
    EXPECT_TRUE(produto(QStringLiteral("XY9")).isEmpty());
    // The list is reloaded after the deletion and now holds only AB123.
    EXPECT_EQ(lista.Lista().count(), 1);
}

TEST_F(ProdutosTest, LocalizarFindsAPrefixInAnyCase) {
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBPR (PRODUTO, DESCRICAO) VALUES ('AA1', 'A')")), QString());
    TFormManuProd lista;
    ShowActive(lista);
    lista.DBNavigator1->Ultimo->click();
    // Starting from the last row, the answer " ab " is trimmed and uppercased, and then matched as
    // a code prefix, which leads to AB123.
    dialogs.inputAnswers << QStringLiteral(" ab ");
    lista.BtnLocalizar->click();
    EXPECT_EQ(lista.Lista().text(lista.LinhaAtual(), QStringLiteral("PRODUTO")), QStringLiteral("AB123"));
    ASSERT_EQ(dialogs.events.size(), 1);
    EXPECT_EQ(dialogs.events[0].kind, DialogKind::InputBox);
    EXPECT_EQ(dialogs.events[0].title, QStringLiteral("Localizar"));
    EXPECT_EQ(dialogs.events[0].text, QStringLiteral("Código do Produto?"));

    dialogs.clear();
    dialogs.inputAnswers << QStringLiteral("zz");
    lista.BtnLocalizar->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("zz\rCódigo Inexistente!"));
    EXPECT_EQ(dialogs.events.last().kind, DialogKind::Warning);
    // An unknown code warns and leaves the current row where it was.
    EXPECT_EQ(lista.Lista().text(lista.LinhaAtual(), QStringLiteral("PRODUTO")), QStringLiteral("AB123"));

    // Cancel does nothing.
    dialogs.clear();
    // No input answer is queued here. The test expects only the input box itself to be recorded.
    lista.BtnLocalizar->click();
    EXPECT_EQ(dialogs.events.size(), 1);
    EXPECT_EQ(dialogs.events[0].kind, DialogKind::InputBox);
}

TEST_F(ProdutosTest, PickingHandsTheCodeBackAndTheMainWindowListHasNoOk) {
    // An item editor asks for a pick.
    {
        // In Selecao mode the list shows OK, and Escolhe returns the code of the row picked, here
        // XY9 from the last row.
        TFormManuProd lista(nullptr, TFormManuProd::Modo::Selecao);
        ModalRunnerGuard runner([](QDialog& d) {
            auto& l = dynamic_cast<TFormManuProd&>(d);
            ShowActive(l);
            EXPECT_TRUE(l.BtnOk->isVisible());
            l.DBNavigator1->Ultimo->click();
            l.BtnOk->click();
            return l.result();
        });
        EXPECT_EQ(lista.Escolhe(), std::optional<QString>(QStringLiteral("XY9")));
        // Closed without a pick, the list hands nothing back.
        ModalRunnerGuard fecha([](QDialog&) { return int(QDialog::Rejected); });
        EXPECT_EQ(lista.Escolhe(), std::nullopt);
    }
    // The item editor proposes a new code to the editor and reads the saved one back.
    {
        QStringList vistos;
        // The proposed code "np-1" is uppercased to NP-1 and kept. Escolhe returns it once the
        // editor has saved the product under that code.
        TFormCadNewPro editor(nullptr, TFormCadNewPro::Modo::Proposto, QStringLiteral("np-1"));
        ModalRunnerGuard runner(
            preencheEditor(QString(), QStringLiteral("NOVO"), QStringLiteral("UN"), QString(), &vistos));
        // The proposed code stays; only the other boxes are typed.
        EXPECT_EQ(editor.Escolhe(), std::optional<QString>(QStringLiteral("NP-1")));
        EXPECT_EQ(vistos.value(0), QStringLiteral("NP-1"));
        EXPECT_EQ(produto(QStringLiteral("NP-1")).size(), 1);
    }

    // Then the list from the main window: maintenance mode.
    QTemporaryDir tmp;
    TFormMain main(tmp.path() + QStringLiteral("/ZEP/Bin"));
    main.HabilitaItensMenu();
    bool okVisivel = true;
    int linhas = -1;
    ModalRunnerGuard runner([&](QDialog& d) {
        auto& lista = dynamic_cast<TFormManuProd&>(d);
        ShowActive(lista);
        okVisivel = lista.BtnOk->isVisible();
        linhas = lista.Lista().count();
        return int(QDialog::Rejected);
    });
    main.findChild<QAction*>(QStringLiteral("MenuProdutos"))->trigger();
    EXPECT_FALSE(okVisivel);
    // Three products are listed because NP-1 was saved earlier in this test.
    EXPECT_EQ(linhas, 3);
}
