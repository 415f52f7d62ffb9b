/*
 * Drives the main window's informant commands end to end on real database files in a temporary
 * installation: Novo, Abrir, Identificação, Excluir and generating a month's file. The fixture
 * reuses the shared data module or creates one, builds the window only when a test calls inicia(),
 * and tears down in reverse order, so each test starts disconnected with an empty informant list.
 * Modal screens never wait for a person. Each test installs a ModalRunner that fills, confirms or
 * cancels the dialog, while ScriptedDialogs records every message and hands out the queued
 * confirmation answers. Each test then checks the labels, the global session state, the informant
 * list and the files left in the data folder.
 */
#include "../../unit/informantes/InformantesFixtures.h"
#include "CamposID.h"
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "app/gui/TFormMain.h"
#include "app/gui/TFormSelCNPJ.h"
#include "app/gui/TFormZepID.h"
#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "common/gui/OrdenaCampoGrid.h"
#include "common/gui/ZepForms.h"
#include "db/ClaApiFdb.h"
#include "db/ZepSql.h"
#include "sintegra/gui/TFormGerarArquivo.h"
#include "view/gui/TFormViewText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace informantes_teste;

namespace {

// The installation lives in a temporary folder; its databases are made before the window starts,
// so the data module is made first and the window uses it.
class MainInformantes : public ::testing::Test {
protected:
    // Root of the installation: the window is given tmp/ZEP/Bin, and the informant databases live
    // under tmp/ZEP/Dados, as dados() and inicia() build them.
    QTemporaryDir tmp;
    // Set only when this fixture had to create the data module; when one already exists it stays
    // null, and DMZep() refers to the existing instance.
    std::unique_ptr<TDMZep> dm;
    // Records each message box shown during the test in events and supplies the answers queued in
    // confirmAnswers to confirmation questions.
    ScriptedDialogs dialogs;
    std::unique_ptr<TFormMain> w;
    // A valid state registration for the home UF, computed once per test and reused in file names
    // and expected rows.
    QString ie;

    void SetUp() override {
        if (!TDMZep::Instance())
            dm = std::make_unique<TDMZep>();
        ie = IEValida(HomeUF());
    }
    void TearDown() override {
        // The runner is cleared first because its lambda may capture locals of the finished test;
        // a later dialog must not run it.
        SetModalRunner(nullptr);
        w.reset();
        // The window goes before the connection is closed, and the informant list is emptied so
        // the next test's count starts at zero, as the first test asserts.
        DMZep().Desconecta();
        DMZep().CDSINF().clear();
    }
    // dados("") gives the data folder itself with a trailing slash, which the tests use to list
    // the files in it.
    QString dados(const QString& nome) const { return tmp.path() + QStringLiteral("/ZEP/Dados/") + nome; }
    // Tests create their database files before calling this, because the list is already filled
    // right after construction (three entries in the Abrir test).
    void inicia() { w = std::make_unique<TFormMain>(tmp.path() + QStringLiteral("/ZEP/Bin")); }
    QAction* menu(const char* nome) { return w->findChild<QAction*>(QString::fromLatin1(nome)); }
    // Both commands must be enabled; the tests use this as the sign that an informant is open.
    bool comandosLigados() { return menu("MenuExcluir")->isEnabled() && menu("MenuIdentificacao")->isEnabled(); }
    // Builds UF_key_IE_ZEP.FDB; with UF "SP", key "11222333000181" and IE "110042490114" it yields
    // SP_11222333000181_110042490114_ZEP.FDB in the data folder.
    QString arquivoDe(const QString& cnpj) const { return dados(HomeUF() + "_" + cnpj + "_" + ie + "_ZEP.FDB"); }
};

// Drives the identification screen like a user: fills every edit and presses OK.
ModalRunner preencheEConfirma(const TDadosInformante& d, QString* estadoChave = nullptr) {
    // d is captured by value so the runner stays valid after the caller's data goes away;
    // estadoChave, when given, must outlive the dialog run.
    return [d, estadoChave](QDialog& dlg) {
        auto& f = dynamic_cast<TFormZepID&>(dlg);
        dlg.show();
        // Records the enabled state of the CNPJ, IE and UF edits as three digits, where a bool
        // argument prints as 1 or 0; "000" means all three key edits were locked.
        if (estadoChave)
            *estadoChave = QStringLiteral("%1%2%3")
                               .arg(f.EditCGC->isEnabled())
                               .arg(f.EditIE->isEnabled())
                               .arg(f.EditUF->isEnabled());
        // Only enabled edits are written to, so locked key fields keep their stored values; the
        // Identificação test relies on this when it types a different key.
        for (const auto& [edit, valor] : CamposID(f, d))
            if (edit->isEnabled())
                edit->setText(valor);
        f.ButtonOK->click();
        // The result is read after the click, so it reflects whatever OK decided, including
        // staying open after a validation message.
        return dlg.result();
    };
}

// Clicks ButtonCancelar when the dialog has one; otherwise the dialog is left as it is and its
// current result is returned.
ModalRunner cancela() {
    return [](QDialog& dlg) {
        dlg.show();
        if (auto* b = dlg.findChild<QPushButton*>(QStringLiteral("ButtonCancelar")))
            b->click();
        return dlg.result();
    };
}

// Reads rows in the model's order, which follows the grid's current sort and filter, and reads
// columns in visual order through logicalIndex, skipping hidden ones; a row with visible IE, CNPJ,
// UF and name becomes "ie|cnpj|UF|name".
QStringList linhasDaGrade(QTableView* grid) {
    QStringList out;
    const QHeaderView* h = grid->horizontalHeader();
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        QStringList cols;
        for (int v = 0; v < h->count(); ++v) {
            const int logical = h->logicalIndex(v);
            if (!grid->isColumnHidden(logical))
                cols << grid->model()->index(r, logical).data().toString();
        }
        out << cols.join('|');
    }
    return out;
}

} // namespace

TEST_F(MainInformantes, NovoCreatesTheInformantAndOpensIt) {
    inicia();
    EXPECT_EQ(DMZep().CDSINF().count(), 0);
    EXPECT_FALSE(comandosLigados());

    // Cancelling changes nothing.
    SetModalRunner(cancela());
    // The tool button and the menu item below reach the same Novo command; cancelling through the
    // button must leave the commands off, write no file and show no message.
    w->findChild<QToolButton*>(QStringLiteral("SpeedButtonNovo"))->click();
    EXPECT_FALSE(comandosLigados());
    EXPECT_TRUE(QDir(dados("")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(dialogs.events.isEmpty());

    const TDadosInformante d = DadosValidos(kCPF);
    SetModalRunner(preencheEConfirma(d));
    menu("MenuNovo")->trigger();
    EXPECT_TRUE(comandosLigados());
    EXPECT_TRUE(GlobalState().Ativo);
    // The expected text is the CNPJ label's formatting of the CPF key kCPF.
    EXPECT_EQ(w->LabelCNPJ->text(), QStringLiteral("12.345.678/909 -  "));
    EXPECT_EQ(w->LabelIE->text(), d.IE);
    EXPECT_EQ(w->LabelRazSocial->text(), d.RazSocial);
    EXPECT_EQ(w->LabelMunicipioUF->text(), d.Municipio + "/" + HomeUF());
    EXPECT_FALSE(w->LabelCNPJ->isHidden());
    // Creating the informant shows exactly one message.
    EXPECT_EQ(dialogs.texts().size(), 1);
    // Each list entry joins UF, key, IE, company name and the database path.
    EXPECT_EQ(ListaInformantes(),
              QStringList({QStringList{HomeUF(), kCPF, d.IE, d.RazSocial, arquivoDe(kCPF)}.join('|')}));
    // A CPF key goes into TBPART's CPF column, and CNPJ is left empty.
    EXPECT_EQ(Linhas("SELECT CPF, CNPJ FROM TBPART"), QList<QStringList>({{kCPF, ""}}));
}

TEST_F(MainInformantes, AnInformantCreatedWithNovoGeneratesItsEmptyMonthFromTheMenu) {
    inicia();
    const TDadosInformante d = DadosValidos(kCNPJ);
    SetModalRunner(preencheEConfirma(d));
    menu("MenuNovo")->trigger();
    ASSERT_TRUE(comandosLigados());

    QStringList vistos;
    QString pastaPadrao;
    // The runner serves two dialogs. The viewer opened after generation is only recorded and
    // answered with mrOk without being shown. The generation form is filled in.
    SetModalRunner([&](QDialog& dlg) {
        if (auto* viewer = qobject_cast<TFormViewText*>(&dlg)) {
            vistos << viewer->ftxt;
            return mrOk;
        }
        auto& f = dynamic_cast<TFormGerarArquivo&>(dlg);
        dlg.show();
        pastaPadrao = f.DirectoryEdit->text();
        f.MaskEditSintegra->setText(QStringLiteral("012024"));
        f.cb2->setCurrentIndex(2);
        f.cb3->setCurrentIndex(0);
        // OK generates the file, and Cancel then closes the form; the runner returns the result
        // left after the cancel.
        f.ButtonOK->click();
        f.ButtonCancelar->click();
        return dlg.result();
    });
    dialogs.clear();
    w->findChild<QToolButton*>(QStringLiteral("SpeedButtonGerarArquivoSint"))->click();

    // The folder the form proposes is the installation's GeradosPath.
    EXPECT_EQ(QDir::cleanPath(pastaPadrao), QDir::cleanPath(w->Path().GeradosPath));
    // The name joins key, IE and the period's first and last day: 012024 gives 20240101_20240131.
    const QString arquivo = w->Path().GeradosPath + kCNPJ + "_" + d.IE + "_20240101_20240131.txt";
    EXPECT_EQ(vistos, QStringList{arquivo});
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Operação realizada com sucesso!"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_EQ(linhas.size(), 6); // five records and the empty text after the last CR LF
    EXPECT_TRUE(linhas[0].startsWith("10" + kCNPJ.toLatin1()));
    // The split is on LF only, so each line keeps its CR and the counted size includes it.
    EXPECT_EQ(linhas[0].size(), 127);
}

TEST_F(MainInformantes, TheListComesFromTheDataFolderAndAbrirOpensTheChosenOne) {
    // An older file in a subfolder with only its informant table: opening it brings the schema up to date.
    const QString antigo = dados("arquivo/2019/ANTIGO_ZEP.FDB");
    // The copy may keep the template's permissions, so owner write is added before the connection
    // opens it for changes.
    QDir().mkpath(QFileInfo(antigo).absolutePath());
    ASSERT_TRUE(QFile::copy(TempDatabase::ArquivoModeloVazio(), antigo));
    QFile::setPermissions(antigo, QFile::permissions(antigo) | QFile::WriteOwner);
    ASSERT_TRUE(DMZep().ConectaBanco(antigo));
    // Builds an old-format file that has only TBID, holding one informant whose CONTIPI is 'S'.
    ASSERT_TRUE(ZepSql::Executa(DMZep().IBCConnection(),
                                "CREATE TABLE TBID (CNPJ VARCHAR(14) NOT NULL, IE VARCHAR(14), RAZSOCIAL "
                                "VARCHAR(60), MUNICIPIO VARCHAR(30), UF VARCHAR(2), CONTIPI CHAR(1))"));
    ASSERT_TRUE(ZepSql::Executa(DMZep().IBCConnection(),
                                "INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, MUNICIPIO, UF, CONTIPI) VALUES (:C, :I, "
                                "'ABACAXI DOCES', 'SOROCABA', :U, 'S')",
                                {{":C", kCNPJ2}, {":I", ie}, {":U", HomeUF()}}));
    DMZep().Desconecta();
    // Together with the old file, whose name has a subfolder and no key, and a lower-case .fdb
    // name, these three all appear in the list.
    CriaBancoInformante(arquivoDe(kCNPJ), kCNPJ, ie, HomeUF(), "BANANA LTDA");
    CriaBancoInformante(dados("ABRIL_ZEP.fdb"), kCPF, ie, HomeUF(), "ABRIL SERVICOS");

    inicia();
    EXPECT_EQ(DMZep().CDSINF().count(), 3);
    // Starting the window lists the informants without connecting to any of them.
    EXPECT_FALSE(DMZep().Conectado());

    QStringList vistos, filtrados, porCNPJ;
    SetModalRunner([&](QDialog& dlg) {
        auto& f = dynamic_cast<TFormSelCNPJ&>(dlg);
        dlg.show();
        vistos = linhasDaGrade(f.DBGrid);
        // Typing "ab" is shown upper-cased; the filter keeps ABACAXI and ABRIL and drops BANANA.
        TypeText(f.EditText, QStringLiteral("ab"));
        filtrados = linhasDaGrade(f.DBGrid);
        EXPECT_EQ(f.EditText->text(), QStringLiteral("AB"));
        // With the CNPJ option chosen, the typed text filters the CNPJ column, and the first four
        // digits of kCNPJ2 leave only ABACAXI.
        f.RadioCNPJ->click();
        TypeText(f.EditText, kCNPJ2.left(4));
        porCNPJ = linhasDaGrade(f.DBGrid);
        f.ButtonOK->click();
        return dlg.result();
    });
    menu("MenuAbrir")->trigger();

    // By default the grid is ordered by company name, giving ABACAXI, ABRIL, BANANA in the visible
    // columns IE|CNPJ|UF|name.
    EXPECT_EQ(vistos, QStringList({ie + "|" + kCNPJ2 + "|" + HomeUF() + "|ABACAXI DOCES",
                                   ie + "|" + kCPF + "|" + HomeUF() + "|ABRIL SERVICOS",
                                   ie + "|" + kCNPJ + "|" + HomeUF() + "|BANANA LTDA"}));
    EXPECT_EQ(filtrados, QStringList({ie + "|" + kCNPJ2 + "|" + HomeUF() + "|ABACAXI DOCES",
                                      ie + "|" + kCPF + "|" + HomeUF() + "|ABRIL SERVICOS"}));
    EXPECT_EQ(porCNPJ, QStringList({ie + "|" + kCNPJ2 + "|" + HomeUF() + "|ABACAXI DOCES"}));
    const auto& g = GlobalState();
    EXPECT_EQ(QStringList({g.CNPJ, g.IE, g.UF, g.RazSocial, g.Municipio}),
              QStringList({kCNPJ2, ie, HomeUF(), "ABACAXI DOCES", "SOROCABA"}));
    // The old file's CONTIPI 'S' reaches the session as TemIPI true.
    EXPECT_TRUE(g.TemIPI);
    EXPECT_TRUE(comandosLigados());
    EXPECT_EQ(w->LabelRazSocial->text(), QStringLiteral("ABACAXI DOCES"));
    // The schema routine ran on the file that was opened, and made no other file.
    ASSERT_TRUE(DMZep().Conectado());
    // Every schema table now exists in the file that was opened.
    for (const QString& t : ClaApiFdb::TabelasDoEsquema())
        EXPECT_TRUE(ClaApiFdb::TableExists(DMZep().IBCConnection(), t)) << qPrintable(t);
    // No new file was written under the informant's standard name.
    EXPECT_FALSE(QFileInfo::exists(arquivoDe(kCNPJ2)));
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join(" | "));
}

TEST_F(MainInformantes, TheSelectionScreenOrdersNavigatesAndTakesADoubleClick) {
    CriaBancoInformante(dados("A_ZEP.FDB"), kCNPJ2, ie, HomeUF(), "BETA");
    CriaBancoInformante(dados("B_ZEP.FDB"), kCPF, ie, HomeUF(), "ALFA");
    CriaBancoInformante(dados("C_ZEP.FDB"), kCNPJ, ie, HomeUF(), "GAMA");
    inicia();

    // Built directly on the informant list and shown modeless, so the test can inspect and click
    // it without a modal runner.
    TFormSelCNPJ f(DMZep().CDSINF());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Selecionar Contribuinte"));
    // A fixed screen size of 719 by 394.
    EXPECT_EQ(f.size(), QSize(719, 394));
    EXPECT_EQ(QApplication::focusWidget(), f.DBGrid);
    EXPECT_TRUE(f.RadioRazSocial->isChecked());
    EXPECT_EQ(f.EditText->maxLength(), 60);
    QHeaderView* h = f.DBGrid->horizontalHeader();
    QStringList titulos;
    for (int v = 0; v < h->count(); ++v)
        if (!f.DBGrid->isColumnHidden(h->logicalIndex(v)))
            titulos << f.DBGrid->model()->headerData(h->logicalIndex(v), Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"Insc.Estadual", "CNPJ", "UF", "Razão Social"}));
    EXPECT_EQ(f.ButtonPrimeiro->toolTip(), QStringLiteral("Primeiro ítem"));
    EXPECT_EQ(f.ButtonUltimo->toolTip(), QStringLiteral("Último ítem"));

    // Title click on CNPJ: ordered by it, that title is the blue one.
    const int colCNPJ = DMZep().CDSINF().fieldIndex("CNPJ");
    emit h->sectionClicked(colCNPJ);
    // The grid's header is a TOrdenaHeader, which remembers the section last ordered by.
    EXPECT_EQ(static_cast<TOrdenaHeader*>(h)->orderedSection(), colCNPJ);
    // In CNPJ order GAMA (kCNPJ) comes first, then BETA (kCNPJ2), then ALFA (kCPF); the navigation
    // below walks that order.
    EXPECT_EQ(linhasDaGrade(f.DBGrid).value(0), ie + "|" + kCNPJ + "|" + HomeUF() + "|GAMA");

    // The selected informant stays selected when the order changes.
    auto selecionado = [&] { return DMZep().CDSINF().text(f.LinhaSelecionada(), "RAZSOCIAL"); };
    // ALFA was selected under the name order and is still selected after the switch to CNPJ order.
    EXPECT_EQ(selecionado(), QStringLiteral("ALFA"));
    f.ButtonPrimeiro->click();
    EXPECT_EQ(selecionado(), QStringLiteral("GAMA"));
    f.ButtonUltimo->click();
    EXPECT_EQ(selecionado(), QStringLiteral("ALFA"));
    f.ButtonAnterior->click();
    EXPECT_EQ(selecionado(), QStringLiteral("BETA"));
    f.ButtonProximo->click();
    // From BETA, the first Próximo reaches ALFA and the second stays there because ALFA is the
    // last row.
    f.ButtonProximo->click();
    EXPECT_EQ(selecionado(), QStringLiteral("ALFA"));
    f.ButtonPrimeiro->click();
    EXPECT_EQ(selecionado(), QStringLiteral("GAMA"));

    // A filter that leaves nothing: OK has nothing to open and the screen stays.
    TypeText(f.EditText, QStringLiteral("zz"));
    EXPECT_EQ(f.LinhaSelecionada(), -1);
    // With no row selected, OK does not close the screen and opens no informant.
    f.ButtonOK->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(GlobalState().CNPJ.isEmpty());

    // Double click on a row is OK.
    TypeText(f.EditText, QString());
    // With the filter cleared, visual row 1 in CNPJ order is BETA.
    const QRect celula = f.DBGrid->visualRect(f.DBGrid->model()->index(1, colCNPJ));
    int duplos = 0;
    QObject::connect(f.DBGrid, &QTableView::doubleClicked, [&duplos] { ++duplos; });
    QWidget* vp = f.DBGrid->viewport();
    // The single click selects the cell; the double-click event is then sent straight to the
    // viewport, so doubleClicked fires exactly once.
    QTest::mouseClick(vp, Qt::LeftButton, {}, celula.center());
    QMouseEvent duplo(QEvent::MouseButtonDblClick, QPointF(celula.center()), QPointF(vp->mapToGlobal(celula.center())),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &duplo);
    EXPECT_EQ(duplos, 1);
    // 1 is QDialog::Accepted: the double click accepted the screen as OK would and opened BETA.
    EXPECT_EQ(f.result(), 1);
    EXPECT_EQ(GlobalState().RazSocial, QStringLiteral("BETA"));
    EXPECT_FALSE(GlobalState().TemIPI);
    EXPECT_TRUE(DMZep().Conectado());
}

TEST_F(MainInformantes, IdentificacaoChangesTheAddressButNeverTheKey) {
    CriaBancoInformante(arquivoDe(kCNPJ), kCNPJ, ie, HomeUF(), "BANANA LTDA");
    inicia();
    SetModalRunner([](QDialog& dlg) {
        dlg.show();
        // Accepts the first row, which is the only informant.
        dynamic_cast<TFormSelCNPJ&>(dlg).ButtonOK->click();
        return dlg.result();
    });
    menu("MenuAbrir")->trigger();
    ASSERT_TRUE(comandosLigados());

    // Cancelling changes nothing.
    SetModalRunner(cancela());
    menu("MenuIdentificacao")->trigger();
    EXPECT_TRUE(GlobalState().Ativo);
    // The address starts empty, and cancelling leaves it so.
    EXPECT_EQ(Linhas("SELECT LOGRADOURO FROM TBID"), QList<QStringList>({{""}}));

    TDadosInformante d = DadosValidos(kCNPJ2); // a different key typed where the screen would take it
    d.IE = IEValida(HomeUF(), 1);
    d.RazSocial = QStringLiteral("BANANA E CIA LTDA");
    QString chave;
    SetModalRunner(preencheEConfirma(d, &chave));
    w->findChild<QToolButton*>(QStringLiteral("SpeedButtonInformante"))->click();
    // "000": CNPJ, IE and UF were all locked, so only the other fields took the typed values.
    EXPECT_EQ(chave, QStringLiteral("000"));
    // The key columns keep the stored CNPJ, IE and UF, while name, street and CEP take the new
    // values.
    EXPECT_EQ(Linhas("SELECT CNPJ, IE, UF, RAZSOCIAL, LOGRADOURO, CEP FROM TBID"),
              QList<QStringList>({{kCNPJ, ie, HomeUF(), "BANANA E CIA LTDA", d.Logradouro, d.Cep}}));
    EXPECT_EQ(GlobalState().CNPJ, kCNPJ);
    EXPECT_EQ(w->LabelRazSocial->text(), QStringLiteral("BANANA E CIA LTDA"));
    EXPECT_EQ(DMZep().CDSINF().count(), 1);
    // The data folder still holds only the original file, and the list still has one entry.
    EXPECT_EQ(QDir(dados("")).entryList(QDir::Files), QStringList{QFileInfo(arquivoDe(kCNPJ)).fileName()});
}

TEST_F(MainInformantes, ExcluirAsksThenClosesDeletesAndSwitchesTheCommandsOff) {
    CriaBancoInformante(arquivoDe(kCNPJ), kCNPJ, ie, HomeUF(), "BANANA LTDA");
    CriaBancoInformante(arquivoDe(kCPF), kCPF, ie, HomeUF(), "CAJU ME");
    inicia();
    SetModalRunner([](QDialog& dlg) {
        dlg.show();
        dynamic_cast<TFormSelCNPJ&>(dlg).ButtonOK->click(); // the first row: BANANA
        return dlg.result();
    });
    menu("MenuAbrir")->trigger();
    ASSERT_TRUE(comandosLigados());

    // The first Excluir is answered No and the second Yes.
    dialogs.confirmAnswers << false << true;
    menu("MenuExcluir")->trigger();
    EXPECT_TRUE(comandosLigados());
    EXPECT_TRUE(QFileInfo::exists(arquivoDe(kCNPJ)));
    EXPECT_EQ(DMZep().CDSINF().count(), 2);

    menu("MenuExcluir")->trigger();
    // Both events have kind ConfirmNo although the second answer was Yes, so the kind describes
    // the question, not the answer.
    ASSERT_EQ(dialogs.events.size(), 2);
    for (const auto& e : dialogs.events) {
        EXPECT_EQ(e.kind, DialogKind::ConfirmNo);
        EXPECT_EQ(e.text, QStringLiteral("Deseja realizar a exclusão do contribuinte que está ativo?"));
    }
    EXPECT_FALSE(comandosLigados());
    EXPECT_FALSE(GlobalState().Ativo);
    EXPECT_TRUE(w->LabelCNPJ->isHidden());
    EXPECT_FALSE(DMZep().Conectado());
    // Only the open informant's file is deleted, and the list is reloaded without it.
    EXPECT_FALSE(QFileInfo::exists(arquivoDe(kCNPJ)));
    EXPECT_TRUE(QFileInfo::exists(arquivoDe(kCPF)));
    EXPECT_EQ(ListaInformantes(), QStringList({QStringList{HomeUF(), kCPF, ie, "CAJU ME", arquivoDe(kCPF)}.join('|')}));
    EXPECT_EQ(GlobalState().CNPJ, kCNPJ); // the session keeps its values

    // Cancelling Abrir changes nothing either.
    SetModalRunner(cancela());
    menu("MenuAbrir")->trigger();
    EXPECT_FALSE(comandosLigados());
    EXPECT_FALSE(DMZep().Conectado());
}
