// A month typed from the screens with the keyboard: the products, a fiscal note whose discount is shared over
// three items of 100,00, a consumer note with two ICMS rates, a transport document, a GNRE and an
// inventory line. The file generated from it carries every typed value to the cent, and the
// program's checker accepts it without an error or a warning.
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "TestSupport.h"
#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "documents/gui/TFormCadNewITNF.h"
#include "documents/gui/TFormCadNewITNF61.h"
#include "documents/gui/TFormCadNewPro.h"
#include "documents/gui/TFormNF.h"
#include "documents/gui/TFormNF61.h"
#include "records/gui/TFormCTRC.h"
#include "records/gui/TFormCadNewGNRE.h"
#include "records/gui/TFormZepNewInventario.h"
#include "records/gui/TFormZepProdInventario.h"
#include "sintegra/TClaGeraArquivo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// CNPJ of the other party on the fiscal note and the transport document.
const QString kParte = QStringLiteral("11444777000161");

// Types into the focused field and presses Enter, as the user does.
void digita(const QString& texto) {
    // Whatever widget holds the focus receives the keys, so every step also checks that the
    // previous Enter moved the focus where the screen intends. A missing focus ends only this
    // helper, through the gtest assertion.
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    // An empty text presses only Enter, which passes a field without changing it.
    if (!texto.isEmpty())
        QTest::keyClicks(w, texto);
    QTest::keyClick(w, Qt::Key_Return);
    // Lets the focus move and any validation triggered by Enter finish before the next field is
    // typed.
    QApplication::processEvents();
}

// Returns the object name of the focused widget, or an empty string when nothing has focus, so the
// test can assert where the screen sent the cursor.
QString foco() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

class MesDigitado : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalState().Clear();
        GlobalState().CNPJ = QStringLiteral("11222333000181");
        GlobalState().IE = QStringLiteral("110042490114");
        GlobalState().UF = QStringLiteral("SP");
        // The program folder sits under ZEP/Bin inside the temporary folder. The folder named by
        // TempPath is created here so it exists before any screen or the generator uses it.
        path_ = std::make_unique<TClaPath>(pasta_.path() + QStringLiteral("/ZEP/Bin"));
        path_->TabPath = SourceTabelasPath();
        QDir().mkpath(path_->TempPath);
        TClaPath::SetInstance(path_.get());
        // Every modal dialog is handed to whatever responder holds at that moment. With no
        // responder it is rejected, so the test sets responder just before pressing an item button
        // and clears it after.
        SetModalRunner([this](QDialog& d) { return responder ? responder(d) : int(QDialog::Rejected); });
        ASSERT_TRUE(banco.ok());
        // The company record carries the same CNPJ and IE as the global state.
        ASSERT_EQ(banco.exec(QStringLiteral(
                      "INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, LOGRADOURO, NUMERO, COMPLETO, BAIRRO, MUNICIPIO, UF, "
                      "FAX, CEP, CONTATO, FONE, CONTIPI) VALUES ('11222333000181', '110042490114', 'PAPELARIA LTDA', "
                      "'RUA DAS FLORES', '123', '', 'CENTRO', 'SAO PAULO', 'SP', '', '01001000', 'MARIA', "
                      "'1133335555', 'N')")),
                  QString());
        // The products typed in their screen, field after field with Enter, then Enter on OK.
        for (const char* p : {"LAP1", "CAN1", "BOR1"}) {
            TFormCadNewPro editor;
            ShowActive(editor);
            // Code, description, unit and NCM. The count of products with this NCM must be 3
            // afterwards, which proves all three editors saved.
            for (const QString& t : {QString::fromLatin1(p), QStringLiteral("MATERIAL ") + QLatin1String(p),
                                     QStringLiteral("UN"), QStringLiteral("96091000")})
                digita(t);
            // After four Enters the focus must rest on OK, or a field was skipped or refused its
            // value.
            ASSERT_EQ(foco(), QStringLiteral("ButtonOK"));
            QTest::keyClick(editor.ButtonOK, Qt::Key_Return);
            ASSERT_EQ(editor.result(), QDialog::Accepted) << p << qPrintable(dialogs.texts().join('|'));
        }
        ASSERT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBPR WHERE NCM = '96091000'")).toInt(), 3);
        dialogs.clear();
    }
    void TearDown() override {
        SetModalRunner(nullptr);
        TClaPath::SetInstance(nullptr);
        GlobalState().Clear();
    }

    // The fiscal-note item editor filled field after field with Enter: product, CFOP, CST,
    // quantity, value, base, base ST, rate, IPI, discount; Enter on OK.
    static ModalRunner itemNF(const QString& produto, const QString& valor, const QString& base) {
        // Captured by value, so the texts stay alive until the editor opens, after this function
        // has returned.
        return [=](QDialog& d) {
            // A dynamic_cast to a reference throws std::bad_cast if some other dialog opens in
            // place of the item editor.
            auto& e = dynamic_cast<TFormCadNewITNF&>(d);
            ShowActive(e);
            for (const QString& t :
                 {produto, QStringLiteral("5102"), QStringLiteral("000"), QStringLiteral("1"), valor, base,
                  QStringLiteral("0"), QStringLiteral("18"), QStringLiteral("0"), QStringLiteral("0")})
                digita(t);
            // Ten values with Enter must leave the focus on OK.
            EXPECT_EQ(foco(), QStringLiteral("ButtonOK"));
            QTest::keyClick(e.ButtonOK, Qt::Key_Return);
            const int r = e.result();
            // Hidden before returning, so the note form can take the activation back.
            e.hide();
            return r;
        };
    }

    // The consumer-note item editor: product, quantity, value, discount, rate, then OK (the base
    // box proposes the value for a taxed item).
    static ModalRunner itemNF61(const QString& produto, const QString& valor, const QString& aliq) {
        return [=](QDialog& d) {
            auto& e = dynamic_cast<TFormCadNewITNF61&>(d);
            ShowActive(e);
            for (const QString& t : {produto, QStringLiteral("1"), valor, QStringLiteral("0"), aliq})
                digita(t);
            // Five values with Enter leave the focus on the base box, which must already propose
            // the value with two decimals, "100" becoming "100,00".
            EXPECT_EQ(foco(), QStringLiteral("EditBcIcms"));
            EXPECT_EQ(e.EditBcIcms->text(), valor + QStringLiteral(",00"));
            e.ButtonOK->click();
            const int r = e.result();
            e.hide();
            return r;
        };
    }

    ModalRunner responder;
    QTemporaryDir pasta_;
    std::unique_ptr<TClaPath> path_;
    TempDatabase banco;
    ScriptedDialogs dialogs;
};

// A numeric field: the digits of the value (cents, or thousandths of a quantity), zero-filled.
QString N(qint64 valor, int largura) {
    return QStringLiteral("%1").arg(valor, largura, 10, QLatin1Char('0'));
}

// Keeps the records whose text starts with the type. For "61" the third character must also be a
// space, so "61R" records are not counted among the "61" ones.
QStringList doTipo(const QStringList& registros, const QString& tipo) {
    QStringList l;
    for (const QString& r : registros)
        if (r.startsWith(tipo) && (tipo != QLatin1String("61") || r.at(2) == QLatin1Char(' ')))
            l << r;
    return l;
}

} // namespace

TEST_F(MesDigitado, CadaValorDigitadoChegaAoArquivoEOConferenteAceita) {
    // The fiscal note: 3 items of 100,00, a discount of 10,00 on the header, base and ICMS as printed.
    {
        TFormNF f;
        ShowActive(f);
        // The note screen opens on the month, and the Enter presses walk through month, model,
        // series and number.
        ASSERT_EQ(foco(), QStringLiteral("MaskEditMesAno"));
        digita(QStringLiteral("032024"));
        digita(QStringLiteral("55"));
        digita(QStringLiteral("1"));
        digita(QStringLiteral("321")); // the participant list opens and is closed: the document is typed
        ShowActive(f);
        // After the participant list is closed, the focus must land on the CNPJ box.
        ASSERT_EQ(foco(), QStringLiteral("EditCGC"));
        digita(kParte);
        digita(QStringLiteral("SP"));
        digita(QStringLiteral("ISENTO"));
        ASSERT_EQ(foco(), QStringLiteral("DateEditEmissao"));
        digita(QStringLiteral("05032024"));
        ASSERT_TRUE(f.Identificada()) << qPrintable(dialogs.texts().join('|'));
        digita(QStringLiteral("5102"));
        digita(QString()); // cbemissao
        // Down on the situation box moves its choice one item before Enter passes it on.
        QTest::keyClick(f.cbSituacao, Qt::Key_Down);
        digita(QString());
        // BC, ICMS, BC-ST, ICMS-ST, products, freight, insurance, other, IPI, total, discount, PIS, service, complement
        for (const char* v : {"290", "52,2", "0", "0", "300", "0", "0", "0", "0", "290", "10", "0", "0", "0"})
            digita(QString::fromLatin1(v));
        // Enter passes the empty item grid to the button that adds an item.
        ASSERT_EQ(foco(), QStringLiteral("BtIncluirProduto"));
        const struct {
            const char* produto;
            const char* base;
        } itens[] = {{"LAP1", "96,67"}, {"CAN1", "96,67"}, {"BOR1", "96,66"}};
        for (const auto& it : itens) {
            responder = itemNF(QLatin1String(it.produto), QStringLiteral("100"), QLatin1String(it.base));
            // The button gets the focus through a Tab reason before Return is pressed on it.
            f.BtIncluirProduto->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f.BtIncluirProduto, Qt::Key_Return);
            // Cleared at once, so a dialog that opens unexpectedly later is rejected.
            responder = nullptr;
            ShowActive(f);
        }
        ASSERT_EQ(f.Lista->rowCount(), 3);
        // Each item added shows the header discount shared again over the items now listed.
        constexpr int kColunaDesconto = 14;
        // 10,00 shared over three items is 3,33 each. The last item takes the remainder, 10,00 −
        // 6,66 = 3,34.
        EXPECT_EQ(f.Lista->item(0, kColunaDesconto)->text(), QStringLiteral("3,33"));
        EXPECT_EQ(f.Lista->item(1, kColunaDesconto)->text(), QStringLiteral("3,33"));
        EXPECT_EQ(f.Lista->item(2, kColunaDesconto)->text(), QStringLiteral("3,34"));
        dialogs.clear();
        f.ButtonOK->setFocus();
        QTest::keyClick(f.ButtonOK, Qt::Key_Return);
        ASSERT_EQ(dialogs.texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    }
    // The consumer note: 100,00 at 7 % and 200,00 at 18 %.
    {
        TFormNF61 f;
        ShowActive(f);
        TypeText(f.MaskEditMesAno, QStringLiteral("032024"));
        MoveFocus(f.EditModelo);
        QApplication::processEvents();
        TypeText(f.EditNumNF, QStringLiteral("77"));
        MoveFocus(f.EditUF);
        QApplication::processEvents();
        TypeText(f.DateEditEmissao, QStringLiteral("06032024"));
        MoveFocus(f.CEBCIcms);
        QApplication::processEvents();
        ASSERT_TRUE(f.Identificada()) << qPrintable(dialogs.texts().join('|'));
        // 7 % of 100,00 is 7,00 and 18 % of 200,00 is 36,00, which make the 43 typed as ICMS
        // below.
        for (const auto& [produto, valor, aliq] : {std::tuple{"LAP1", "100", "7"}, std::tuple{"CAN1", "200", "18"}}) {
            responder = itemNF61(QLatin1String(produto), QLatin1String(valor), QLatin1String(aliq));
            f.BtIncluirProduto->click();
            responder = nullptr;
            ShowActive(f);
        }
        ASSERT_EQ(f.Lista->rowCount(), 2);
        // BC, ICMS, exempt, other, discount, not taxed, total
        const QList<std::pair<QLineEdit*, const char*>> totais = {{f.CEBCIcms, "300"},    {f.CEIcms, "43"},
                                                                  {f.edValorIsento, "0"}, {f.edValorOutras, "0"},
                                                                  {f.CEDescontos, "0"},   {f.edValorNaoTributado, "0"},
                                                                  {f.CETotalNF, "300"}};
        // Every total box is reached by a click.
        for (const auto& [caixa, texto] : totais)
            DigitaChegando(caixa, Chegada::Clique, QLatin1String(texto));
        dialogs.clear();
        f.ButtonOK->click();
        ASSERT_EQ(dialogs.texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    }
    // The transport document.
    {
        TFormCTRC f;
        ShowActive(f);
        TypeText(f.MaskEditMesAno, QStringLiteral("032024"));
        TypeText(f.EditModelo, QStringLiteral("08"));
        TypeText(f.EditSerie, QStringLiteral("U"));
        TypeText(f.EditNumNF, QStringLiteral("123"));
        MoveFocus(f.EditCGC);
        QApplication::processEvents();
        ShowActive(f);
        TypeText(f.EditCGC, kParte);
        TypeText(f.EditUF, QStringLiteral("SP"));
        TypeText(f.EditIE, QStringLiteral("ISENTO"));
        TypeText(f.DateEditEmissao, QStringLiteral("07032024"));
        TypeText(f.EditCFOP, QStringLiteral("1353"));
        f.rtipo->button(2)->click();
        f.rSituacao->button(0)->click();
        // "1.000" uses a thousands point and stands for 1.000,00. The total, 1000,5, equals base
        // 1.000,00 + exempt 0,50 + other 0.
        DigitaChegando(f.CEBCIcms, Chegada::Escolha, QStringLiteral("1.000"));
        DigitaChegando(f.CEIcms, Chegada::Enter, QStringLiteral("120"));
        DigitaChegando(f.edIsentas, Chegada::Tab, QStringLiteral("0,5"));
        DigitaChegando(f.edOutras, Chegada::Pergunta, QStringLiteral("0"));
        DigitaChegando(f.edTotal, Chegada::Clique, QStringLiteral("1000,5"));
        dialogs.clear();
        f.ButtonOK->click();
        ASSERT_EQ(dialogs.texts(), QStringList{"Operação realizada com sucesso!"});
    }
    // The GNRE.
    {
        TFormCadNewGNRE f;
        ShowActive(f);
        TypeText(f.EditIE, QStringLiteral("ISENTO"));
        f.cbUFFavo->setCurrentText(QStringLiteral("MG"));
        TypeText(f.DataGnre, QStringLiteral("10032024"));
        TypeText(f.editBancoGnre, QStringLiteral("001"));
        TypeText(f.editAgencia, QStringLiteral("1234"));
        TypeText(f.editNumeroGnre, QStringLiteral("AB12"));
        // Reached through Chegada::Pergunta, and the record 55 check at the end must find exactly
        // 123456 cents.
        DigitaChegando(f.ceValorGNRE, Chegada::Pergunta, QStringLiteral("1234,56"));
        TypeText(f.MaskEditMesAno, QStringLiteral("032024"));
        TypeText(f.editNumeroConvenio, QStringLiteral("PROT 41/08"));
        TypeText(f.DataVencimento, QStringLiteral("09032024"));
        f.ButtonOK->click();
        ASSERT_EQ(f.result(), int(QDialog::Accepted)) << qPrintable(dialogs.texts().join('|'));
    }
    // The inventory line: 500 typed after the product was chosen.
    {
        int inventario = 0;
        {
            TFormZepNewInventario cabecalho;
            ShowActive(cabecalho);
            // The inventory date, 29/02/2024, appears as 20240229 at the start of record 74.
            TypeText(cabecalho.edData, QStringLiteral("29022024"));
            TypeText(cabecalho.MaskEditMesAno, QStringLiteral("032024"));
            cabecalho.ButtonOK->click();
            inventario = cabecalho.IdInventario();
        }
        ASSERT_GT(inventario, 0);
        TFormZepProdInventario f(nullptr, inventario);
        ShowActive(f);
        TypeText(f.EditProduto, QStringLiteral("LAP1"));
        MoveFocus(f.cbPosse);
        QApplication::processEvents();
        DigitaChegando(f.edQtd, Chegada::Escolha, QStringLiteral("3"));
        DigitaChegando(f.edVrProduto, Chegada::Enter, QStringLiteral("500"));
        f.BtnIncluir->click();
    }

    dialogs.clear();
    TClaGeraArquivo g(banco.db());
    g.SetTabelas(SourceTabelasPath());
    // The month 03/2024 is generated into the temporary folder, and the two numeric arguments are
    // passed as they stand.
    const bool gerou = g.GeraArquivo({QStringLiteral("03/2024"), 3, 1, pasta_.path()});
    // The generator's messages are shown as dialogs, so the check below can require that the only
    // one is the success message.
    MostraAvisos(g.Mensagens());
    ASSERT_TRUE(gerou) << qPrintable(dialogs.texts().join('|'));
    EXPECT_TRUE(g.ProblemasDados().isEmpty()) << qPrintable(TClaGeraArquivo::TextoResumoProblemas(g.ProblemasDados()));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    const QStringList& r = g.Registros();

    // 50: total 290,00 = base 290,00 + exempt 0 + other 0; ICMS 52,20 at 18 %.
    const QStringList r50 = doTipo(r, QStringLiteral("50"));
    ASSERT_EQ(r50.size(), 1);
    // Five 13-digit amounts and a 4-digit rate make the 69 characters compared, with 18 % written
    // as 1800.
    EXPECT_EQ(r50[0].mid(56, 69), N(29000, 13) + N(29000, 13) + N(5220, 13) + N(0, 13) + N(0, 13) + N(1800, 4))
        << qPrintable(r50[0]);
    // 54: each item 100,00 with its share of the discount (3,33 + 3,33 + 3,34 = 10,00) and its base.
    const QStringList r54 = doTipo(r, QStringLiteral("54"));
    ASSERT_EQ(r54.size(), 3);
    const struct {
        const char* produto;
        qint64 desconto, base;
    } itens54[] = {{"LAP1", 333, 9667}, {"CAN1", 333, 9667}, {"BOR1", 334, 9666}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r54[i].mid(34, 64), N(i + 1, 3) + QString::fromLatin1(itens54[i].produto).leftJustified(14) +
                                          N(1000, 11) + N(10000, 12) + N(itens54[i].desconto, 12) +
                                          N(itens54[i].base, 12))
            << qPrintable(r54[i]);
    // 61: one record per rate, each with its total, base and ICMS.
    const QStringList r61 = doTipo(r, QStringLiteral("61"));
    ASSERT_EQ(r61.size(), 2);
    // Widths 13 + 13 + 12 + 13 + 13 + 4 give the 68 characters compared. 7 % of 100,00 is 700
    // cents.
    EXPECT_EQ(r61[0].mid(57, 68), N(10000, 13) + N(10000, 13) + N(700, 12) + N(0, 13) + N(0, 13) + N(700, 4))
        << qPrintable(r61[0]);
    EXPECT_EQ(r61[1].mid(57, 68), N(20000, 13) + N(20000, 13) + N(3600, 12) + N(0, 13) + N(0, 13) + N(1800, 4))
        << qPrintable(r61[1]);
    // 61R: per product and rate, quantity, value and base.
    const QStringList r61r = doTipo(r, QStringLiteral("61R"));
    ASSERT_EQ(r61r.size(), 2);
    // The expectations take CAN1 before LAP1, so the test relies on this order in the file rather
    // than on the order the items were typed.
    EXPECT_EQ(r61r[0].mid(9, 63),
              QStringLiteral("CAN1").leftJustified(14) + N(1000, 13) + N(20000, 16) + N(20000, 16) + N(1800, 4));
    EXPECT_EQ(r61r[1].mid(9, 63),
              QStringLiteral("LAP1").leftJustified(14) + N(1000, 13) + N(10000, 16) + N(10000, 16) + N(700, 4));
    // 70: total 1.000,50, base 1.000,00, ICMS 120,00, exempt 0,50, other 0.
    const QStringList r70 = doTipo(r, QStringLiteral("70"));
    ASSERT_EQ(r70.size(), 1);
    // Total (13) and four 14-digit amounts add up to 69 characters.
    EXPECT_EQ(r70[0].mid(55, 69), N(100050, 13) + N(100000, 14) + N(12000, 14) + N(50, 14) + N(0, 14))
        << qPrintable(r70[0]);
    // 55: 1.234,56.
    const QStringList r55 = doTipo(r, QStringLiteral("55"));
    ASSERT_EQ(r55.size(), 1);
    // Only checks that the zero-filled amount appears somewhere in the record.
    EXPECT_TRUE(r55[0].contains(N(123456, 13))) << qPrintable(r55[0]);
    // 74: quantity 3, value 500,00.
    const QStringList r74 = doTipo(r, QStringLiteral("74"));
    ASSERT_EQ(r74.size(), 1);
    // Type 74, then the inventory date, the product padded to 14, quantity 3 in thousandths and
    // 500,00 in cents.
    EXPECT_TRUE(r74[0].startsWith(QStringLiteral("7420240229") + QStringLiteral("LAP1").leftJustified(14) +
                                  N(3000, 13) + N(50000, 13)))
        << qPrintable(r74[0]);
}
