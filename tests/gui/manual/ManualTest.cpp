// The user manual: its pictures are taken here from the real screens, driven as a user would, and
// the PDF the build prints from it is checked. With ZEP_MANUAL_SHOTS=<folder> set, the pictures
// are also written there (docs/manual/img refreshes the manual's own).
#include "../../unit/informantes/InformantesFixtures.h"
#include "CamposID.h"
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "app/gui/TFormMain.h"
#include "app/gui/TFormSelCNPJ.h"
#include "app/gui/TFormZepID.h"
#include "common/GlobalState.h"
#include "db/ClaApiFdb.h"
#include "db/ZepSql.h"
#include "documents/gui/TFormManuProd.h"
#include "documents/gui/TFormSelParticipante.h"
#include "sintegra/gui/TFormGerarArquivo.h"
#include "view/gui/TFormViewText.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace informantes_teste;

namespace {

// A picture worth printing: the window's size and more than a couple of colours (not blank).
void confereFoto(const QImage& foto, const QWidget& janela, const QString& nome) {
    // An ASSERT in a void helper only leaves this helper; the calling test goes on.
    ASSERT_FALSE(foto.isNull()) << qPrintable(nome);
    // Dividing by devicePixelRatio compares in logical pixels, so a high-DPI grab still matches
    // the widget's size.
    EXPECT_EQ(foto.size() / foto.devicePixelRatio(), janela.size()) << qPrintable(nome);
    QSet<QRgb> cores;
    // Samples every third pixel in both directions and stops at 16 distinct colours; a picture
    // with fewer than 16 is taken as blank.
    for (int y = 0; y < foto.height() && cores.size() < 16; y += 3)
        for (int x = 0; x < foto.width() && cores.size() < 16; x += 3)
            cores.insert(foto.pixel(x, y));
    EXPECT_GE(cores.size(), 16) << qPrintable(nome) << " looks blank";
}

// Collects the names in src="img/..." of the manual's img tags; when Manual.html cannot be opened
// the set is empty, and the final comparison with the pictures taken fails.
QSet<QString> figurasDoManual() {
    QFile f(QStringLiteral(ZEP_MANUAL_SOURCE "/Manual.html"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(f.readAll());
    QSet<QString> nomes;
    static const QRegularExpression img(QStringLiteral(R"re(<img\b[^>]*\bsrc="img/([^"]+)")re"));
    for (auto it = img.globalMatch(html); it.hasNext();)
        nomes.insert(it.next().captured(1));
    return nomes;
}

class ManualTelas : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    std::unique_ptr<TDMZep> dm;
    ScriptedDialogs dialogs;
    std::unique_ptr<TFormMain> w;
    // Empty when the variable is unset; the pictures are then only checked, not saved.
    QString destino = qEnvironmentVariable("ZEP_MANUAL_SHOTS");
    // The name of each picture taken, compared with the manual's figures at the end of the test.
    QStringList tiradas;

    void SetUp() override {
        if (!TDMZep::Instance())
            dm = std::make_unique<TDMZep>();
        w = std::make_unique<TFormMain>(tmp.path() + QStringLiteral("/ZEP/Bin"));
    }
    void TearDown() override {
        SetModalRunner(nullptr);
        w.reset();
        DMZep().Desconecta();
        DMZep().CDSINF().clear();
    }

    // The window is made active and pending events are processed before the grab, so the picture
    // shows the painted state.
    void foto(QWidget& janela, const QString& nome) {
        // foto both checks and records each picture; a name taken twice would appear twice in
        // tiradas and break the final comparison.
        ShowActive(janela);
        QApplication::processEvents();
        const QImage imagem = janela.grab().toImage();
        confereFoto(imagem, janela, nome);
        tiradas << nome;
        if (!destino.isEmpty()) {
            EXPECT_TRUE(imagem.save(destino + QLatin1Char('/') + nome)) << qPrintable(nome);
        }
    }
    QAction* menu(const char* nome) { return w->findChild<QAction*>(QString::fromLatin1(nome)); }
    void executaSql(const QString& sql) {
        const TResultado r = ZepSql::Executa(DMZep().IBCConnection(), sql);
        EXPECT_TRUE(r) << qPrintable(r.Texto());
    }
};

} // namespace

TEST_F(ManualTelas, CadaTarefaDoManualTemSuaTela) {
    foto(*w, QStringLiteral("principal.png"));

    // Creating the informant: the identification screen filled in, then OK.
    TDadosInformante d = DadosValidos();
    d.RazSocial = QStringLiteral("PAPELARIA MODELO LTDA");
    d.Logradouro = QStringLiteral("RUA DO COMERCIO");
    SetModalRunner([&](QDialog& dlg) {
        auto& f = dynamic_cast<TFormZepID&>(dlg);
        dlg.show();
        for (const auto& [edit, valor] : CamposID(f, d))
            TypeText(edit, valor);
        foto(dlg, QStringLiteral("informante.png"));
        QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
        return dlg.result();
    });
    w->findChild<QToolButton*>(QStringLiteral("SpeedButtonNovo"))->click();
    // Everything after this point needs an open informant; the message texts are printed when
    // creation fails.
    ASSERT_TRUE(GlobalState().Ativo) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    foto(*w, QStringLiteral("principal-informante.png"));

    // Choosing among the informants.
    SetModalRunner([&](QDialog& dlg) {
        // These runners return Rejected right after the picture, so the screens change nothing,
        // and the informant created above stays open for the later screens.
        foto(dlg, QStringLiteral("selecionar.png"));
        return int(QDialog::Rejected);
    });
    menu("MenuAbrir")->trigger();

    // Three products are inserted straight into the open database so the product screen has rows
    // to show.
    for (const char* valores : {"'0001', 'CADERNO UNIVERSITARIO 96 FOLHAS', 'UN', '48202000'",
                                "'0002', 'CANETA ESFEROGRAFICA AZUL', 'UN', '96081000'",
                                "'0003', 'PAPEL SULFITE A4 500 FOLHAS', 'PCT', '48025610'"})
        executaSql(QStringLiteral("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE, NCM) VALUES (") +
                   QLatin1String(valores) + QLatin1Char(')'));
    SetModalRunner([&](QDialog& dlg) {
        foto(dlg, QStringLiteral("produtos.png"));
        return int(QDialog::Rejected);
    });
    menu("MenuProdutos")->trigger();

    executaSql(QStringLiteral("INSERT INTO TBPART (IDPART, NOME, CNPJ, CPF, IE, UF) VALUES "
                              "(0, 'DISTRIBUIDORA DE PAPEIS BOA VISTA LTDA', '11444777000161', '', 'ISENTO', 'MG')"));
    SetModalRunner([&](QDialog& dlg) {
        foto(dlg, QStringLiteral("participantes.png"));
        return int(QDialog::Rejected);
    });
    menu("MenuParticipantesManutencao")->trigger();

    // Generating last month's file and seeing it in the viewer.
    const QString periodo = QDate::currentDate().addMonths(-1).toString(QStringLiteral("MMyyyy"));
    bool viu = false;
    SetModalRunner([&](QDialog& dlg) {
        if (auto* viewer = qobject_cast<TFormViewText*>(&dlg)) {
            // A fixed viewer size keeps the picture's dimensions the same on every run.
            viewer->resize(760, 460);
            foto(dlg, QStringLiteral("visualizar.png"));
            viu = true;
            return int(QDialog::Accepted);
        }
        auto& f = dynamic_cast<TFormGerarArquivo&>(dlg);
        dlg.show();
        TypeText(f.MaskEditSintegra, periodo);
        f.cb2->setCurrentIndex(2);
        f.cb3->setCurrentIndex(0);
        foto(dlg, QStringLiteral("gerar.png"));
        QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    w->findChild<QToolButton*>(QStringLiteral("SpeedButtonGerarArquivoSint"))->click();
    EXPECT_TRUE(viu) << qPrintable(dialogs.texts().join(QLatin1Char('|')));

    // Every picture the manual shows was taken here, and every one taken is shown.
    tiradas.sort();
    QStringList usadas = figurasDoManual().values();
    usadas.sort();
    EXPECT_EQ(tiradas, usadas);
}

// Checks the PDF the build wrote: its path ends in Doc/Manual.PDF, it has the %PDF- header and the
// %%EOF trailer, and it has at least five page objects.
TEST(ManualPdf, OBuildImprimeOManualNaPastaDoc) {
    QFile pdf(QStringLiteral(ZEP_MANUAL_PDF));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << ZEP_MANUAL_PDF;
    EXPECT_TRUE(pdf.fileName().endsWith(QStringLiteral("/Doc/Manual.PDF")));
    const QByteArray conteudo = pdf.readAll();
    EXPECT_TRUE(conteudo.startsWith("%PDF-"));
    EXPECT_TRUE(conteudo.trimmed().endsWith("%%EOF"));
    // The negative lookahead skips /Type /Pages tree nodes, so only single page objects are
    // counted.
    static const QRegularExpression pagina(QStringLiteral(R"(/Type\s*/Page(?!s))"));
    int paginas = 0;
    for (auto it = pagina.globalMatch(QString::fromLatin1(conteudo)); it.hasNext(); it.next())
        ++paginas;
    EXPECT_GE(paginas, 5);
    // The pictures went in with the text.
    EXPECT_GE(conteudo.count("/Subtype /Image"), figurasDoManual().size());
}
