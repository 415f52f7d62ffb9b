/*
 * Drives the note-search list window over a scratch database seeded with four notes. The tests
 * check what it lists, how the number search and the entry/exit filters behave, what OK hands
 * back, and what the report and the spreadsheet export write. Each test builds its own form after
 * SetUp has pointed the shared path instance at a temporary folder and swapped the exported-file
 * opener for one that only records names. TearDown undoes both and clears the global state, and
 * the layout test removes its saved settings itself.
 */
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "app/gui/TFormMain.h"
#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "common/gui/TGridProxy.h"
#include "db/TClaMemTable.h"
#include "db/TDMZep.h"
#include "documents/gui/TFormSelNF.h"
#include "export/gui/ZepExportaGrade.h"
#include "view/gui/TFormViewText.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class SelNFTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from empty global state, since the report test reads MaxQtdLinPage from it.
        GlobalState().Clear();
        // The pointer to the member path stays registered only until TearDown, which resets it
        // before the fixture and its path are destroyed.
        TClaPath::SetInstance(&path);
        // Export tests check this list instead of a program being launched; returning true reports
        // the file as opened.
        SetAbreArquivoExportado([this](const QString& arquivo) {
            abertos << arquivo;
            return true;
        });
        // An ASSERT inside SetUp stops the test before any insert runs against a database that
        // failed to open.
        ASSERT_TRUE(banco.ok());
        // Model, number, CFOP and total per note. The 1102 note is the single entry, and the 5102
        // and 6102 notes are the exits, which the filter tests count as 1 and 2. The model 65 note
        // is the one the list leaves out, so "all" shows 3 of 4.
        const char* notas[][4] = {{"01", "000000123", "1102", "100.00"},
                                  {"55", "000000124", "5102", "20.50"},
                                  {"65", "000000125", "5102", "3.00"},
                                  {"01", "000000007", "6102", "1.99"}};
        // exec yields error text, so comparing it with an empty QString fails the setup on the
        // first rejected insert. The total is cast to two decimals, so 20.50 keeps its cents.
        for (const auto& n : notas)
            ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBNF (ID, MODELO, SERIE, NUMNF, CNPJ, IE, UF, CFOP, "
                                                "DTEMISSAO, VLRTOTAL, MESANOAPU) VALUES (0, :M, '2', :N, "
                                                "'11222333000181', '110042490114', 'SP', :F, DATE '2024-03-05', "
                                                "CAST(:T AS NUMERIC(15,2)), '032024')"),
                                 {{":M", n[0]}, {":N", n[1]}, {":F", n[2]}, {":T", n[3]}}),
                      QString());
    }
    void TearDown() override {
        // Resets the instance before path is destroyed with the fixture, so no later code reads a
        // pointer to it.
        TClaPath::SetInstance(nullptr);
        // An empty function drops the lambda that captures this fixture.
        SetAbreArquivoExportado({});
        GlobalState().Clear();
    }

    // Reads the named column of the grid's current record through the form.
    QString atual(const TFormSelNF& f, const char* campo) const { return f.TextoAtual(QLatin1String(campo)); }
    // Types the number and presses Return, the same way a user starts the search.
    void busca(TFormSelNF& f, const QString& texto) {
        TypeText(f.EditNumNF, texto);
        QTest::keyClick(f.EditNumNF, Qt::Key_Return);
    }

    // Declared before path, which is built from dir.path(). Members initialise in declaration
    // order, so swapping the two would read an unconstructed dir.
    QTemporaryDir dir;
    TClaPath path{dir.path() + QStringLiteral("/ZEP/Bin")};
    TempDatabase banco;
    ScriptedDialogs dialogs;
    // Names passed to the exported-file opener, in call order.
    QStringList abertos;
};

} // namespace

TEST_F(SelNFTest, ListaSemNFCeECopiaAsChavesAoAbrir) {
    TFormSelNF f;
    ShowActive(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Localizar Nota Fiscal"));
    EXPECT_TRUE(f.rTodas->isChecked());
    // Three of the four seeded notes: with the filter on all, the model 65 note is excluded.
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(f.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Série"));
    EXPECT_EQ(f.DBGrid1->model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Total da NF"));
    // Columns 9 and 10 exist in the model but stay hidden in the grid.
    EXPECT_TRUE(f.DBGrid1->isColumnHidden(9));
    EXPECT_TRUE(f.DBGrid1->isColumnHidden(10));
    // The form's table holds the same three rows, and locate returns a negative index for the
    // excluded number.
    EXPECT_EQ(banco.dm().TBNotas().count(), 3);
    EXPECT_LT(banco.dm().TBNotas().locate({QStringLiteral("NUMNF")}, {QStringLiteral("000000125")}), 0);
    // Money shows as currency; the copy keeps cents.
    busca(f, QStringLiteral("124"));
    const QModelIndex total = f.DBGrid1->currentIndex().siblingAtColumn(8);
    // Shown with a comma as decimal separator and two places, so 20.50 from the insert becomes
    // 20,50.
    EXPECT_EQ(total.data().toString(), QStringLiteral("20,50"));
    // Amounts line up on the right; texts stay on the left.
    EXPECT_EQ(total.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    // A text column has no alignment value at all, so the view uses its default.
    EXPECT_FALSE(total.siblingAtColumn(2).data(Qt::TextAlignmentRole).isValid());
}

TEST_F(SelNFTest, BuscaPeloNumeroDentroDoFiltro) {
    TFormSelNF f;
    ShowActive(f);
    // A short number is padded with zeros to nine characters before the search: 7 becomes
    // 000000007, and the box shows the padded text.
    busca(f, QStringLiteral("7"));
    EXPECT_EQ(atual(f, "NUMNF"), QStringLiteral("000000007"));
    EXPECT_EQ(f.EditNumNF->text(), QStringLiteral("000000007"));
    busca(f, QStringLiteral("123"));
    EXPECT_EQ(atual(f, "NUMNF"), QStringLiteral("000000123"));
    // Successful searches raise no dialog.
    EXPECT_TRUE(dialogs.events.isEmpty());

    // The dot is padded like a digit (1.23 becomes 000001.23) and the search runs, but no note has
    // that number.
    busca(f, QStringLiteral("1.23"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Nota fiscal não encontrada")});
    EXPECT_EQ(f.EditNumNF->text(), QStringLiteral("000001.23"));

    dialogs.clear();
    // A letter makes the number invalid: the box is emptied and keeps the focus for a new entry.
    busca(f, QStringLiteral("12X"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("N° da Nota Fiscal inválido.")});
    EXPECT_TRUE(f.EditNumNF->text().isEmpty());
    EXPECT_TRUE(f.EditNumNF->hasFocus());

    dialogs.clear();
    f.EditNumNF->clear();
    // The search button with an empty box asks for a number instead of searching.
    f.SpeedButton1->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("N° da Nota Fiscal requerido.")});

    // With exits only, the entry note is not found.
    f.rSaidas->click();
    // Only the 5102 and 6102 notes remain.
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 2);
    dialogs.clear();
    busca(f, QStringLiteral("123"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Nota fiscal não encontrada")});
    f.rEntradas->click();
    // With entries only, the single 1102 note is the current row.
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(atual(f, "NUMNF"), QStringLiteral("000000123"));
    f.rTodas->click();
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 3);
}

TEST_F(SelNFTest, OkDevolveANotaEscolhida) {
    TFormSelNF f;
    ShowActive(f);
    busca(f, QStringLiteral("124"));
    f.BitBtnOK->click();
    // The dialog closes accepted, and Escolhida carries the key fields of the row that was current
    // at that moment.
    EXPECT_EQ(f.result(), mrOk);
    const TNotaEscolhida& nota = f.Escolhida();
    EXPECT_EQ(nota.chave.numnf, QStringLiteral("000000124"));
    EXPECT_EQ(nota.chave.modelo, QStringLiteral("55"));
    EXPECT_EQ(nota.chave.serie, QStringLiteral("2"));
    EXPECT_EQ(nota.chave.cnpj, QStringLiteral("11222333000181"));
    EXPECT_EQ(nota.chave.mesAno, QStringLiteral("032024"));
    EXPECT_EQ(nota.chave.emissao, QDate(2024, 3, 5));
    // The expected id is read back from the table instead of using the 0 written by the insert.
    const QString id = banco.scalar(QStringLiteral("SELECT ID FROM TBNF WHERE NUMNF = '000000124'")).toString();
    EXPECT_EQ(nota.id, id);
}

TEST_F(SelNFTest, RelatorioDoQueOGridMostraNoVisualizador) {
    TFormSelNF f;
    ShowActive(f);
    f.rSaidas->click();
    QStringList vistos;
    {
        // While the guard lives, each modal dialog is handed to this function instead of waiting
        // for a user; its class name is recorded and it is accepted at once.
        ModalRunnerGuard guard([&vistos](QDialog& d) {
            vistos << d.metaObject()->className();
            return int(QDialog::Accepted);
        });
        f.btnRelatorio->click();
    }
    // Exactly one modal, the text viewer, opens for the report.
    EXPECT_EQ(vistos, QStringList{QStringLiteral("TFormViewText")});
    // The report is written to arquivo.txt in the temp folder and holds only the rows the exit
    // filter shows.
    QFile relatorio(QDir(path.TempPath).filePath(QStringLiteral("arquivo.txt")));
    ASSERT_TRUE(relatorio.open(QIODevice::ReadOnly));
    const QByteArray texto = relatorio.readAll();
    EXPECT_TRUE(texto.contains("000000124"));
    EXPECT_TRUE(texto.contains("000000007"));
    EXPECT_FALSE(texto.contains("000000123"));
    // The report leaves a positive lines-per-page value in the global state.
    EXPECT_EQ(GlobalState().MaxQtdLinPage > 0, true);
}

TEST_F(SelNFTest, RelatorioDeListaVaziaNaoEscreveNada) {
    // Leaves only the model 65 note, which the list leaves out, so the grid is empty.
    ASSERT_EQ(banco.exec(QStringLiteral("DELETE FROM TBNF WHERE MODELO <> '65'")), QString());
    TFormSelNF f;
    ShowActive(f);
    int modais = 0;
    {
        // Counts modals so the test can show that none of the three buttons opened one.
        ModalRunnerGuard guard([&modais](QDialog&) {
            ++modais;
            return int(QDialog::Accepted);
        });
        f.btnRelatorio->click();
        f.BtnXls->click();
        f.BitBtnOK->click();
    }
    // Report, export and OK each do nothing on an empty list: no modal, no report file, and the
    // window stays open.
    EXPECT_EQ(modais, 0);
    EXPECT_FALSE(QFile::exists(QDir(path.TempPath).filePath(QStringLiteral("arquivo.txt"))));
    EXPECT_TRUE(f.isVisible());
}

TEST_F(SelNFTest, ExportarPerguntaOndeGravaEOfereceAbrir) {
    TFormSelNF f;
    ShowActive(f);
    f.rSaidas->click();
    QTemporaryDir destino;
    ASSERT_TRUE(destino.isValid());

    // The save dialog cancelled: nothing written, nothing asked.
    f.BtnXls->click();
    // The save dialog is the only dialog recorded; no confirmation follows it.
    ASSERT_EQ(dialogs.events.size(), 1);
    EXPECT_EQ(dialogs.events[0].kind, DialogKind::SaveFile);
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(QDir(destino.path()).isEmpty());

    // A name without an extension is saved as .xlsx where chosen; "Sim" opens it.
    dialogs.clear();
    dialogs.fileAnswers << QStringList{destino.filePath(QStringLiteral("saidas"))};
    dialogs.confirmAnswers << true;
    f.BtnXls->click();
    const QString xlsx = destino.filePath(QStringLiteral("saidas.xlsx"));
    EXPECT_EQ(abertos, QStringList{xlsx});
    ASSERT_EQ(dialogs.events.size(), 2);
    EXPECT_EQ(dialogs.events[1].kind, DialogKind::ConfirmYes);
    EXPECT_EQ(dialogs.events[1].text, QStringLiteral("Arquivo gravado:\r%1\r\rDeseja abri-lo?").arg(xlsx));
    // The chosen folder is stored under kChavePastaExportacao, and the next save dialog starts
    // from it.
    EXPECT_EQ(QSettings().value(QLatin1String(kChavePastaExportacao)).toString(), destino.path());

    // The next export starts in that folder; "Não" leaves the file unopened.
    dialogs.clear();
    const QString xls = destino.filePath(QStringLiteral("saidas.xls"));
    dialogs.fileAnswers << QStringList{xls};
    dialogs.confirmAnswers << false;
    f.BtnXls->click();
    // The first event of this export is the save dialog, and its text is the folder saved above.
    EXPECT_EQ(dialogs.events.value(0).text, destino.path());
    // Still only the .xlsx from before: answering no does not call the opener.
    EXPECT_EQ(abertos, QStringList{xlsx});
    EXPECT_TRUE(QFile::exists(xls));

    // When no program takes the file, the user is told where it is.
    SetAbreArquivoExportado([](const QString&) { return false; });
    dialogs.clear();
    const QString csv = destino.filePath(QStringLiteral("saidas.csv"));
    dialogs.fileAnswers << QStringList{csv};
    dialogs.confirmAnswers << true;
    f.BtnXls->click();
    // With the opener reporting false, the yes turns into a message giving the file's full path.
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Nenhum programa abriu o arquivo. Ele está em:\r%1").arg(csv));
    QFile texto(csv);
    ASSERT_TRUE(texto.open(QIODevice::ReadOnly));
    EXPECT_EQ(texto.readAll().count("\r\n"), 1 + 2); // the labels and the two exits

    // The rows of the filter, labels from the grid.
    QProcess p;
    // Reads the .xls written earlier through a helper script whose JSON output gives a row count
    // and cells keyed by row and column.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(ZEP_TEST_SCRIPTS_DIR "/le_planilha.py"), xls, QStringLiteral("3,4,5")});
    // Waits up to 60 seconds for the script.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QJsonObject planilha = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    // Four rows up to and including the labels, plus the two exit rows.
    EXPECT_EQ(planilha.value(QStringLiteral("linhas")).toInt(), 4 + 2);
    const QJsonObject celulas = planilha.value(QStringLiteral("celulas")).toObject();
    EXPECT_EQ(celulas.value(QStringLiteral("3,9")).toObject().value(QStringLiteral("valor")).toString(),
              QStringLiteral("Mês / Ano - Apuração"));
    QStringList numeros{celulas.value(QStringLiteral("4,2")).toObject().value(QStringLiteral("valor")).toString(),
                        celulas.value(QStringLiteral("5,2")).toObject().value(QStringLiteral("valor")).toString()};
    // Sorted because the test does not fix the order of the two exits in the sheet.
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList{"000000007", "000000124"}));
}

// The list opens again as the user left it: the window's size, the columns' order and widths.
TEST_F(SelNFTest, TamanhoEColunasVoltamComoForamDeixados) {
    // Starts from no saved layout; the same removal at the end keeps this layout out of other
    // tests.
    QSettings().remove(QStringLiteral("Listas"));
    {
        TFormSelNF f;
        ShowActive(f);
        f.resize(700, 450);
        // Moves logical column 1 to visual position 3; the reopened header must place it there
        // again.
        f.DBGrid1->horizontalHeader()->moveSection(1, 3);
        f.DBGrid1->setColumnWidth(2, 123);
        // Cancel closes the first window, and it is destroyed at the closing brace before the
        // second window is built, so g reads what f left.
        f.ButtonCancelar->click();
    }
    TFormSelNF g;
    ShowActive(g);
    EXPECT_EQ(g.size(), QSize(700, 450));
    EXPECT_EQ(g.DBGrid1->horizontalHeader()->visualIndex(1), 3);
    EXPECT_EQ(g.DBGrid1->columnWidth(2), 123);
    QSettings().remove(QStringLiteral("Listas"));
}

TEST_F(SelNFTest, ConsultaDaJanelaPrincipalAbreALista) {
    QTemporaryDir tmp;
    // A main window on its own temporary folder, separate from the fixture's path.
    TFormMain main(tmp.path() + QStringLiteral("/ZEP/Bin"));
    main.HabilitaItensMenu();
    int linhas = -1;
    ModalRunnerGuard runner([&linhas](QDialog& d) {
        // A reference cast throws std::bad_cast if the modal that opens is not the list.
        auto& lista = dynamic_cast<TFormSelNF&>(d);
        ShowActive(lista);
        linhas = lista.DBGrid1->model()->rowCount();
        // Rejecting closes the list and returns control to trigger.
        return int(QDialog::Rejected);
    });
    main.findChild<QAction*>(QStringLiteral("MenuNotaFiscalConsulta"))->trigger();
    // Still -1 if the menu action never opened a modal.
    EXPECT_EQ(linhas, 3);
}
