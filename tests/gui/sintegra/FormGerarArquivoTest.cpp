// The generation screen driven as a user would: the checks of OK, Enter, a whole run shown in the
// viewer, and a period that is not a month.
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "common/GlobalState.h"
#include "common/gui/ZepForms.h"
#include "db/ClaApiFdb.h"
#include "sintegra/gui/TFormGerarArquivo.h"
#include "view/gui/TFormViewText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds one generation screen over a temporary database holding the informant row. banco and
// dialogs are declared before form, so they exist while the form is built and are destroyed after
// it.
struct Tela {
    TempDatabase banco;
    ScriptedDialogs dialogs;
    TFormGerarArquivo form;
    QStringList vistos; // files the viewer was opened on
    ModalRunner anterior;

    Tela() {
        EXPECT_TRUE(banco.ok());
        EXPECT_EQ(banco.exec(QStringLiteral(
                      "INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, LOGRADOURO, NUMERO, COMPLETO, BAIRRO, MUNICIPIO, UF, "
                      "FAX, CEP, CONTATO, FONE, CONTIPI) VALUES ('11222333000181', '110042490114', 'PAPELARIA', "
                      "'RUA A', '1', '', 'CENTRO', 'SAO PAULO', 'SP', '', '01001000', 'MARIA', '1133335555', 'N')")),
                  QString());
        GlobalState().CNPJ = QStringLiteral("11222333000181");
        GlobalState().IE = QStringLiteral("110042490114");
        // Every modal dialog the screen opens is expected to be the viewer: its file is appended
        // to vistos and it is closed with mrOk. The previous runner is kept in anterior and
        // restored by the destructor.
        anterior = SetModalRunner([this](QDialog& d) {
            auto* viewer = qobject_cast<TFormViewText*>(&d);
            EXPECT_NE(viewer, nullptr);
            if (viewer) {
                vistos << viewer->ftxt;
                EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Visualizar Arquivo: ") + viewer->ftxt);
            }
            return mrOk;
        });
        form.show();
        form.activateWindow();
        // The window must be active for the focus checks, such as the period field holding focus
        // on opening.
        if (!QTest::qWaitForWindowActive(&form))
            ADD_FAILURE() << "window not active";
    }
    ~Tela() {
        SetModalRunner(anterior);
        GlobalState().CNPJ.clear();
        GlobalState().IE.clear();
    }
    void clicaOK() { QTest::mouseClick(form.ButtonOK, Qt::LeftButton); }
    // February 2024, every operation, normal file, into the database's folder; the file's path.
    QString geraFevereiro() {
        TypeText(form.MaskEditSintegra, QStringLiteral("022024"));
        form.cb2->setCurrentIndex(2);
        form.cb3->setCurrentIndex(0);
        form.DirectoryEdit->setText(banco.dirPath());
        clicaOK();
        return banco.dirPath() + QStringLiteral("/11222333000181_110042490114_20240201_20240229.txt");
    }
};

} // namespace

TEST(TFormGerarArquivo, ControlesAoAbrir) {
    Tela t;
    EXPECT_EQ(t.form.windowTitle(), QStringLiteral("Geração do arquivo"));
    EXPECT_EQ(t.form.cb2->count(), 3);
    EXPECT_EQ(t.form.cb2->itemText(2), QStringLiteral("Totalidade das operações do informante"));
    EXPECT_EQ(t.form.cb3->itemText(0), QStringLiteral("Normal"));
    // -1 means nothing is chosen on opening, which is what OK's checks refuse.
    EXPECT_EQ(t.form.cb2->currentIndex(), -1);
    EXPECT_EQ(t.form.cb3->currentIndex(), -1);
    EXPECT_EQ(t.form.Barra->maximum(), 15);
    EXPECT_EQ(t.form.ButtonOK->text(), QStringLiteral("&OK"));
    EXPECT_EQ(t.form.ButtonOK->toolTip(), QStringLiteral("Gerar arquivo sintegra - Convênio 57"));
    EXPECT_EQ(t.form.ButtonCancelar->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(QApplication::focusWidget(), t.form.MaskEditSintegra);

    // Enter moves on from the period and from the lists.
    QTest::keyClick(t.form.MaskEditSintegra, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), t.form.cb2);
    QTest::keyClick(t.form.cb2, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), t.form.cb3);
}

TEST(TFormGerarArquivo, OKVerificaOsQuatroCamposNaOrdem) {
    Tela t;
    // The field is emptied so that the fourth check, on the folder, has something to refuse.
    t.form.DirectoryEdit->clear();
    const struct {
        std::function<void()> preenche;
        QWidget* foco;
        const char* mensagem;
    } passos[] = {
        {[] {}, t.form.MaskEditSintegra, "Entre com o período de apuração"},
        {[&] { TypeText(t.form.MaskEditSintegra, QStringLiteral("022024")); }, t.form.cb2,
         "Escolha o tipo de natureza das operações"},
        {[&] { t.form.cb2->setCurrentIndex(2); }, t.form.cb3, "Escolha a finalidade do arquivo"},
        {[&] { t.form.cb3->setCurrentIndex(0); }, t.form.DirectoryEdit, "Entre com o local onde será salvo o arquivo"},
    };
    // Each step fills one more field, and earlier fields stay filled, so every OK reports only the
    // first field still empty and puts focus on it.
    for (const auto& p : passos) {
        p.preenche();
        t.dialogs.clear();
        t.clicaOK();
        EXPECT_EQ(t.dialogs.texts(), QStringList{QString::fromUtf8(p.mensagem)});
        EXPECT_EQ(QApplication::focusWidget(), p.foco) << p.mensagem;
    }
    // The viewer never opened, so no file was generated.
    EXPECT_TRUE(t.vistos.isEmpty());
}

TEST(TFormGerarArquivo, GeraEMostraOArquivo) {
    Tela t;
    const QString arquivo = t.geraFevereiro();
    // The database holds only the informant row, so both entries and exits are empty, and both
    // 88SME and 88SMS are announced before success.
    EXPECT_EQ(t.dialogs.texts(),
              (QStringList{QStringLiteral("Não há registros de entradas. Será gerado o registro 88SME"),
                           QStringLiteral("Não há registros de saídas. Será gerado o registro 88SMS"),
                           QStringLiteral("Operação realizada com sucesso!")}));
    EXPECT_EQ(t.vistos, QStringList{arquivo});
    // After generating, the folder field holds the full file path, the progress bar is back to 0
    // and the status bar is cleared.
    EXPECT_EQ(t.form.DirectoryEdit->text(), arquivo);
    EXPECT_EQ(t.form.Barra->value(), 0);
    EXPECT_TRUE(t.form.StatusBar1->currentMessage().isEmpty());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Five records of 128 bytes each.
    EXPECT_EQ(f.size(), 5 * 128);
    f.close();

    // A second run recovers the folder from the file in the folder field and asks before replacing
    // the file: No (the preselected answer) leaves it as it was, Yes replaces it.
    t.form.cb3->setCurrentIndex(1);
    // With no queued answer the replace question takes its preselected No: the viewer does not
    // reopen, and byte 126 still holds the "1" written when cb3 was at index 0.
    t.dialogs.clear();
    t.clicaOK();
    const QString pergunta = QStringLiteral("O arquivo %1 já existe.\rDeseja substituí-lo?").arg(arquivo);
    ASSERT_EQ(t.dialogs.events.size(), 1);
    EXPECT_EQ(t.dialogs.events[0].kind, DialogKind::ConfirmNo);
    EXPECT_EQ(t.dialogs.events[0].text, pergunta);
    EXPECT_EQ(t.vistos.size(), 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(126).right(1), QByteArray("1"));
    f.close();
    t.dialogs.clear();
    // Yes replaces the file: byte 126 now holds "2", and the folder still has a single .txt, so no
    // second file was created.
    t.dialogs.confirmAnswers << true;
    t.clicaOK();
    EXPECT_EQ(t.dialogs.texts().value(0), pergunta);
    EXPECT_EQ(t.dialogs.lastText(), QStringLiteral("Operação realizada com sucesso!"));
    EXPECT_EQ(t.vistos.size(), 2);
    EXPECT_EQ(t.vistos.last(), arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(126).right(1), QByteArray("2"));
    EXPECT_EQ(QDir(t.banco.dirPath()).entryList({QStringLiteral("*.txt")}).size(), 1);
}

TEST(TFormGerarArquivo, PeriodoQueNaoEhMes) {
    Tela t;
    // "132020" has month 13: an error dialog comes up, focus returns to the period, and no file,
    // viewer opening or progress is left.
    TypeText(t.form.MaskEditSintegra, QStringLiteral("132020"));
    t.form.cb2->setCurrentIndex(0);
    t.form.cb3->setCurrentIndex(0);
    t.form.DirectoryEdit->setText(t.banco.dirPath());
    t.clicaOK();
    ASSERT_EQ(t.dialogs.events.size(), 1);
    EXPECT_EQ(t.dialogs.events[0].kind, DialogKind::Error);
    EXPECT_TRUE(t.dialogs.events[0].text.startsWith(QStringLiteral("Período de apuração inválido: 13/2020")));
    EXPECT_EQ(QApplication::focusWidget(), t.form.MaskEditSintegra);
    EXPECT_TRUE(t.vistos.isEmpty());
    EXPECT_EQ(t.form.Barra->value(), 0);
    EXPECT_TRUE(QDir(t.banco.dirPath()).entryList({QStringLiteral("*.txt")}).isEmpty());
}

TEST(TFormGerarArquivo, AoAbrirAtualizaOEsquema) {
    // This database starts without TBNF; showing the screen creates it and TBGNRE without raising
    // any message.
    TempDatabase banco({TempDatabase::Conteudo::Vazio, true});
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    ASSERT_FALSE(ClaApiFdb::TableExists(banco.db(), QStringLiteral("TBNF")));
    TFormGerarArquivo form;
    form.show();
    EXPECT_TRUE(ClaApiFdb::TableExists(banco.db(), QStringLiteral("TBNF")));
    EXPECT_TRUE(ClaApiFdb::TableExists(banco.db(), QStringLiteral("TBGNRE")));
    EXPECT_TRUE(dialogs.events.isEmpty());
}

// A stored note whose participant IE fails its check digits does not stop the month: the file is
// written and shown, then the list of problems with the note each one comes from.
TEST(TFormGerarArquivo, ProblemasDosDadosMostradosDepoisDoArquivo) {
    Tela t;
    // MESANOAPU 022024 places the note in the February period that geraFevereiro generates.
    ASSERT_EQ(t.banco.exec(QStringLiteral(
                  "INSERT INTO TBNF (ID, CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, DTSAIENT, IE, UF, CFOP, VLRTOTAL, "
                  "VLRBC, VLRICMS, SITUACAO, MESANOAPU, TIPOEMISSAO, TIPO) VALUES (0, '99888777000100', '000000042', "
                  "'55', '1', '2024-02-10', '2024-02-10', '114814878110', 'SP', '5102', 100, 100, 18, '1', '022024', "
                  "'P', 'DIG')")),
              QString());
    const QString arquivo = t.geraFevereiro();
    EXPECT_TRUE(t.dialogs.lastText().startsWith(QStringLiteral("O arquivo foi gravado, mas a conferência encontrou")))
        << qPrintable(t.dialogs.texts().join(QLatin1Char('|')));
    // The viewer opens twice: first on the generated file, then on the problem list, which is read
    // here as Latin-1.
    ASSERT_EQ(t.vistos.size(), 2);
    EXPECT_EQ(t.vistos[0], arquivo);
    EXPECT_TRUE(QFile::exists(arquivo));
    QFile lista(t.vistos[1]);
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(lista.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("inscrição estadual inválida para a UF SP: 114814878110\n    Documento: "
                                              "Nota fiscal modelo 55, série 1, nº 000042, de 10/02/2024")))
        << qPrintable(texto);
}
