// The import screen driven as a user would: the list and its buttons, then runs whose outcome each
// file shows in the list, with the counts told at the end.
#include "GuiTestSupport.h"
#include "NotaXml.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "app/gui/TFormMain.h"
#include "common/GlobalState.h"
#include "importacao/gui/TFormImportarNota.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Each test builds one Tela. Members are constructed in declaration order, so the database and the
// scripted dialogs exist before the form is created and shown, and the form is destroyed first.
struct Tela {
    TempDatabase banco;
    ScriptedDialogs dialogs;
    TFormImportarNota form;

    // The informant identity is set before the form is shown. A note whose emitter has another
    // CNPJ is refused as not its own, as the second test shows.
    Tela() {
        EXPECT_TRUE(banco.ok());
        GlobalState().CNPJ = QStringLiteral("11222333000181");
        GlobalState().IE = QStringLiteral("110042490114");
        GlobalState().UF = QStringLiteral("SP");
        ShowActive(form);
    }
    // Clears only the three identity fields this constructor set.
    ~Tela() {
        GlobalState().CNPJ.clear();
        GlobalState().IE.clear();
        GlobalState().UF.clear();
    }
    // Entry names as the form lists them, in its order.
    QStringList lista() const { return form.Nomes(); }
    // Selects the entries of the list with these names.
    void seleciona(const QStringList& nomes) {
        // Each item's selection is then set by whether its first column's text is among the names,
        // so names absent from the list are ignored.
        form.ListBox->clearSelection();
        for (int i = 0; i < form.ListBox->topLevelItemCount(); ++i)
            form.ListBox->topLevelItem(i)->setSelected(nomes.contains(form.ListBox->topLevelItem(i)->text(0)));
    }
    void clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

} // namespace

TEST(FormImportarNota, ControlesEBotoesDaLista) {
    Tela t;
    EXPECT_EQ(t.form.windowTitle(), QStringLiteral("Importar XML referente às NFe/NFCe de Emissão Própria"));
    EXPECT_EQ(t.form.Panel1->text(), QStringLiteral("Atenção: Importar todos os arquivos"));
    EXPECT_EQ(t.form.ButtonOK->toolTip(), QStringLiteral("Realizar importação dos arquivos selecionados"));
    EXPECT_FALSE(t.form.Panel2->isVisible());

    // On an empty list, both buttons answer with a message and do nothing else.
    t.clica(t.form.ButtonOK);
    t.clica(t.form.ButtonDel);
    EXPECT_EQ(t.dialogs.texts(), (QStringList{QStringLiteral("Favor selecionar arquivo xml para importação"),
                                              QStringLiteral("Não há arquivos para serem excluídos")}));

    t.dialogs.clear();
    // The next open-file dialog returns these three paths: they are out of order, and one does not
    // end in .xml.
    t.dialogs.fileAnswers.enqueue({QStringLiteral("/x/c.xml"), QStringLiteral("/x/a.xml"), QStringLiteral("/x/b.zip")});
    t.clica(t.form.ButtonAdd);
    ASSERT_EQ(t.dialogs.events.size(), 1);
    EXPECT_EQ(t.dialogs.events[0].title, QStringLiteral("Selecionar um ou mais arquivos xml"));
    // The list is ordered by name and accepts the .zip; the c.xml entry ends up current.
    EXPECT_EQ(t.lista(),
              (QStringList{QStringLiteral("/x/a.xml"), QStringLiteral("/x/b.zip"), QStringLiteral("/x/c.xml")}));
    EXPECT_EQ(t.form.ListBox->currentItem()->text(0), QStringLiteral("/x/c.xml"));

    // "Excluir" takes the selected entries out, without a question; "Limpar lista" all of them.
    t.dialogs.clear();
    t.seleciona({QStringLiteral("/x/a.xml"), QStringLiteral("/x/c.xml")});
    t.clica(t.form.ButtonDel);
    EXPECT_TRUE(t.dialogs.events.isEmpty());
    EXPECT_EQ(t.lista(), QStringList{QStringLiteral("/x/b.zip")});
    // Adds a path directly, without the file dialog, so Limpar has something to clear.
    t.form.AdicionaArquivos({QStringLiteral("/x/d.xml")});
    t.clica(t.form.ButtonLimpar);
    EXPECT_TRUE(t.lista().isEmpty());
    EXPECT_TRUE(t.dialogs.events.isEmpty());
}

TEST(FormImportarNota, CadaArquivoMostraOResultadoEAListaFica) {
    Tela t;
    NotaXml propria;
    NotaXml alheia;
    alheia.emitCNPJ = QStringLiteral("99888777000166");
    alheia.nNF = QStringLiteral("9");
    // A folder in the database's scratch area. Adding the folder makes the run import the file
    // inside it, as the result for boa shows.
    const QString pasta = t.banco.path(QStringLiteral("xml"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString boa = GravaNotaXml(pasta + QStringLiteral("/propria.xml"), propria);
    // Written outside the folder, so it is added as a single file.
    const QString ruim = GravaNotaXml(t.banco.path(QStringLiteral("alheia.xml")), alheia);
    t.form.AdicionaArquivos({pasta, ruim});

    t.clica(t.form.ButtonOK);
    // A single summary, given as a Warning because one file was not imported.
    ASSERT_EQ(t.dialogs.events.size(), 1);
    EXPECT_EQ(t.dialogs.events[0].kind, DialogKind::Warning);
    EXPECT_EQ(t.dialogs.events[0].text,
              QStringLiteral("Importação concluída.\r\r2 arquivo(s): 1 importado(s) (0 já gravado(s)), 0 "
                             "cancelamento(s), 0 inutilização(ões), 1 não importado(s), 0 com aviso(s)\r\rO motivo de "
                             "cada arquivo não importado está na lista."));
    // The file under its folder, the refused one with its reason; the screen and its list stay.
    EXPECT_EQ(t.form.Resultado(boa), QStringLiteral("importado"));
    EXPECT_EQ(t.form.Resultado(pasta), QStringLiteral("1 de 1 arquivo(s) importado(s)"));
    EXPECT_EQ(t.form.Resultado(ruim), QStringLiteral("não importado: não é XML de emissão própria"));
    // The list keeps its name order: alheia.xml sorts before xml.
    EXPECT_EQ(t.lista(), (QStringList{ruim, pasta}));
    EXPECT_TRUE(t.form.isVisible());
    EXPECT_FALSE(t.form.Panel2->isVisible());
    // One row, since only the own note was stored.
    EXPECT_EQ(t.banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBNF")).toInt(), 1);

    // Run again on the folder alone: the note already stored is told apart.
    t.dialogs.clear();
    t.seleciona({ruim});
    t.clica(t.form.ButtonDel);
    t.clica(t.form.ButtonOK);
    EXPECT_EQ(t.dialogs.texts(),
              QStringList{QStringLiteral("Importação concluída.\r\r1 arquivo(s): 1 importado(s) (1 já gravado(s)), 0 "
                                         "cancelamento(s), 0 inutilização(ões), 0 não importado(s), 0 com aviso(s)")});
    // The summary is an Information when nothing failed.
    EXPECT_EQ(t.dialogs.events.last().kind, DialogKind::Information);
    EXPECT_EQ(t.form.Resultado(boa), QStringLiteral("importado (já gravado; atualizado)"));
    EXPECT_TRUE(t.form.isVisible());
    // The second run updates the stored note instead of adding a row.
    EXPECT_EQ(t.banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBNF")).toInt(), 1);
}

TEST(FormImportarNota, AbertaPeloMenuDaJanelaPrincipal) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    QTemporaryDir tmp;
    TFormMain main(tmp.path() + QStringLiteral("/ZEP/Bin"));
    main.HabilitaItensMenu();
    QString titulo;
    // Checks that the modal the menu opens is the import form, records its title and rejects it.
    ModalRunnerGuard runner([&](QDialog& d) {
        EXPECT_NE(qobject_cast<TFormImportarNota*>(&d), nullptr);
        titulo = d.windowTitle();
        return int(QDialog::Rejected);
    });
    QAction* item = main.findChild<QAction*>(QStringLiteral("MenuImportarNFe"));
    ASSERT_NE(item, nullptr);
    // The & marks Alt+M as the item's mnemonic.
    EXPECT_EQ(item->text(), QStringLiteral("I&mportar NFe/NFCe de Emissão Própria"));
    item->trigger();
    EXPECT_EQ(titulo, QStringLiteral("Importar XML referente às NFe/NFCe de Emissão Própria"));
}
