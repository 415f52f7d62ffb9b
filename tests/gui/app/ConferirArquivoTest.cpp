// "Conferir Arquivo SINTEGRA...": usable without an informant, checks the chosen file under the
// gauge and shows the report from the Temp folder in the viewer.
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "app/gui/TFormMain.h"
#include "common/TClaPath.h"
#include "common/TGaugeCla.h"
#include "common/gui/ZepForms.h"
#include "view/gui/TFormViewText.h"
#include "view/gui/TZepTextView.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct GaugeGravado final : TGaugeWindow {
    QStringList* log;
    explicit GaugeGravado(QStringList* l) : log(l) {}
    void open(const QString& caption, const QString& message, int) override { *log << caption + u'|' + message; }
    void refresh(int, const QString&) override {}
    bool isCancelado() const override { return false; }
    void finish() override { *log << QStringLiteral("fim"); }
};

} // namespace

TEST(ConferirArquivoMenu, ConfereEMostraORelatorio) {
    QTemporaryDir tmp;
    ScriptedDialogs dialogs;
    // The window is built on a Bin folder inside the temporary directory, and the TabPath and
    // TempPath used below are read back from its Path().
    TFormMain w(tmp.path() + QStringLiteral("/ZEP/Bin"));
    const TClaPath& path = w.Path();
    // Every table file from the source folder is copied into TabPath, and any failed copy stops
    // the test.
    for (const QString& nome : QDir(SourceTabelasPath()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(SourceTabelasPath() + nome, path.TabPath + nome));

    QAction* acao = w.findChild<QAction*>(QStringLiteral("MenuConferirArquivo"));
    ASSERT_NE(acao, nullptr);
    EXPECT_EQ(acao->text(), QStringLiteral("C&onferir Arquivo SINTEGRA..."));
    EXPECT_TRUE(acao->isEnabled()); // no informant open

    // The empty month with a wrong count of 90 lines at position 126.
    QFile fixture(FixturePath(QStringLiteral("sintegra/mes_vazio_022024.txt")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    // The fixture must end in "1\r\n". Changing that '1' to '2' makes the last line claim two
    // type-90 records while the file holds one, which is the single error the report is expected
    // to quote.
    ASSERT_EQ(bytes.right(3), QByteArray("1\r\n"));
    bytes[bytes.size() - 3] = '2';
    const QString arquivo = tmp.filePath(QStringLiteral("mes.txt"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QStringList gauge;
    // Each gauge TGaugeCla opens now records into `gauge`. The factory is reset after the block so
    // later tests do not keep the recorder.
    TGaugeCla::SetWindowFactory([&gauge] { return std::make_unique<GaugeGravado>(&gauge); });
    QStringList vistos;
    qint64 linhasVistas = 0;
    {
        // Every modal dialog shown inside this block runs this lambda instead of waiting for a
        // user. It stores the viewer's file name and line count and answers mrOk. The guard undoes
        // the runner when the block ends.
        ModalRunnerGuard runner([&](QDialog& d) {
            auto* viewer = qobject_cast<TFormViewText*>(&d);
            EXPECT_NE(viewer, nullptr);
            if (viewer) {
                vistos << viewer->ftxt;
                linhasVistas = viewer->TextView->lineCount();
            }
            return mrOk;
        });
        // Only one file answer is queued, so the second trigger meets an empty queue and acts as a
        // cancelled chooser. That is why exactly one viewer and one gauge open are expected.
        dialogs.fileAnswers << QStringList{arquivo};
        acao->trigger();
        // Cancelling the file chooser does nothing.
        acao->trigger();
    }
    TGaugeCla::SetWindowFactory(nullptr);

    EXPECT_EQ(gauge, QStringList({QStringLiteral("Conferindo arquivo SINTEGRA|mes.txt"), QStringLiteral("fim")}));
    const QString relatorio = path.TempPath + QStringLiteral("conferencia_sintegra.txt");
    EXPECT_EQ(vistos, QStringList{relatorio});
    QFile f(relatorio);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The report is decoded as Latin-1, and the accented words in the expected text only match if
    // it is written in that encoding.
    const QString texto = QString::fromLatin1(f.readAll());
    // The viewer's line count must equal the number of CRLF terminators in the report.
    EXPECT_EQ(linhasVistas, texto.count(QStringLiteral("\r\n")));
    EXPECT_TRUE(
        texto.contains(QStringLiteral("Linha 5, registro 90, campo Número de registros tipo 90 (126-126): erro: "
                                      "a posição 126 informa 2 registros 90; o arquivo tem 1\r\n")))
        << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("Total: 1 erro, 0 avisos"))) << qPrintable(texto);
    // No message box: the report says it all.
    for (const auto& e : dialogs.events)
        EXPECT_NE(e.kind, DialogKind::Error) << qPrintable(e.text);
}
