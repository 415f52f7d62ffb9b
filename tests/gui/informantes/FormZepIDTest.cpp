/*
 * Exercises the informant identification window as a user would: field lengths, upper case and tab
 * order, warnings on leaving a field, OK's checks, what a mouse click or Alt+O saves, loading an
 * informant in edit mode, and leaving by Escape. The fixture points the shared path instance at a
 * temporary folder, creates the data module only when none exists, and empties CDSINF around each
 * test. abre builds and activates the form, and preenche fills every field with a valid informant
 * so a test can break one field. Saves are judged by the informant database file and the CDSINF
 * row count.
 */
#include "../../unit/informantes/InformantesFixtures.h"
#include "CamposID.h"
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "app/gui/TFormZepID.h"
#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "common/gui/ZepTeclado.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace informantes_teste;

namespace {

class FormZepID : public ::testing::Test {
protected:
    // Holds the ZEP/Bin tree for the path instance; declared first so it outlives path and the
    // form.
    QTemporaryDir tmp;
    // Owns a data module only if none existed; otherwise it stays empty and the existing instance
    // is used.
    std::unique_ptr<TDMZep> dm;
    std::unique_ptr<TClaPath> path;
    ScriptedDialogs dialogs;
    // Built by abre; null until then.
    std::unique_ptr<TFormZepID> form;

    void SetUp() override {
        if (!TDMZep::Instance())
            dm = std::make_unique<TDMZep>();
        path = std::make_unique<TClaPath>(tmp.path() + QStringLiteral("/ZEP/Bin"));
        TClaPath::SetInstance(path.get());
        // Cleared after the path is set, and CDSINF is emptied, so no informant data from a
        // previous test remains.
        GlobalState().Clear();
        DMZep().CDSINF().clear();
    }
    void TearDown() override {
        // The form goes first, while the data module is still connected and the path instance
        // still set.
        form.reset();
        DMZep().Desconecta();
        DMZep().CDSINF().clear();
        TClaPath::SetInstance(nullptr);
    }
    void abre(TFormZepID::Modo modo = TFormZepID::Modo::Novo) {
        // Created without a parent, so the fixture owns the window through the unique_ptr.
        form = std::make_unique<TFormZepID>(nullptr, modo);
        form->show();
        form->activateWindow();
        // The focus checks below need the window active. An ASSERT in this void helper only
        // returns from abre, so the test that called it goes on after a failure.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Looks a box up by object name; null when no child has that name.
    QLineEdit* edit(const char* nome) { return form->findChild<QLineEdit*>(QString::fromLatin1(nome)); }
    // Sets each field with setText, without typing or moving the focus.
    void preenche(const TDadosInformante& d) {
        for (const auto& [campo, valor] : CamposID(*form, d))
            campo->setText(valor);
    }
    QWidget* foco() {
        // Lets pending focus changes and their checks run before reading which widget has the
        // focus.
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
};

// Any state other than HomeUF: MG, or RJ when the installation's state is MG.
QString outraUF() {
    return HomeUF() == QLatin1String("MG") ? QStringLiteral("RJ") : QStringLiteral("MG");
}

} // namespace

TEST_F(FormZepID, TheScreenHasItsFieldsLengthsCaseAndTabOrder) {
    abre();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Identificação do Informante"));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
    // Per field: its maximum length and whether text is turned to upper case. The array order is
    // also the expected tab order.
    const struct {
        const char* nome;
        int tamanho;
        bool maiusculas;
    } campos[] = {{"EditCGC", 14, true},         {"EditUF", 2, true},          {"EditIE", 14, true},
                  {"EditRazSocial", 60, true},   {"EditLogradouro", 34, true}, {"EditNumero", 5, false},
                  {"EditComplemento", 22, true}, {"EditBairro", 15, true},     {"EditMunicipio", 30, true},
                  {"EditCep", 8, false},         {"EditFax", 10, true},        {"EditFone", 10, false},
                  {"EditContato", 28, true}};
    QWidget* anterior = nullptr;
    for (const auto& c : campos) {
        QLineEdit* e = edit(c.nome);
        ASSERT_NE(e, nullptr) << c.nome;
        // Document and number boxes hold their length once the punctuation is dropped.
        EXPECT_EQ(TValidadorDocumento::Tamanho(e), c.tamanho) << c.nome;
        // EditNumero opens with 0; every other field opens empty.
        EXPECT_EQ(e->text(), QString::fromLatin1(c.nome) == QLatin1String("EditNumero") ? "0" : "") << c.nome;
        if (anterior) {
            EXPECT_EQ(anterior->nextInFocusChain(), e) << c.nome;
        }
        anterior = e;
        // setText alone triggers the upper-casing: "ab" reads back as "AB" in the flagged fields.
        e->setText(QStringLiteral("ab"));
        EXPECT_EQ(e->text(), c.maiusculas ? QStringLiteral("AB") : QStringLiteral("ab")) << c.nome;
    }
    // The last field leads to OK, then to Cancelar.
    EXPECT_EQ(anterior->nextInFocusChain(), form->ButtonOK);
    EXPECT_EQ(form->ButtonOK->nextInFocusChain(), form->ButtonCancelar);
    EXPECT_EQ(form->ButtonOK->text(), QStringLiteral("&OK"));
    EXPECT_EQ(form->ButtonCancelar->text(), QStringLiteral("&Cancelar"));
    // In Novo mode the checkbox is hidden and the key field is editable, unlike in the edit-mode
    // test below.
    EXPECT_FALSE(form->CheckBox1->isVisible());
    EXPECT_TRUE(form->EditCGC->isEnabled());

    // Typing goes to upper case too, and Enter moves on like Tab.
    preenche(DadosValidos());
    TypeText(form->EditRazSocial, QStringLiteral("mercado sao joao"));
    EXPECT_EQ(form->EditRazSocial->text(), QStringLiteral("MERCADO SAO JOAO"));
    QTest::keyClick(form->EditRazSocial, Qt::Key_Return);
    EXPECT_EQ(foco(), form->EditLogradouro);
}

TEST_F(FormZepID, LeavingAFieldShowsItsMessagesAndKeepsTheFocusThere) {
    abre();
    const QString ie = IEValida(HomeUF());
    const QString outraCasa = QStringLiteral("UF inválida!\rEsta instalação atende informantes de ") + HomeUF() +
                              QStringLiteral(": informe ") + HomeUF() + QStringLiteral(".");
    // Each case gives the field, the text typed, the warnings expected in order on leaving, and
    // whether the field is emptied. An empty CGC, for example, raises both the requirement and the
    // invalid-number warnings.
    const struct {
        const char* campo;
        QString texto;
        QStringList mensagens;
        bool limpa;
    } casos[] = {
        {"EditCGC", QString(), {"CNPJ ou CPF requerido!", "CNPJ ou CPF inválido!"}, false},
        {"EditCGC", "11222333000182", {"CNPJ inválido."}, false},
        {"EditCGC", "12345678900", {"CPF inválido."}, false},
        {"EditCGC", "112223330001", {"CNPJ ou CPF inválido!"}, false},
        {"EditCGC", kCPF, {}, false},
        {"EditUF", QString(), {"UF Requerida", "UF inválida!", outraCasa}, false},
        {"EditUF", outraUF(), {outraCasa}, false},
        {"EditUF", HomeUF(), {}, false},
        {"EditIE", "123", {"Inscrição Estadual inválida."}, true},
        {"EditIE", QString(), {"Inscrição Estadual requerida!", "Inscrição Estadual inválida."}, true},
        {"EditIE", ie, {}, false},
        {"EditRazSocial", QString(), {"Razão Social requerida!"}, false},
        {"EditLogradouro", QString(), {"Endereço requerido!"}, false},
        {"EditNumero", "1a", {"Este campo só pode conter números."}, false},
        {"EditNumero", QString(), {"Número requerido!"}, false},
        {"EditMunicipio", QString(), {"Município requerido!"}, false},
        {"EditCep", "130100", {"CEP deve ter 8 posições numéricas."}, false},
        {"EditCep", "1301000X", {"CEP deve ser numérico!"}, false},
        {"EditCep", QString(), {"CEP requerido!", "CEP deve ter 8 posições numéricas."}, false},
        {"EditContato", QString(), {"Nome para contato requerido!"}, false},
        {"EditFax", "19X", {"FAX deve ser numérico!"}, false},
        {"EditFax", "193333444", {}, false},
        {"EditFone", "(19)3X33", {"Telefone deve ser numérico!"}, false},
        {"EditFone", "193333555", {}, false},
        {"EditComplemento", QString(), {}, false},
        {"EditBairro", QString(), {}, false},
    };
    const TDadosInformante validos = DadosValidos();
    preenche(validos);
    QLineEdit* anterior = nullptr;
    for (const auto& c : casos) {
        QLineEdit* campo = edit(c.campo);
        // The field of the previous case gets a valid value back, so leaving it shows nothing.
        if (anterior != campo)
            preenche(validos);
        anterior = campo;
        TypeText(campo, c.texto);
        // Cleared after typing, so only the messages from leaving are counted.
        dialogs.clear();
        // Away to a field other than the cancel button.
        MoveFocus(campo == form->EditContato ? static_cast<QWidget*>(form->EditCGC) : form->ButtonOK);
        EXPECT_EQ(dialogs.texts(), c.mensagens) << c.campo << " [" << qPrintable(c.texto) << "]";
        for (const auto& e : dialogs.events)
            EXPECT_EQ(e.kind, DialogKind::Warning);
        // On any warning, the focus returns to the field.
        if (!c.mensagens.isEmpty()) {
            EXPECT_EQ(foco(), campo) << c.campo;
        }
        // Worked example: "123" in EditIE gives one warning and empties the box (limpa true),
        // while "1a" in EditNumero warns but keeps its text.
        EXPECT_EQ(campo->text().isEmpty(), c.limpa || c.texto.isEmpty()) << c.campo;
    }

    // Towards Cancelar nothing is checked.
    TypeText(form->EditCGC, QString());
    dialogs.clear();
    // Even the empty CGC, which warns when leaving toward OK, passes silently here.
    MoveFocus(form->ButtonCancelar);
    EXPECT_TRUE(dialogs.events.isEmpty());
}

TEST_F(FormZepID, OKChecksInOrderAndPutsTheFocusOnTheFailingField) {
    abre();
    const TDadosInformante ok = DadosValidos();
    // OK's messages differ from the leave ones: here an empty CGC gives "CNPJ requerido!". Each
    // case breaks one field of a valid set.
    const struct {
        const char* campo;
        QString texto;
        QString mensagem;
    } casos[] = {
        {"EditIE", QString(), "Inscrição Estadual requerida!"},
        {"EditCGC", QString(), "CNPJ requerido!"},
        {"EditRazSocial", QString(), "Razão Social requerida!"},
        {"EditUF", outraUF(), "UF do contribuinte tem que ser " + HomeUF() + "!"},
        {"EditLogradouro", QString(), "Endereço requerido!"},
        {"EditBairro", QString(), "Bairro requerido!"},
        {"EditMunicipio", QString(), "Municipio requerido!"},
        {"EditCep", QString(), "Cep requerido!"},
        {"EditFax", QString(), "Fax requerido!"},
        {"EditFone", QString(), "Fone requerido!"},
        {"EditFax", "19333A4444", "Fax deve ser numérico!"},
        {"EditFax", "193333444", "Fax deve ter 10 posições numéricas."},
        {"EditFone", "1933X35555", "Fone deve ser numérico!"},
        {"EditFone", "193333555", "Fone deve ter 10 posições numéricas."},
    };
    for (const auto& c : casos) {
        preenche(ok);
        // click() does not move the focus, so only OK's own checks run. The focus is parked on
        // EditContato, a field no case changes.
        form->EditContato->setFocus();
        QApplication::processEvents();
        edit(c.campo)->setText(c.texto);
        dialogs.clear();
        form->ButtonOK->click();
        // Exactly one message per case. A nine-digit fax such as 193333444 gets the ten-position
        // message.
        EXPECT_EQ(dialogs.texts(), QStringList{c.mensagem}) << c.campo;
        // OK moves the focus to the field that failed.
        EXPECT_EQ(foco(), edit(c.campo)) << c.campo;
        EXPECT_TRUE(form->isVisible());
    }
    // No case saved anything: there is no informant database file and no CDSINF row.
    EXPECT_FALSE(QFileInfo::exists(path->NomeBancoInformante(ok.UF, ok.CNPJ, ok.IE)));
    EXPECT_EQ(DMZep().CDSINF().count(), 0);
}

TEST_F(FormZepID, OKByMouseOrMnemonicSavesNothingThatAFieldRefuses) {
    abre();
    const TDadosInformante ok = DadosValidos();
    // A mouse click moves the focus to OK first, so leaving the field speaks; the mnemonic does
    // not move the focus, so OK's own checks must. Either way one message and nothing saved.
    const struct {
        const char* campo;
        QString texto;
        QString mensagem;
        bool limpaSaindo;      // leaving the field discards the text
        const char* fica = {}; // what the box keeps of what was typed, when not all of it
    } casos[] = {
        {"EditCGC", "11222333000182", "CNPJ inválido.", false},
        {"EditCGC", "12345678900", "CPF inválido.", false},
        {"EditIE", "123", "Inscrição Estadual inválida.", true},
        {"EditCep", "1234567", "CEP deve ter 8 posições numéricas.", false},
        {"EditCep", "13010.00", "CEP deve ter 8 posições numéricas.", false, "1301000"},
        {"EditNumero", "S/N", "Este campo só pode conter números.", false},
        {"EditNumero", "1.5", "Este campo só pode conter números.", false},
        {"EditFone", "19.3333555", "Fone deve ter 10 posições numéricas.", false, "193333555"},
        {"EditContato", QString(), "Nome para contato requerido!", false},
    };
    // Every case runs twice, by mouse and by Alt+O, from a freshly filled form.
    for (const bool mouse : {true, false}) {
        for (const auto& c : casos) {
            const char* via = mouse ? " mouse" : " Alt+O";
            preenche(ok);
            TypeText(edit(c.campo), c.texto);
            dialogs.clear();
            if (mouse) {
                QTest::mouseClick(form->ButtonOK, Qt::LeftButton);
            } else {
                // Sent to the form, where Alt+O reaches the button labelled &OK. Up to 100 waits
                // of 10 ms then let the release and the check happen.
                QTest::keyClick(form.get(), Qt::Key_O, Qt::AltModifier);
                // The mnemonic releases the button a moment later.
                for (int i = 0; i < 100 && (form->ButtonOK->isDown() || dialogs.events.isEmpty()); ++i)
                    QTest::qWait(10);
            }
            EXPECT_EQ(dialogs.texts(), QStringList{c.mensagem}) << c.campo << via;
            EXPECT_EQ(foco(), edit(c.campo)) << c.campo << via;
            const QString digitado = c.fica ? QString::fromLatin1(c.fica) : c.texto;
            // Only a mouse click empties EditIE's bad text, because the leave check clears the
            // box; by Alt+O the text stays. Where fica is set, the box kept less than was typed:
            // "13010.00" leaves "1301000", seven digits, hence the CEP length message.
            EXPECT_EQ(edit(c.campo)->text(), mouse && c.limpaSaindo ? QString() : digitado) << c.campo << via;
            EXPECT_TRUE(form->isVisible()) << c.campo << via;
            // An empty DadosPath means nothing was saved.
            EXPECT_TRUE(QDir(path->DadosPath).entryList(QDir::Files).isEmpty()) << c.campo << via;
            EXPECT_EQ(DMZep().CDSINF().count(), 0) << c.campo << via;
        }
    }

    // Put right after a refused click, the same click saves.
    preenche(ok);
    // A refused click comes first, then the correct CNPJ is typed over the bad one.
    TypeText(form->EditCGC, QStringLiteral("11222333000182"));
    QTest::mouseClick(form->ButtonOK, Qt::LeftButton);
    TypeText(form->EditCGC, ok.CNPJ);
    dialogs.clear();
    QTest::mouseClick(form->ButtonOK, Qt::LeftButton);
    // The saving click shows kMensagemManualID, returns result 1, creates the informant database
    // and adds one CDSINF row.
    EXPECT_EQ(dialogs.texts(), QStringList{kMensagemManualID});
    EXPECT_EQ(form->result(), 1);
    EXPECT_TRUE(QFileInfo::exists(path->NomeBancoInformante(ok.UF, ok.CNPJ, ok.IE)));
    EXPECT_EQ(DMZep().CDSINF().count(), 1);
}

TEST_F(FormZepID, ANineDigitFaxPassesTheFieldButNotTheOK) {
    abre();
    preenche(DadosValidos());
    TypeText(form->EditFax, QStringLiteral("193333444"));
    // Leaving the fax field with nine digits raises nothing, matching the leave table in the
    // earlier test.
    MoveFocus(form->EditFone);
    TypeText(form->EditFone, QStringLiteral("193333555"));
    MoveFocus(form->EditContato);
    EXPECT_TRUE(dialogs.events.isEmpty());
    form->ButtonOK->click();
    // OK demands ten digits and stops at the fax first; once the fax is fixed, the nine-digit
    // phone fails next.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Fax deve ter 10 posições numéricas.")});
    EXPECT_EQ(foco(), form->EditFax);
    form->EditFax->setText(QStringLiteral("1933334444"));
    dialogs.clear();
    form->ButtonOK->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Fone deve ter 10 posições numéricas.")});
    EXPECT_EQ(foco(), form->EditFone);
}

TEST_F(FormZepID, EditionLoadsTheCurrentInformantAndLocksItsKey) {
    const QString ie = IEValida(HomeUF());
    // Creates and connects an informant database for HomeUF under the name the path instance gives
    // it.
    const QString arquivo = path->NomeBancoInformante(HomeUF(), kCNPJ, ie);
    CriaBancoInformante(arquivo, kCNPJ, ie, HomeUF(), "ALFA", "S");
    ASSERT_TRUE(DMZep().ConectaBanco(arquivo));
    auto& g = GlobalState();
    // Sets the global identity to the same CNPJ, IE and UF as the created database before opening
    // in edit mode.
    g.CNPJ = kCNPJ;
    g.IE = ie;
    g.UF = HomeUF();
    abre(TFormZepID::Modo::Alteracao);
    // The fields come from the stored record, including the municipality the created database
    // holds.
    EXPECT_EQ(form->EditCGC->text(), kCNPJ);
    EXPECT_EQ(form->EditIE->text(), ie);
    EXPECT_EQ(form->EditRazSocial->text(), QStringLiteral("ALFA"));
    EXPECT_EQ(form->EditMunicipio->text(), QStringLiteral("CAMPINAS"));
    EXPECT_TRUE(form->CheckBox1->isChecked());
    // CNPJ, IE and UF are locked in edit mode, while the other fields stay editable.
    EXPECT_FALSE(form->EditCGC->isEnabled());
    EXPECT_FALSE(form->EditIE->isEnabled());
    EXPECT_FALSE(form->EditUF->isEnabled());
    EXPECT_TRUE(form->EditRazSocial->isEnabled());
}

TEST_F(FormZepID, LeavingByEscapeIsACancelEvenWithTheFocusOnOK) {
    abre();
    preenche(DadosValidos());
    // The focus is on OK, yet Escape still cancels instead of confirming.
    form->ButtonOK->setFocus();
    QApplication::processEvents();
    // What was typed is dropped only when the user agrees; then the screen closes as a cancel.
    dialogs.confirmAnswers << true;
    // Escape goes to the form; the yes queued above answers TGuardaDigitacao's question.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    // The form closes with a result other than 1, the value a save returns, and nothing is saved.
    EXPECT_NE(form->result(), 1);
    EXPECT_EQ(dialogs.texts(), QStringList{TGuardaDigitacao::Pergunta()});
    EXPECT_TRUE(QDir(path->DadosPath).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(DMZep().CDSINF().count(), 0);
}
