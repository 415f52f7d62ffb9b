// Every amount box of the two note screens and their item editors, reached by every way the focus
// can arrive, keeps exactly what was typed: in the database for the note headers, in the item the
// editor hands to its note screen for the items.
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "TestSupport.h"
#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "db/ZepDinheiro.h"
#include "documents/gui/TFormCadNewITNF.h"
#include "documents/gui/TFormCadNewITNF61.h"
#include "documents/gui/TFormNF.h"
#include "documents/gui/TFormNF61.h"
#include "documents/gui/TFormSelParticipante.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The same constant is inserted as the participant's CNPJ in SetUp and typed into the header's
// CNPJ box, so the typed number matches the stored row.
const QString kCnpj = QStringLiteral("11444777000161");

// The text typed into the n-th box of round r and its cents: whole amounts, one decimal and two
// decimals in turn, different in every box and round.
struct Digitado {
    QString texto;
    qint64 centavos;
};
// Worked numbers: round 0, box 0 gives inteiro 10 and case 0, so "10" and 1000 cents; round 0, box
// 1 gives 20 and case 1, so "20,5" and 2050; round 0, box 2 gives 30 and case 2, so "30,07" and
// 3007. The integer part 10·(n+1)+rodada differs between boxes while rodada stays below 10.
Digitado valorDigitado(int rodada, int n) {
    const qint64 inteiro = 10 * (n + 1) + rodada;
    switch ((rodada + n) % 3) {
    case 0:
        return {QString::number(inteiro), inteiro * 100};
    case 1:
        return {QString::number(inteiro) + QStringLiteral(",5"), inteiro * 100 + 50};
    default:
        return {QString::number(inteiro) + QStringLiteral(",07"), inteiro * 100 + 7};
    }
}

// Because (rodada+n) mod size takes every residue as rodada runs from 0 to size−1, each box meets
// each arrival exactly once over kRodadas rounds, and neighbouring boxes get different arrivals in
// the same round.
Chegada chegada(int rodada, int n) {
    return kChegadas[(rodada + n) % std::size(kChegadas)];
}

// One round per arrival; together with the rotation in chegada this covers every box with every
// arrival.
constexpr int kRodadas = int(std::size(kChegadas));

class CaixasDeValorNotas : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalState().Clear();
        path.TabPath = SourceTabelasPath();
        QDir().mkpath(path.TempPath);
        TClaPath::SetInstance(&path);
        // Modal dialogs started through the runner are handed to responder; while it is empty they
        // are answered as rejected. Only a test that sets responder fills a nested editor.
        SetModalRunner([this](QDialog& d) { return responder ? responder(d) : int(QDialog::Rejected); });
        // exec returns an empty string on success and the error text otherwise, so comparing with
        // QString() shows the database message when an insert fails.
        ASSERT_TRUE(banco.ok());
        // Product used by every item editor in these tests.
        ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE, NCM) VALUES ('LAP1', "
                                            "'LAPIS', 'UN', '96091000')")),
                  QString());
        // Participant whose CNPJ, UF and IE the header test types, so leaving the CNPJ box finds a
        // stored participant.
        ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBPART (IDPART, NOME, CNPJ, CPF, IE, UF) VALUES (0, "
                                            "'PAPEIS SA', :C, '', 'ISENTO', 'SP')"),
                             {{":C", kCnpj}}),
                  QString());
    }
    // The runner and the path instance are cleared before the fixture's members are destroyed, so
    // no global keeps a pointer to the destroyed path or to this fixture's responder.
    void TearDown() override {
        SetModalRunner(nullptr);
        TClaPath::SetInstance(nullptr);
        GlobalState().Clear();
    }

    ModalRunner responder;
    QTemporaryDir dir;
    // dir is declared before path, so it is constructed first and dir.path() is valid here;
    // reordering these members would build the path from an empty directory.
    TClaPath path{dir.path() + QStringLiteral("/ZEP/Bin")};
    TempDatabase banco;
    ScriptedDialogs dialogs;
};

} // namespace

// The fiscal note's fourteen amounts, saved as a voided document (which skips the check against
// the items, so every box can take any amount).
TEST_F(CaixasDeValorNotas, CabecalhoDaNotaFiscal) {
    // Last month's date feeds both the period and the emission date, keeping the two consistent.
    const QDate dia = QDate::currentDate().addMonths(-1);
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        TFormNF f;
        ShowActive(f);
        TypeText(f.MaskEditMesAno, dia.toString(QStringLiteral("MMyyyy")));
        TypeText(f.EditModelo, QStringLiteral("01"));
        TypeText(f.EditSerie, QStringLiteral("1"));
        // The number changes each round, so each round identifies a new note.
        TypeText(f.EditNumNF, QString::number(10 + rodada));
        MoveFocus(f.EditCGC);
        QApplication::processEvents();
        ShowActive(f);
        TypeText(f.EditCGC, kCnpj);
        TypeText(f.EditUF, QStringLiteral("SP"));
        TypeText(f.EditIE, QStringLiteral("ISENTO"));
        TypeText(f.DateEditEmissao, dia.toString(QStringLiteral("ddMMyyyy")));
        // Queued Yes for the confirmation raised when the focus leaves the emission date; without
        // it the note stays unidentified and the next assertion fails.
        dialogs.confirmAnswers.enqueue(true);
        MoveFocus(f.EditCFOP);
        QApplication::processEvents();
        ASSERT_TRUE(f.Identificada()) << qPrintable(dialogs.texts().join('|'));
        TypeText(f.EditCFOP, QStringLiteral("5102"));
        MoveFocus(f.cbemissao);
        // Index 3 is the situation the heading names as voided, the one under which OK skips the
        // item check.
        f.cbSituacao->setCurrentIndex(3);
        const struct {
            QLineEdit* caixa;
            const char* coluna;
        } caixas[] = {{f.CEBCIcms, "VLRBC"},           {f.CEIcms, "VLRICMS"},       {f.CEBCIcmsST, "VLRBCST"},
                      {f.CEIcmsST, "VLRICMSST"},       {f.CETotProd, "VLRPROD"},    {f.CEFrete, "VLRFRETE"},
                      {f.CeSeguro, "VLRSEGURO"},       {f.CEOutDesp, "VLROUTDESP"}, {f.CEIPI, "VLRIPI"},
                      {f.CETotalNF, "VLRTOTAL"},       {f.CEDescontos, "VLRDESC"},  {f.CVrPisCofins, "VLRPISCOF"},
                      {f.CServTributado, "VLRSERVIC"}, {f.CCompValor, "VLRCOMPLE"}};
        // Box n in this round is reached by arrival chegada(rodada, n) and receives
        // valorDigitado(rodada, n).
        for (int n = 0; n < int(std::size(caixas)); ++n)
            DigitaChegando(caixas[n].caixa, chegada(rodada, n), valorDigitado(rodada, n).texto);
        // Taken before OK, while the note is still identified; the id then locates the saved row.
        const int id = f.IdNota();
        // Cleared so only the messages of the save are compared.
        dialogs.clear();
        f.ButtonOK->click();
        QApplication::processEvents();
        ASSERT_EQ(dialogs.texts(), QStringList{"Operação realizada com sucesso!"}) << rodada;
        // Round 0 reads VLRBC expecting 1000 cents for the typed "10"; the stream names column and
        // arrival on failure.
        for (int n = 0; n < int(std::size(caixas)); ++n)
            EXPECT_EQ(LeCentavos(banco.scalar(
                          QStringLiteral("SELECT %1 FROM TBNF WHERE ID = :ID").arg(QLatin1String(caixas[n].coluna)),
                          {{":ID", id}})),
                      valorDigitado(rodada, n).centavos)
                << caixas[n].coluna << " " << NomeChegada(chegada(rodada, n));
    }
}

TEST_F(CaixasDeValorNotas, ItemDaNotaFiscal) {
    TChaveNF nota;
    nota.modelo = QStringLiteral("55");
    nota.emissao = QDate(2024, 3, 10);
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        // A fresh editor per round, so no round starts with another's amounts.
        TFormCadNewITNF e(nullptr, nota);
        ShowActive(e);
        TypeText(e.EditProduto, QStringLiteral("LAP1"));
        TypeText(e.EditCfop, QStringLiteral("5102"));
        TypeText(e.EditCST, QStringLiteral("000"));
        MoveFocus(e.EditQuantidade);
        QApplication::processEvents();
        const struct {
            QLineEdit* caixa;
            // Pointer to the TItemNF member each box should fill, letting one loop compare every
            // box with Item().
            qint64 TItemNF::* campo;
        } caixas[] = {{e.EditQuantidade, &TItemNF::qtd},    {e.EditValor, &TItemNF::vlrProd},
                      {e.EditBcIcms, &TItemNF::bc},         {e.EditBcST, &TItemNF::bcst},
                      {e.EditAliqIcms, &TItemNF::aliqIcms}, {e.EditVrIPI, &TItemNF::vlrIpi},
                      {e.EditDesconto, &TItemNF::desc}};
        for (int n = 0; n < int(std::size(caixas)); ++n)
            DigitaChegando(caixas[n].caixa, chegada(rodada, n), valorDigitado(rodada, n).texto);
        dialogs.clear();
        e.ButtonOK->click();
        ASSERT_EQ(e.result(), int(QDialog::Accepted)) << qPrintable(dialogs.texts().join('|'));
        // Quantity and rate are compared in hundredths too: round 0 types "10" into the quantity
        // for qtd 1000 and "50,5" into the rate for aliqIcms 5050.
        for (int n = 0; n < int(std::size(caixas)); ++n)
            EXPECT_EQ(e.Item().*caixas[n].campo, valorDigitado(rodada, n).centavos)
                << qPrintable(caixas[n].caixa->objectName()) << " " << NomeChegada(chegada(rodada, n));
    }
}

// The consumer-note item, its ICMS base included.
TEST_F(CaixasDeValorNotas, ItemDaNotaDeConsumidor) {
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        // Built without arguments, unlike the fiscal-note item editor, which receives the note's
        // key.
        TFormCadNewITNF61 e;
        ShowActive(e);
        TypeText(e.EditProduto, QStringLiteral("LAP1"));
        MoveFocus(e.EditQuantidade);
        QApplication::processEvents();
        const struct {
            QLineEdit* caixa;
            qint64 TItemNF61::* campo;
        } caixas[] = {{e.EditQuantidade, &TItemNF61::qtd}, {e.EditValor, &TItemNF61::vlrProd},
                      {e.EditDesconto, &TItemNF61::desc},  {e.EditAliqIcms, &TItemNF61::aliq},
                      {e.EditBcIcms, &TItemNF61::bc},      {e.EditIsenta, &TItemNF61::isenta},
                      {e.EditOutras, &TItemNF61::outras},  {e.edNaoTributada, &TItemNF61::ntrib}};
        for (int n = 0; n < int(std::size(caixas)); ++n)
            DigitaChegando(caixas[n].caixa, chegada(rodada, n), valorDigitado(rodada, n).texto);
        dialogs.clear();
        e.ButtonOK->click();
        ASSERT_EQ(e.result(), int(QDialog::Accepted)) << qPrintable(dialogs.texts().join('|'));
        for (int n = 0; n < int(std::size(caixas)); ++n)
            EXPECT_EQ(e.Item().*caixas[n].campo, valorDigitado(rodada, n).centavos)
                << qPrintable(caixas[n].caixa->objectName()) << " " << NomeChegada(chegada(rodada, n));
    }
}

// The consumer note's seven amounts, typed to agree with its one item (1.000,00 with 100,00 of
// discount at 10 %, 12,34 exempt, 5,60 other, 7,89 not taxed) and saved.
TEST_F(CaixasDeValorNotas, CabecalhoDaNotaDeConsumidor) {
    const QDate dia = QDate::currentDate().addMonths(-1);
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        TFormNF61 f;
        ShowActive(f);
        TypeText(f.MaskEditMesAno, dia.toString(QStringLiteral("MMyyyy")));
        MoveFocus(f.EditModelo);
        QApplication::processEvents();
        TypeText(f.EditNumNF, QString::number(20 + rodada));
        MoveFocus(f.EditUF);
        QApplication::processEvents();
        TypeText(f.DateEditEmissao, dia.toString(QStringLiteral("ddMMyyyy")));
        dialogs.confirmAnswers.enqueue(true);
        MoveFocus(f.CEBCIcms);
        QApplication::processEvents();
        ASSERT_TRUE(f.Identificada()) << qPrintable(dialogs.texts().join('|'));
        // Fills the nested editor so that its item gives a base of 1.000,00 − 100,00 = 900,00 and,
        // at 10 %, ICMS of 90,00, the amounts the header boxes must then match.
        responder = [](QDialog& d) {
            auto& e = dynamic_cast<TFormCadNewITNF61&>(d);
            ShowActive(e);
            TypeText(e.EditProduto, QStringLiteral("LAP1"));
            MoveFocus(e.EditQuantidade);
            TypeText(e.EditQuantidade, QStringLiteral("1"));
            TypeText(e.EditValor, QStringLiteral("1000"));
            TypeText(e.EditDesconto, QStringLiteral("100"));
            TypeText(e.EditAliqIcms, QStringLiteral("10"));
            TypeText(e.EditIsenta, QStringLiteral("12,34"));
            TypeText(e.EditOutras, QStringLiteral("5,6"));
            TypeText(e.edNaoTributada, QStringLiteral("7,89"));
            e.ButtonOK->click();
            const int r = e.result();
            // Hidden before returning so the note screen can be made active again; the result
            // returned is what the click on BtIncluirProduto receives.
            e.hide();
            return r;
        };
        f.BtIncluirProduto->click();
        // Cleared so any later modal dialog in this round is rejected instead of filled as an
        // item.
        responder = nullptr;
        ShowActive(f);
        // Confirms the stored item base is 900.00 before the header amounts are typed to agree
        // with it.
        ASSERT_EQ(banco
                      .scalar(QStringLiteral("SELECT CAST(VLRBC AS VARCHAR(20)) FROM TBITNF61 WHERE NUMNF = :N"),
                              {{":N", f.EditNumNF->text()}})
                      .toString(),
                  QStringLiteral("900.00"));
        // Texts are fixed rather than taken from valorDigitado because OK checks them against the
        // item; only the arrival still rotates per box.
        const struct {
            QLineEdit* caixa;
            const char* coluna;
            const char* texto;
            qint64 centavos;
        } caixas[] = {{f.CEBCIcms, "VLRBC", "900", 90000},           {f.CEIcms, "VLRICMS", "90", 9000},
                      {f.edValorIsento, "VLRISENTO", "12,34", 1234}, {f.edValorOutras, "VLROUTRAS", "5,6", 560},
                      {f.CEDescontos, "VLRDESC", "100", 10000},      {f.edValorNaoTributado, "VLRNTRIBU", "7,89", 789},
                      {f.CETotalNF, "VLRTOTAL", "900,00", 90000}};
        for (int n = 0; n < int(std::size(caixas)); ++n)
            DigitaChegando(caixas[n].caixa, chegada(rodada, n), QString::fromUtf8(caixas[n].texto));
        const int id = f.IdNota();
        dialogs.clear();
        f.ButtonOK->click();
        QApplication::processEvents();
        ASSERT_EQ(dialogs.texts(), QStringList{"Operação realizada com sucesso!"}) << rodada;
        for (int n = 0; n < int(std::size(caixas)); ++n)
            EXPECT_EQ(LeCentavos(banco.scalar(
                          QStringLiteral("SELECT %1 FROM TBNF61 WHERE ID = :ID").arg(QLatin1String(caixas[n].coluna)),
                          {{":ID", id}})),
                      caixas[n].centavos)
                << caixas[n].coluna << " " << NomeChegada(chegada(rodada, n));
    }
}
