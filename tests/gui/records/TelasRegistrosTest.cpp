// The transport-document, GNRE and inventory screens driven as a user would, against a real
// taxpayer database.
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "TestSupport.h"
#include "app/gui/TFormMain.h"
#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "db/TClaMemTable.h"
#include "documents/gui/TFormSelParticipante.h"
#include "records/gui/TFormCTRC.h"
#include "records/gui/TFormCadNewGNRE.h"
#include "records/gui/TFormManuGnre.h"
#include "records/gui/TFormSelCTRC.h"
#include "records/gui/TFormZepInventario.h"
#include "records/gui/TFormZepNewInventario.h"
#include "records/gui/TFormZepProdInvVisualiza.h"
#include "records/gui/TFormZepProdInventario.h"
#include "sintegra/TClaGeraArquivo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Linhas = QList<QVariantList>;

// Every row as its values joined by '|'.
QStringList texto(const Linhas& linhas) {
    // Each value goes through QVariant::toString, so numbers lose their type and a null column
    // becomes an empty field. That is why the first inventory line expected below ends in two
    // empty fields, for its unset IE and UF.
    QStringList l;
    for (const QVariantList& linha : linhas) {
        QStringList campos;
        for (const QVariant& v : linha)
            campos << v.toString();
        l << campos.join(QLatin1Char('|'));
    }
    return l;
}

// kCnpjInformante is put in GlobalState as the informant and comes back as the CNPJ of the saved
// GNRE. kParte is the counterparty typed on the screens and expected in TBPART.
const QString kCnpjInformante = QStringLiteral("11222333000181");
const QString kParte = QStringLiteral("99888777000100");

// Each test gets a fresh temporary folder, a TClaPath registered as the instance, a TempDatabase,
// and ScriptedDialogs whose recorded events and answer queues the tests read and fill.
class TelasRegistros : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing first keeps values left in the process-wide state by an earlier test from
        // leaking in. The UF set here is what the saved GNRE stores as UFSUBS.
        GlobalState().Clear();
        GlobalState().CNPJ = kCnpjInformante;
        GlobalState().IE = QStringLiteral("110042490114");
        GlobalState().UF = QStringLiteral("SP");
        // TabPath points at the source tree's tables rather than the temporary folder, which holds
        // everything else.
        path_ = std::make_unique<TClaPath>(pasta_.path());
        path_->TabPath = SourceTabelasPath();
        TClaPath::SetInstance(path_.get());
        // Asserting in SetUp stops the test before its body runs if the database could not be
        // prepared.
        ASSERT_TRUE(banco.ok());
    }
    void TearDown() override {
        // The instance is unregistered before path_ is destroyed with the fixture, so TClaPath is
        // not left pointing at a destroyed object.
        TClaPath::SetInstance(nullptr);
        GlobalState().Clear();
    }

    // Types a whole transport document, leaving each field as the user would.
    static void digitaDocumento(TFormCTRC& f) {
        // The fields are typed in screen order, because leaving each one is what triggers its
        // handling.
        TypeText(f.MaskEditMesAno, QStringLiteral("022024"));
        TypeText(f.EditModelo, QStringLiteral("08"));
        TypeText(f.EditSerie, QStringLiteral("u"));
        TypeText(f.EditNumNF, QStringLiteral("123"));
        // Leaving the number with no counterparty is what opens the participant list (see the
        // first test's runner). processEvents lets whatever that focus change queued run before
        // the CNPJ is typed.
        MoveFocus(f.EditCGC);
        QApplication::processEvents();
        TypeText(f.EditCGC, kParte);
        TypeText(f.EditUF, QStringLiteral("SP"));
        TypeText(f.EditIE, QStringLiteral("isento"));
        TypeText(f.DateEditEmissao, QStringLiteral("05022024"));
        TypeText(f.EditCFOP, QStringLiteral("1353"));
        // Focus moves to the radio button before the click, so the CFOP field is left as it would
        // be by a user.
        MoveFocus(f.rtipo->button(2));
        f.rtipo->button(2)->click();
        f.rSituacao->button(0)->click();
        // The amounts are typed in Brazilian format: "1.000,00" and "1.000,50" are saved as 1000.0
        // and 1000.5.
        TypeText(f.CEBCIcms, QStringLiteral("1.000,00"));
        TypeText(f.edTotal, QStringLiteral("1.000,50"));
        // Ending on ButtonOK only leaves the last field; nothing is saved until a caller clicks
        // it.
        MoveFocus(f.ButtonOK);
    }

    // An inventory made through its screens: the header (31/01/2024, period 02/2024) and a line of
    // 3 "P1" worth 30,00. Its id.
    static int inventarioComP1() {
        int inventario = 0;
        {
            // The header dialog lives only in this block, so it is destroyed once its id has been
            // read. Callers expect a nonzero id, and 1 in a fresh database.
            TFormZepNewInventario cabecalho;
            ShowActive(cabecalho);
            TypeText(cabecalho.edData, QStringLiteral("31012024"));
            TypeText(cabecalho.MaskEditMesAno, QStringLiteral("022024"));
            cabecalho.ButtonOK->click();
            inventario = cabecalho.IdInventario();
        }
        // The line screen is shown directly rather than through a modal runner. Leaving the
        // product code looks "P1" up, so callers must insert it into TBPR first.
        TFormZepProdInventario f(nullptr, inventario);
        ShowActive(f);
        TypeText(f.EditProduto, QStringLiteral("P1"));
        MoveFocus(f.edQtd);
        TypeText(f.edQtd, QStringLiteral("3"));
        TypeText(f.edVrProduto, QStringLiteral("30,00"));
        f.BtnIncluir->click();
        return inventario;
    }

    // Members are built in declaration order and destroyed in reverse, so pasta_ exists before
    // path_ is made from its path and outlives it.
    QTemporaryDir pasta_;
    std::unique_ptr<TClaPath> path_;
    TempDatabase banco;
    // dialogs stands in for the message boxes, confirmations and input boxes the screens raise:
    // texts() and events hold what was shown, and confirmAnswers and inputAnswers hold the
    // replies.
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(TelasRegistros, DocumentoDeTransporteDigitadoGravadoAlteradoEExcluido) {
    TFormCTRC form;
    ShowActive(form);
    int buscas = 0;
    // This runner answers every modal dialog until the search script below is installed. buscas
    // counts its calls, so the test can assert that the participant list opened exactly once.
    ModalRunnerGuard runner([&](QDialog& d) {
        // Leaving the number with no counterparty offers the participant list; the user closes it.
        EXPECT_NE(dynamic_cast<TFormSelParticipante*>(&d), nullptr);
        ++buscas;
        return int(QDialog::Rejected);
    });
    digitaDocumento(form);
    EXPECT_EQ(buscas, 1);
    // The number typed as "123" comes back padded to six digits.
    EXPECT_EQ(form.EditNumNF->text(), QStringLiteral("000123"));
    EXPECT_TRUE(form.LabelDescCFOP->text().endsWith(QStringLiteral("...")));
    // The participant is registered when the IE is left.
    EXPECT_EQ(banco.rows("select CNPJ, IE, UF from TBPART"), (Linhas{{kParte, "ISENTO", "SP"}}));
    // No message box appeared while typing; if one did, its joined texts are printed.
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join('|'));

    // Without a situation the save is refused and everything typed stays.
    form.rSituacao->setExclusive(false);
    form.rSituacao->button(0)->setChecked(false);
    form.rSituacao->setExclusive(true);
    form.ButtonOK->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Escolha o tipo de situação!"});
    EXPECT_EQ(form.EditNumNF->text(), QStringLiteral("000123"));
    EXPECT_EQ(form.edTotal->text(), QStringLiteral("1.000,50"));
    EXPECT_EQ(banco.scalar("select count(*) from TBCTRC").toInt(), 0);

    dialogs.clear();
    form.rSituacao->button(0)->click();
    form.ButtonOK->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Operação realizada com sucesso!"});
    // Traced from digitaDocumento: serie "u" and IE "isento" are stored upper-case, rtipo button 2
    // is stored as TIPOFRETE "3" and rSituacao button 0 as SITUACAO "1" (the id plus one), and
    // both amounts are parsed from Brazilian format.
    EXPECT_EQ(banco.rows("select MESANO, MODELO, SERIE, NUMCTRC, CNPJ, IE, CFOP, TIPOFRETE, SITUACAO, VLRBC, "
                         "VLRTOTAL from TBCTRC"),
              (Linhas{{"022024", "08", "U", "000123", kParte, "ISENTO", "1353", "3", "1", 1000.0, 1000.5}}));
    // After a successful save the form is emptied for the next document.
    EXPECT_TRUE(form.EditNumNF->text().isEmpty());
    // The next document starts on the usual choices again.
    EXPECT_EQ(form.rtipo->checkedId(), 0);
    EXPECT_EQ(form.rSituacao->checkedId(), 0);

    // Localizar by number, change the situation, save as an update.
    ModalRunnerGuard busca([&](QDialog& d) {
        auto& sel = dynamic_cast<TFormSelCTRC&>(d);
        ShowActive(sel);
        TypeText(sel.EditNumero, QStringLiteral("999"));
        sel.ButtonBusca->click();
        TypeText(sel.EditNumero, QStringLiteral("123"));
        sel.ButtonBusca->click();
        sel.ButtonOk->click();
        return sel.result();
    });
    dialogs.clear();
    form.ButtonLocalizar->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"N° de Conhecimento não encontrado"});
    // Editando() is true once a stored document has been loaded, and the next OK then updates
    // instead of inserting.
    EXPECT_TRUE(form.Editando());
    EXPECT_EQ(form.EditNumNF->text(), QStringLiteral("000123"));
    EXPECT_EQ(form.edTotal->text(), QStringLiteral("1.000,50"));
    EXPECT_EQ(form.rtipo->checkedId(), 2);
    // Button 1 is stored as SITUACAO "2".
    form.rSituacao->button(1)->click();
    dialogs.clear();
    form.ButtonOK->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Atualização realizada com sucesso!"});
    EXPECT_EQ(banco.rows("select SITUACAO from TBCTRC"), (Linhas{{"2"}}));

    // Deletion asks with No preselected.
    form.ButtonLocalizar->click();
    dialogs.clear();
    // Yes is queued for the confirmation, which is the first of the two events expected.
    dialogs.confirmAnswers << true;
    form.ButtonExcluir->click();
    ASSERT_EQ(dialogs.events.size(), 2);
    EXPECT_EQ(dialogs.events[0].kind, DialogKind::ConfirmNo);
    EXPECT_EQ(dialogs.events[0].text, QStringLiteral("Tem certeza da exclusão do registro selecionado?"));
    EXPECT_EQ(banco.scalar("select count(*) from TBCTRC").toInt(), 0);
}

TEST_F(TelasRegistros, GnreIncluidaLocalizadaEExcluida) {
    TFormManuGnre lista;
    ShowActive(lista);
    // Column 8 of the grid is the value, checked again after the inclusion.
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("GNRE"));
    EXPECT_EQ(lista.DBGrid1->model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Valor"));
    {
        // BtnIncluir opens the include dialog modally and this runner fills it; BtnIncluir
        // receives the result() of the second OK.
        ModalRunnerGuard runner([&](QDialog& d) {
            auto& f = dynamic_cast<TFormCadNewGNRE&>(d);
            ShowActive(f);
            TypeText(f.EditIE, QStringLiteral("isento"));
            f.cbUFFavo->setCurrentText(QStringLiteral("MG"));
            TypeText(f.DataGnre, QStringLiteral("10022024"));
            TypeText(f.editBancoGnre, QStringLiteral("001"));
            TypeText(f.editAgencia, QStringLiteral("1234"));
            TypeText(f.editNumeroGnre, QStringLiteral("AB12"));
            TypeText(f.MaskEditMesAno, QStringLiteral("022024"));
            TypeText(f.editNumeroConvenio, QStringLiteral("PROT 41/08"));
            TypeText(f.DataVencimento, QStringLiteral("09022024"));
            // A payment of nothing is refused, with what was typed kept.
            f.ButtonOK->click();
            EXPECT_EQ(f.editNumeroGnre->text(), QStringLiteral("AB12"));
            TypeText(f.ceValorGNRE, QStringLiteral("1.234,56"));
            f.ButtonOK->click();
            return f.result();
        });
        lista.BtnIncluir->click();
    }
    // The zero-value refusal is the only message of the whole inclusion; the accepted save shows
    // none.
    EXPECT_EQ(dialogs.texts(), QStringList{"Valor da GNRE não pode ser igual a zero!"});
    // Neither CNPJ nor UFSUBS is typed on the dialog: they come from the informant set in SetUp.
    // DTGNRE comes from "10022024".
    EXPECT_EQ(banco.rows("select CNPJ, IE, UFSUBS, UFFAVO, VALOR, MESANO, DTGNRE from TBGNRE"),
              (Linhas{{kCnpjInformante, "ISENTO", "SP", "MG", 1234.56, "022024", QDate(2024, 2, 10)}}));
    ASSERT_EQ(lista.Lista().count(), 1);
    // The grid shows the stored 1234.56 in Brazilian format.
    EXPECT_EQ(lista.DBGrid1->model()->index(0, 8).data().toString(), QStringLiteral("1.234,56"));

    dialogs.clear();
    // Localizar asks for a GNRE number in an input box. "zz" matches nothing, and the not-found
    // message repeats it before a '\r'.
    dialogs.inputAnswers.enqueue(QStringLiteral("zz"));
    lista.BtnLocalizar->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("zz\rGNRE Inexistente!"));

    dialogs.clear();
    lista.BtnExcluir->click(); // No is preselected
    // With no queued answer the confirmation takes its preselected No, so the list keeps its row.
    EXPECT_EQ(dialogs.events.size(), 1);
    EXPECT_EQ(dialogs.events[0].kind, DialogKind::ConfirmNo);
    EXPECT_EQ(lista.Lista().count(), 1);
    dialogs.confirmAnswers.enqueue(true);
    lista.BtnExcluir->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Operação realizada com sucesso"));
    EXPECT_EQ(lista.Lista().count(), 0);
}

TEST_F(TelasRegistros, InventarioNovoComLinhasEExcluidoComElas) {
    // exec returns an empty QString on success, as these asserts expect. Both products must exist
    // for the line screen to find them.
    ASSERT_EQ(banco.exec("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE) VALUES ('P1', 'CADERNO', 'UN')"), QString());
    ASSERT_EQ(banco.exec("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE) VALUES ('P2', 'LAPIS', 'UN')"), QString());
    TFormZepInventario lista;
    ShowActive(lista);
    EXPECT_EQ(lista.Lista().count(), 0);
    QStringList telas;
    // One runner handles both dialogs that BtnIncluir opens, telling them apart by type. telas
    // records their object names to prove the order: header first, then lines.
    ModalRunnerGuard runner([&](QDialog& d) -> int {
        telas << d.objectName();
        if (auto* cab = dynamic_cast<TFormZepNewInventario*>(&d)) {
            ShowActive(*cab);
            TypeText(cab->edData, QStringLiteral("31012024"));
            cab->ButtonOK->click(); // period still empty
            TypeText(cab->MaskEditMesAno, QStringLiteral("022024"));
            cab->ButtonOK->click();
            return cab->result();
        }
        auto& f = dynamic_cast<TFormZepProdInventario&>(d);
        ShowActive(f);
        // The line screen shows the date typed on the header dialog.
        EXPECT_EQ(f.LabelData->text(), QStringLiteral("31/01/2024"));
        TypeText(f.EditProduto, QStringLiteral("P1"));
        // Leaving the product code looks it up in TBPR and fills the description.
        MoveFocus(f.edQtd);
        EXPECT_EQ(f.EditDescricaoProduto->text(), QStringLiteral("CADERNO"));
        EXPECT_EQ(f.edCNPJ->text(), QStringLiteral("00000000000000"));
        // "2,50" and "19,99" are stored as 2.5 and 19.99. After the inclusion the product field
        // empties for the next line.
        TypeText(f.edQtd, QStringLiteral("2,50"));
        TypeText(f.edVrProduto, QStringLiteral("19,99"));
        f.BtnIncluir->click();
        EXPECT_TRUE(f.EditProduto->text().isEmpty());

        // Goods held by a third party need its UF, document and IE.
        TypeText(f.EditProduto, QStringLiteral("P2"));
        MoveFocus(f.cbPosse);
        // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the
        // signal is raised by hand for the screen's handler to run.
        f.cbPosse->setCurrentIndex(1);
        emit f.cbPosse->activated(1);
        // With a third party chosen and its data missing, the inclusion is refused and the product
        // stays for correction. The messages expected below for it come in the order UF, CNPJ, IE.
        f.BtnIncluir->click();
        QApplication::processEvents();
        EXPECT_EQ(f.EditProduto->text(), QStringLiteral("P2"));
        TypeText(f.edCNPJ, kParte);
        TypeText(f.edIE, QStringLiteral("ISENTO"));
        f.cbUfs->setCurrentText(QStringLiteral("SP"));
        // Focus goes through cbUfs and on to edQtd, so each holder field is left as a user would
        // leave it. No quantity or value is typed, so P2 is saved as 0 and 0.00.
        MoveFocus(f.cbUfs);
        MoveFocus(f.edQtd);
        f.BtnIncluir->click();
        // Rejected closes the line screen; the lines already included stay in the database.
        return int(QDialog::Rejected);
    });
    // BtnIncluir first asks whether to start a new inventory, and this Yes answers it.
    dialogs.confirmAnswers.enqueue(true); // a new inventory
    lista.BtnIncluir->click();
    EXPECT_EQ(telas, (QStringList{"FormZepNewInventario", "FormZepProdInventario"}));
    EXPECT_EQ(dialogs.texts(), (QStringList{"Deseja realizar a inclusão de um novo inventário?",
                                            "Periodo de apuração não pode ficar vazio", "UF do possuidor requerido",
                                            "CNPJ do possuidor requerido", "IE do possuidor requerido"}));
    // The header's DESCRICAO is the period written as "02/2024", and it is the database's first
    // inventory, so its ID is 1.
    EXPECT_EQ(banco.rows("select ID, DESCRICAO, DTINVENT from TBPRINV"), (Linhas{{1, "02/2024", QDate(2024, 1, 31)}}));
    // P2, chosen at cbPosse index 1, is stored as CODPOSSE 2 with the holder's CNPJ, IE and UF as
    // typed.
    EXPECT_EQ(texto(banco.rows(
                  "select IDITEM, PRODUTO, QTD, CAST(VRPRODUTO AS VARCHAR(20)), CODPOSSE, CNPJPOSSE, IEPOSSE, UFPOSSE "
                  "from TBPRINVITEM order by IDITEM")),
              (QStringList{"1|P1|2.5|19.99|1|00000000000000||", "2|P2|0|0.00|2|99888777000100|ISENTO|SP"}));
    // The third-party holder is also registered as a participant.
    EXPECT_EQ(texto(banco.rows("select CNPJ, IE, UF from TBPART")), QStringList{"99888777000100|ISENTO|SP"});
    ASSERT_EQ(lista.Lista().count(), 1);

    dialogs.clear();
    dialogs.confirmAnswers.enqueue(true);
    // Deleting the header after Yes removes its lines too.
    lista.BtnExcluir->click();
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"Tem certeza da exclusão deste inventário", "Operação realizada com sucesso"}));
    EXPECT_EQ(lista.Lista().count(), 0);
    EXPECT_EQ(banco.scalar("select count(*) from TBPRINVITEM").toInt(), 0);
}

TEST_F(TelasRegistros, LinhaDoInventarioEscolhidaNaListaECarregadaParaExcluir) {
    ASSERT_EQ(banco.exec("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE) VALUES ('P1', 'CADERNO', 'UN')"), QString());
    // inventarioComP1 needs P1 in TBPR, inserted just above.
    const int inventario = inventarioComP1();
    ASSERT_NE(inventario, 0);
    TFormZepProdInventario f(nullptr, inventario);
    ShowActive(f);

    // Opened only to look, the line list's "&Ok" closes it with nothing picked.
    {
        TFormZepProdInvVisualiza linhas(nullptr, inventario);
        ModalRunnerGuard runner([](QDialog& d) {
            auto& l = dynamic_cast<TFormZepProdInvVisualiza&>(d);
            ShowActive(l);
            l.BtnOk->click();
            return l.result();
        });
        EXPECT_EQ(linhas.Escolhe(), std::nullopt);
    }
    // "&Localizar" opens it to pick: the line picked is loaded and can be deleted.
    QStringList produtos;
    {
        ModalRunnerGuard runner([&](QDialog& d) {
            auto& l = dynamic_cast<TFormZepProdInvVisualiza&>(d);
            ShowActive(l);
            // Each row's product is read by column name through Lista().text before Ok closes the
            // list.
            for (int r = 0; r < l.Lista().count(); ++r)
                produtos << l.Lista().text(r, QStringLiteral("PRODUTO"));
            l.BtnOk->click();
            return l.result();
        });
        // Button1 is the line screen's Localizar, which opens the list to pick from.
        f.Button1->click();
    }
    EXPECT_EQ(produtos, QStringList{"P1"});
    // The picked line is loaded into the screen, its description included.
    EXPECT_TRUE(f.HaProdSelecionado());
    EXPECT_EQ(f.EditProduto->text(), QStringLiteral("P1"));
    EXPECT_EQ(f.EditDescricaoProduto->text(), QStringLiteral("CADERNO"));
    dialogs.clear();
    dialogs.confirmAnswers.enqueue(true);
    // Button3 deletes the loaded line once the queued Yes confirms it.
    f.Button3->click();
    EXPECT_EQ(dialogs.texts(), (QStringList{"Tem certeza da exclusão deste item do inventário selecionado?",
                                            "Operação realizada com sucesso!"}));
    EXPECT_EQ(banco.scalar("select count(*) from TBPRINVITEM").toInt(), 0);
}

TEST_F(TelasRegistros, MenusDoContribuinteAbremAsTelas) {
    QTemporaryDir tmp;
    // The main window is given a Bin path under a temporary folder of its own.
    TFormMain main(tmp.path() + QStringLiteral("/ZEP/Bin"));
    main.HabilitaItensMenu();
    QStringList abertas;
    // Each screen these menus open runs modally; its objectName is recorded and it is closed with
    // Rejected.
    ModalRunnerGuard runner([&](QDialog& d) {
        abertas << d.objectName();
        return int(QDialog::Rejected);
    });
    for (const char* menu :
         {"MenuInventario", "MenuGNRE", "MenuDocumentoTransporteManutencao", "MenuDocumentoTransporteConsulta"}) {
        auto* acao = main.findChild<QAction*>(QString::fromLatin1(menu));
        // ASSERT stops at the first missing action, so trigger is never called on null.
        ASSERT_NE(acao, nullptr) << menu;
        EXPECT_TRUE(acao->isEnabled()) << menu;
        acao->trigger();
    }
    // Manutencao opens the document screen and Consulta opens the selection dialog.
    EXPECT_EQ(abertas, (QStringList{"FormZepInventario", "FormManuGnre", "FormCTRC", "FormSelCTRC"}));
}

TEST_F(TelasRegistros, OsTresDocumentosDasTelasChegamAoArquivo) {
    // The informant's identification row, with the same CNPJ and IE as SetUp.
    ASSERT_EQ(banco.exec(QStringLiteral(
                  "INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, LOGRADOURO, NUMERO, COMPLETO, BAIRRO, MUNICIPIO, UF, FAX, "
                  "CEP, CONTATO, FONE, CONTIPI) VALUES ('11222333000181', '110042490114', 'PAPELARIA LTDA', 'RUA "
                  "DAS FLORES', '123', '', 'CENTRO', 'SAO PAULO', 'SP', '', '01001000', 'MARIA', '1133335555', 'N')")),
              QString());
    ASSERT_EQ(banco.exec("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE) VALUES ('P1', 'CADERNO', 'UN')"), QString());
    // This one runner rejects every modal dialog, so the participant list opened while typing the
    // document closes without a pick.
    ModalRunnerGuard runner([](QDialog&) { return int(QDialog::Rejected); }); // no participant picked
    {
        TFormCTRC f;
        ShowActive(f);
        digitaDocumento(f);
        // digitaDocumento does not save, so OK is clicked here.
        f.ButtonOK->click();
    }
    {
        // The GNRE dialog is shown directly rather than modally, so its result is read from the
        // dialog after OK.
        TFormCadNewGNRE f;
        ShowActive(f);
        TypeText(f.EditIE, QStringLiteral("ISENTO"));
        f.cbUFFavo->setCurrentText(QStringLiteral("MG"));
        TypeText(f.DataGnre, QStringLiteral("10022024"));
        TypeText(f.editBancoGnre, QStringLiteral("001"));
        TypeText(f.editAgencia, QStringLiteral("1234"));
        TypeText(f.editNumeroGnre, QStringLiteral("AB12"));
        TypeText(f.ceValorGNRE, QStringLiteral("1.234,56"));
        TypeText(f.MaskEditMesAno, QStringLiteral("022024"));
        TypeText(f.editNumeroConvenio, QStringLiteral("PROT 41/08"));
        TypeText(f.DataVencimento, QStringLiteral("09022024"));
        f.ButtonOK->click();
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
    }
    // This is the first inventory in a fresh database, so its id is 1.
    EXPECT_EQ(inventarioComP1(), 1);
    // Of the three saves, only the transport document's shows a message.
    EXPECT_EQ(dialogs.texts(), QStringList{"Operação realizada com sucesso!"});

    dialogs.clear();
    TClaGeraArquivo g(banco.db());
    // MostraAvisos routes the generator's messages through dialogs, so a failed run prints them
    // with the assertion.
    const bool gerou = g.GeraArquivo({QStringLiteral("02/2024"), 3, 1, pasta_.path()});
    MostraAvisos(g.Mensagens());
    ASSERT_TRUE(gerou) << qPrintable(dialogs.texts().join('|'));
    // The transport document's entry CFOP makes the month one with entries: only 88SMS.
    QStringList tipos;
    for (const QString& r : g.Registros())
        tipos << r.left(r.startsWith(QLatin1String("88")) ? 5 : 2);
    EXPECT_EQ(tipos, (QStringList{"10", "11", "55", "70", "74", "75", "88SMS", "90"}));
    // Record 55 (index 2) holds the GNRE value 1.234,56 as 123456, zero-padded to 13 digits.
    EXPECT_TRUE(g.Registros().value(2).contains(QStringLiteral("0000000123456")));
    // Record 70 carries the transport document: emission 20240205, UF SP, model 08, series U
    // padded to three characters, number 000123, CFOP 1353.
    EXPECT_TRUE(g.Registros().value(3).contains(QStringLiteral("20240205SP08U  0001231353")));
    // Record 74 carries the inventory date 20240131 and P1 padded to 14 characters, then two
    // 13-digit fields that both read 3000, for quantity 3 and value 30,00.
    EXPECT_TRUE(
        g.Registros().value(4).startsWith(QStringLiteral("7420240131P1            00000000030000000000003000")));
}
