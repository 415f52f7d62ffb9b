// The import screen driven as a user would: the list and its buttons, a run with a file that is
// not the informant's (the screen stays with it and says why), then a run that closes the screen.
#include "GuiTestSupport.h"
#include "NotaXml.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "app/gui/TFormMain.h"
#include "common/GlobalState.h"
#include "importacao/gui/TFormImportarNota.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Tela {
    TempDatabase banco;
    ScriptedDialogs dialogs;
    TFormImportarNota form;

    Tela() {
        EXPECT_TRUE(banco.ok());
        GlobalState().CNPJ = QStringLiteral("11222333000181");
        GlobalState().IE = QStringLiteral("110042490114");
        GlobalState().UF = QStringLiteral("SP");
        ShowActive(form);
    }
    ~Tela() {
        GlobalState().CNPJ.clear();
        GlobalState().IE.clear();
        GlobalState().UF.clear();
    }
    QStringList lista() const {
        QStringList l;
        for (int i = 0; i < form.ListBox->count(); ++i)
            l << form.ListBox->item(i)->text();
        return l;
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

    t.clica(t.form.ButtonOK);
    t.clica(t.form.ButtonDel);
    EXPECT_EQ(t.dialogs.texts(), (QStringList{QStringLiteral("Favor selecionar arquivo xml para importação"),
                                              QStringLiteral("Não há arquivos para serem excluídos")}));

    t.dialogs.clear();
    t.dialogs.fileAnswers.enqueue({QStringLiteral("/x/c.xml"), QStringLiteral("/x/a.xml"), QStringLiteral("/x/b.zip")});
    t.clica(t.form.ButtonAdd);
    ASSERT_EQ(t.dialogs.events.size(), 1);
    EXPECT_EQ(t.dialogs.events[0].title, QStringLiteral("Selecionar um ou mais arquivos xml"));
    EXPECT_EQ(t.lista(),
              (QStringList{QStringLiteral("/x/a.xml"), QStringLiteral("/x/b.zip"), QStringLiteral("/x/c.xml")}));
    EXPECT_EQ(t.form.ListBox->currentRow(), 2);

    // "No" removes the selected entry only; "Yes" empties the list.
    t.dialogs.clear();
    t.dialogs.confirmAnswers.enqueue(false);
    t.clica(t.form.ButtonDel);
    EXPECT_EQ(t.dialogs.texts(), QStringList{QStringLiteral("Deseja excluir todos os arquivos na lista?")});
    EXPECT_EQ(t.lista(), (QStringList{QStringLiteral("/x/a.xml"), QStringLiteral("/x/b.zip")}));
    t.dialogs.confirmAnswers.enqueue(true);
    t.clica(t.form.ButtonDel);
    EXPECT_TRUE(t.lista().isEmpty());
}

TEST(FormImportarNota, ExecucaoComFalhaMantemOArquivoEDepoisFecha) {
    Tela t;
    NotaXml propria;
    NotaXml alheia;
    alheia.emitCNPJ = QStringLiteral("99888777000166");
    alheia.nNF = QStringLiteral("9");
    const QString boa = GravaNotaXml(t.banco.path(QStringLiteral("propria.xml")), propria);
    const QString ruim = GravaNotaXml(t.banco.path(QStringLiteral("alheia.xml")), alheia);
    t.form.AdicionaArquivos({boa, ruim});

    t.clica(t.form.ButtonOK);
    EXPECT_EQ(t.dialogs.texts(),
              QStringList{QStringLiteral("Operação finalizada.\r\rOs arquivos listados não foram importados:\r\r") +
                          ruim + QStringLiteral(": não é XML de emissão própria")});
    EXPECT_EQ(t.dialogs.events.last().kind, DialogKind::Error);
    EXPECT_EQ(t.lista(), QStringList{ruim});
    EXPECT_TRUE(t.form.isVisible());
    EXPECT_FALSE(t.form.Panel2->isVisible());
    EXPECT_EQ(t.banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBNF")).toInt(), 1);

    t.dialogs.clear();
    t.dialogs.confirmAnswers.enqueue(false);
    t.clica(t.form.ButtonDel);
    t.form.AdicionaArquivos({boa});
    t.clica(t.form.ButtonOK);
    EXPECT_EQ(t.dialogs.texts(), (QStringList{QStringLiteral("Deseja excluir todos os arquivos na lista?"),
                                              QStringLiteral("Operação realizada com sucesso!")}));
    EXPECT_EQ(t.form.result(), QDialog::Accepted);
    EXPECT_FALSE(t.form.isVisible());
    EXPECT_EQ(t.banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBNF")).toInt(), 1);
}

TEST(FormImportarNota, AbertaPeloMenuDaJanelaPrincipal) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    QTemporaryDir tmp;
    TFormMain main(tmp.path() + QStringLiteral("/ZEP/Bin"));
    main.HabilitaItensMenu();
    QString titulo;
    ModalRunnerGuard runner([&](QDialog& d) {
        EXPECT_NE(qobject_cast<TFormImportarNota*>(&d), nullptr);
        titulo = d.windowTitle();
        return int(QDialog::Rejected);
    });
    QAction* item = main.findChild<QAction*>(QStringLiteral("MenuImportarNFe"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("I&mportar NFe/NFCe de Emissão Própria"));
    item->trigger();
    EXPECT_EQ(titulo, QStringLiteral("Importar XML referente às NFe/NFCe de Emissão Própria"));
}
