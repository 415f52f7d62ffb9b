// Every amount box of the transport-document, GNRE and inventory-line screens, reached by every way
// the focus can arrive, stores exactly what was typed.
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "TestSupport.h"
#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "db/ZepDinheiro.h"
#include "records/gui/TFormCTRC.h"
#include "records/gui/TFormCadNewGNRE.h"
#include "records/gui/TFormZepNewInventario.h"
#include "records/gui/TFormZepProdInventario.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// CNPJ of the other party typed into the transport document in every round.
const QString kParte = QStringLiteral("99888777000100");

// The text typed into the n-th box of round r and the cents it stands for: whole amounts, one
// decimal and two decimals in turn, different in every box and round.
struct Digitado {
    // The exact text typed into the box, with a comma as the decimal separator.
    QString texto;
    // What the stored column must read back as, once LeCentavos has converted it.
    qint64 centavos;
};
// The whole part, 100 * (n + 1) + 7 * rodada, keeps boxes apart by hundreds and rounds apart by
// sevens. For example, rodada 0, n 1 gives inteiro 200 and case 1, so "200,5" and 20050. Rodada 0,
// n 2 gives "300,07" and 30007. Rodada 1, n 2 gives inteiro 307 and case 0, so "307" and 30700.
Digitado valorDigitado(int rodada, int n) {
    const qint64 inteiro = 100 * (n + 1) + 7 * rodada;
    // Adding the round to the box index rotates the three formats, so across the first three
    // rounds each box gets every format.
    switch ((rodada + n) % 3) {
    case 0:
        return {QString::number(inteiro), inteiro * 100};
    case 1:
        return {QString::number(inteiro) + QStringLiteral(",5"), inteiro * 100 + 50};
    default:
        return {QString::number(inteiro) + QStringLiteral(",07"), inteiro * 100 + 7};
    }
}

// The index (rodada + n) % size of kChegadas. The tests run one round per kChegadas entry, so box
// n meets every entry exactly once across the rounds, and in one round neighbouring boxes get
// different entries.
Chegada chegada(int rodada, int n) {
    return kChegadas[(rodada + n) % std::size(kChegadas)];
}

class CaixasDeValorRegistros : public ::testing::Test {
protected:
    // Every test starts from cleared global state with a fixed company CNPJ, IE and UF, and with a
    // TClaPath rooted in a fresh temporary folder. It also gets a database holding one product,
    // P1, for the inventory line to pick.
    void SetUp() override {
        GlobalState().Clear();
        GlobalState().CNPJ = QStringLiteral("11222333000181");
        GlobalState().IE = QStringLiteral("110042490114");
        GlobalState().UF = QStringLiteral("SP");
        path_ = std::make_unique<TClaPath>(pasta_.path());
        path_->TabPath = SourceTabelasPath();
        // Registered as the shared instance, so the forms find it. TearDown unregisters it before
        // path_ is destroyed.
        TClaPath::SetInstance(path_.get());
        ASSERT_TRUE(banco.ok());
        // exec returns an empty string on success, so any error text fails the setup.
        ASSERT_EQ(banco.exec("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE) VALUES ('P1', 'CADERNO', 'UN')"),
                  QString());
    }
    void TearDown() override {
        TClaPath::SetInstance(nullptr);
        GlobalState().Clear();
    }

    QTemporaryDir pasta_;
    std::unique_ptr<TClaPath> path_;
    TempDatabase banco;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(CaixasDeValorRegistros, DocumentoDeTransporte) {
    // Every modal dialog the form opens is rejected, including the participant list raised when
    // the focus reaches the CNPJ box.
    ModalRunnerGuard runner([](QDialog&) { return int(QDialog::Rejected); }); // no participant picked
    for (int rodada = 0; rodada < int(std::size(kChegadas)); ++rodada) {
        TFormCTRC f;
        ShowActive(f);
        TypeText(f.MaskEditMesAno, QStringLiteral("022024"));
        TypeText(f.EditModelo, QStringLiteral("08"));
        TypeText(f.EditSerie, QStringLiteral("U"));
        // A different document number in each round, so each round saves a new row that can be
        // found by its number.
        TypeText(f.EditNumNF, QString::number(100 + rodada));
        // Leaving the number for the CNPJ box is what opens the participant list. processEvents
        // lets it open and be rejected, and ShowActive makes the form active again before typing
        // resumes.
        MoveFocus(f.EditCGC);
        QApplication::processEvents();
        ShowActive(f);
        TypeText(f.EditCGC, kParte);
        TypeText(f.EditUF, QStringLiteral("SP"));
        TypeText(f.EditIE, QStringLiteral("ISENTO"));
        TypeText(f.DateEditEmissao, QStringLiteral("05022024"));
        TypeText(f.EditCFOP, QStringLiteral("1353"));
        // The buttons are chosen by their id in each button group.
        f.rtipo->button(2)->click();
        f.rSituacao->button(0)->click();
        // Each amount box is paired with the TBCTRC column it must end up in, so both loops below
        // walk the same list.
        const struct {
            QLineEdit* caixa;
            const char* coluna;
        } caixas[] = {{f.CEBCIcms, "VLRBC"},
                      {f.CEIcms, "VLRICMS"},
                      {f.edIsentas, "VLRISENTA"},
                      {f.edOutras, "VLROUTRA"},
                      {f.edTotal, "VLRTOTAL"}};
        for (int n = 0; n < int(std::size(caixas)); ++n)
            DigitaChegando(caixas[n].caixa, chegada(rodada, n), valorDigitado(rodada, n).texto);
        // Only messages raised by OK are compared, so earlier ones are dropped.
        dialogs.clear();
        f.ButtonOK->click();
        // The save must show the success message and nothing else. The round number is printed so
        // a failure can be traced to its arrivals.
        ASSERT_EQ(dialogs.texts(), QStringList{"Operação realizada com sucesso!"}) << rodada;
        for (int n = 0; n < int(std::size(caixas)); ++n)
            EXPECT_EQ(
                LeCentavos(banco.scalar(
                    QStringLiteral("SELECT %1 FROM TBCTRC WHERE NUMCTRC = :N").arg(QLatin1String(caixas[n].coluna)),
                    {{":N", QStringLiteral("%1").arg(100 + rodada, 6, 10, QLatin1Char('0'))}})),
                valorDigitado(rodada, n).centavos)
                << caixas[n].coluna << " " << NomeChegada(chegada(rodada, n));
    }
}

TEST_F(CaixasDeValorRegistros, GnreELinhaDeInventario) {
    for (int rodada = 0; rodada < int(std::size(kChegadas)); ++rodada) {
        TFormCadNewGNRE f;
        ShowActive(f);
        TypeText(f.EditIE, QStringLiteral("ISENTO"));
        f.cbUFFavo->setCurrentText(QStringLiteral("MG"));
        TypeText(f.DataGnre, QStringLiteral("10022024"));
        TypeText(f.editBancoGnre, QStringLiteral("001"));
        TypeText(f.editAgencia, QStringLiteral("1234"));
        // The GNRE number differs per round and is the key used to read the saved value back.
        TypeText(f.editNumeroGnre, QStringLiteral("AB%1").arg(rodada));
        // The GNRE has a single amount box, so it takes kChegadas[rodada] directly and meets each
        // arrival once across the rounds.
        DigitaChegando(f.ceValorGNRE, kChegadas[rodada], valorDigitado(rodada, 0).texto);
        TypeText(f.MaskEditMesAno, QStringLiteral("022024"));
        TypeText(f.editNumeroConvenio, QStringLiteral("PROT 41/08"));
        TypeText(f.DataVencimento, QStringLiteral("09022024"));
        f.ButtonOK->click();
        // On failure, the dialog texts collected so far explain why the form refused to close.
        ASSERT_EQ(f.result(), int(QDialog::Accepted)) << qPrintable(dialogs.texts().join('|'));
        EXPECT_EQ(LeCentavos(banco.scalar(QStringLiteral("SELECT VALOR FROM TBGNRE WHERE NUMERO = :N"),
                                          {{":N", QStringLiteral("AB%1").arg(rodada)}})),
                  valorDigitado(rodada, 0).centavos)
            << NomeChegada(kChegadas[rodada]);
    }

    // The inventory header is created once, in its own scope, so its form is closed before any
    // line is typed. IdInventario must come back positive for the lines to refer to it.
    int inventario = 0;
    {
        TFormZepNewInventario cabecalho;
        ShowActive(cabecalho);
        TypeText(cabecalho.edData, QStringLiteral("31012024"));
        TypeText(cabecalho.MaskEditMesAno, QStringLiteral("022024"));
        cabecalho.ButtonOK->click();
        inventario = cabecalho.IdInventario();
    }
    ASSERT_GT(inventario, 0);
    for (int rodada = 0; rodada < int(std::size(kChegadas)); ++rodada) {
        TFormZepProdInventario f(nullptr, inventario);
        ShowActive(f);
        // The product chosen: its check moves the focus on to the quantity.
        TypeText(f.EditProduto, QStringLiteral("P1"));
        MoveFocus(f.cbPosse);
        QApplication::processEvents();
        // Quantity and value use consecutive arrivals, so in every round they reach their boxes in
        // different ways.
        DigitaChegando(f.edQtd, chegada(rodada, 0), valorDigitado(rodada, 0).texto);
        DigitaChegando(f.edVrProduto, chegada(rodada, 1), valorDigitado(rodada, 1).texto);
        f.BtnIncluir->click();
        QApplication::processEvents();
        // QList::value(0) yields an empty list when the query returns no row. The size check then
        // catches a line that was never inserted, rather than reading out of range.
        const QVariantList linha = banco.rows(QStringLiteral("SELECT QTD, VRPRODUTO FROM TBPRINVITEM")).value(0);
        ASSERT_EQ(linha.size(), 2) << qPrintable(dialogs.texts().join('|'));
        EXPECT_EQ(LeCentavos(linha.at(0)), valorDigitado(rodada, 0).centavos) << NomeChegada(chegada(rodada, 0));
        EXPECT_EQ(LeCentavos(linha.at(1)), valorDigitado(rodada, 1).centavos) << NomeChegada(chegada(rodada, 1));
    }
}
