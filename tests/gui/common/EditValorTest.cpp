// The amount box: whatever way the focus arrives, what is typed replaces what was shown, and what
// is read back is exactly what the box shows.
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "common/gui/TEditValor.h"
#include "common/gui/TFieldChecks.h"
#include "common/gui/ZepControles.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A small screen: a text field, then two amount boxes, Enter acting as Tab.
struct Tela {
    QDialog janela;
    QLineEdit* nome;
    TEditValor* valor;
    TEditValor* outro;
    TFieldChecks* checks;
    Tela() {
        auto* grid = new QGridLayout(&janela);
        nome = CriaEditRotulado(&janela, grid, "EditNome", QStringLiteral("Nome"), QString(), 10);
        valor = CriaEditValor(&janela, grid, "EditValor", QStringLiteral("Valor"));
        outro = CriaEditValor(&janela, grid, "EditOutro", QStringLiteral("Outro"));
        checks = new TFieldChecks(&janela);
        ShowActive(janela);
    }
};

} // namespace

// "500" typed after any way of arriving stores 500,00, never 0,00500 read as 0,01.
TEST(EditValor, OQueSeDigitaSubstituiOQueEstavaPorQualquerCaminho) {
    ScriptedDialogs dialogs;
    const struct {
        const char* digitado;
        const char* mostrado;
        qint64 centavos;
    } casos[] = {
        {"500", "500,00", 50000},
        {"30", "30,00", 3000},
        {"1234,5", "1.234,50", 123450},
        {"1.234,56", "1.234,56", 123456},
        {"12,345", "12,34", 1234}, // the third decimal is refused, not rounded
        {"7,9,1", "7,91", 791},    // one comma only
        {"-8a", "8,00", 800},      // no sign, no letters
        {",05", "0,05", 5},
    };
    for (const Chegada como : kChegadas)
        for (const auto& c : casos) {
            Tela t;
            t.valor->PoeValor(0);
            DigitaChegando(t.valor, como, QString::fromUtf8(c.digitado));
            const QString rotulo = QString::fromUtf8(c.digitado) + QLatin1Char(' ') + QLatin1String(NomeChegada(como));
            EXPECT_EQ(t.valor->text(), QString::fromUtf8(c.mostrado)) << qPrintable(rotulo);
            qint64 lido = -1;
            EXPECT_TRUE(t.valor->Valor(lido)) << qPrintable(rotulo);
            EXPECT_EQ(lido, c.centavos) << qPrintable(rotulo);
        }
}

// A click selects the whole text; dragging over part of it keeps the part the user chose.
TEST(EditValor, CliqueSelecionaTudoEArrastarSelecionaOTrecho) {
    Tela t;
    t.valor->PoeValor(123456);
    t.nome->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QTest::mouseClick(t.valor, Qt::LeftButton, Qt::NoModifier, QPoint(t.valor->width() / 2, t.valor->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(t.valor->selectedText(), QStringLiteral("1.234,56"));

    t.nome->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    const int y = t.valor->height() / 2;
    const QPoint fim(t.valor->width() - 6, y);
    QPoint inicio = fim;
    while (inicio.x() > 0 && t.valor->cursorPositionAt(inicio) > t.valor->text().size() - 2)
        inicio.rx() -= 1;
    QTest::mousePress(t.valor, Qt::LeftButton, Qt::NoModifier, inicio);
    QMouseEvent move(QEvent::MouseMove, QPointF(fim), t.valor->mapToGlobal(QPointF(fim)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t.valor, &move);
    QTest::mouseRelease(t.valor, Qt::LeftButton, Qt::NoModifier, fim);
    QApplication::processEvents();
    EXPECT_EQ(t.valor->selectedText(), QStringLiteral("56"));
}
