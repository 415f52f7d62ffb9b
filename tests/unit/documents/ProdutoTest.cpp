/*
 * Tests for the product rules in TClaProduto. A table of NCM inputs is run through both Valida and
 * NcmValido. Grava and ConfereNovo are run against a temporary database. A code that is already
 * stored only produces a question, and an insert never replaces it. A plain Grava call does
 * replace the stored row. ScriptedDialogs records any dialog that appears, and the test expects
 * none.
 */
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "documents/TClaProduto.h"

#include <gtest/gtest.h>

namespace {
using Linhas = QList<QVariantList>;
// Reads the whole product table sorted by code, so rows() results compare in a fixed order.
const QString kProdutos = QStringLiteral("SELECT PRODUTO, DESCRICAO, UNIDADE, NCM FROM TBPR ORDER BY PRODUTO");
} // namespace

// The NCM is its 8 digits or blank; anything else is refused naming the field and saying what is valid.
TEST(TClaProduto, NcmIsEightDigitsOrBlank) {
    const struct {
        const char* ncm;
        bool valido;
    } casos[] = {
        {"", true},         {"   ", true},        {"73181500", true}, {" 73181500 ", true},  {"7318A", false},
        {"7318150", false}, {"731815000", false}, {"73", false},      {"7318.15.00", false}, {"7318150A", false}};
    // Each case checks both the bare predicate and the full validation, so the two must agree. For
    // example, " 73181500 " passes, which shows spaces are trimmed before the digits are counted,
    // while "7318.15.00" fails because the dots are not digits.
    for (const auto& c : casos) {
        const TProduto produto{QStringLiteral("P1"), QStringLiteral("PARAFUSO"), QStringLiteral("UN"),
                               QString::fromUtf8(c.ncm)};
        const std::optional<TAviso> aviso = TClaProduto::Valida(produto);
        EXPECT_EQ(TClaProduto::NcmValido(produto.Ncm), c.valido) << c.ncm;
        EXPECT_EQ(!aviso.has_value(), c.valido) << c.ncm;
        if (aviso) {
            EXPECT_EQ(aviso->campo, QStringLiteral("NCM"));
            EXPECT_EQ(
                aviso->texto,
                QStringLiteral("NCM inválido!\rInforme os 8 algarismos do código NCM ou deixe o campo em branco."));
        }
    }
}

// A new product under a stored code is asked about (the question offers the stored one) and never
// saved over it; the change of the stored product ("Alterar") is.
TEST(TClaProduto, ANewProductWithAStoredCodeIsAskedAboutAndNeverSavedOver) {
    TempDatabase banco;
    ScriptedDialogs dialogs;
    // The code is stored with surrounding spaces, and the rows() checks later show it kept as
    // "AB123".
    ASSERT_TRUE(TClaProduto::Grava(
        banco.db(),
        {QStringLiteral(" AB123 "), QStringLiteral("CANETA"), QStringLiteral("UN"), QStringLiteral("96081000")}, true));
    TResultado leitura;
    // An unknown code produces no question and leaves the read result OK.
    EXPECT_FALSE(TClaProduto::ConfereNovo(banco.db(), QStringLiteral("XY9"), &leitura).has_value());
    EXPECT_TRUE(leitura.Ok());
    // A trailing space in the lookup still matches the stored code, so codes are compared trimmed.
    const std::optional<TAviso> pergunta = TClaProduto::ConfereNovo(banco.db(), QStringLiteral("AB123 "), &leitura);
    ASSERT_TRUE(pergunta.has_value());
    EXPECT_TRUE(pergunta->Pergunta());
    EXPECT_EQ(pergunta->campo, QStringLiteral("PRODUTO"));
    EXPECT_EQ(pergunta->texto, QStringLiteral("Produto já cadastrado!\r\rDeseja abri-lo para alteração?"));

    const TProduto outro{QStringLiteral("AB123"), QStringLiteral("LAPIS"), QStringLiteral("CX"), QString()};
    // Insert mode (true) must refuse an existing code and leave the stored row untouched.
    const TResultado inclusao = TClaProduto::Grava(banco.db(), outro, true);
    EXPECT_FALSE(inclusao.Ok());
    EXPECT_EQ(inclusao.Texto(), QStringLiteral("Produto já cadastrado!"));
    EXPECT_EQ(banco.rows(kProdutos), (Linhas{{"AB123", "CANETA", "UN", "96081000"}}));

    // Without the insert flag, the same product overwrites the stored one, blank NCM included.
    ASSERT_TRUE(TClaProduto::Grava(banco.db(), outro));
    EXPECT_EQ(banco.rows(kProdutos), (Linhas{{"AB123", "LAPIS", "CX", ""}}));
    // None of these calls opened a dialog, because messages come back as values.
    EXPECT_TRUE(dialogs.events.isEmpty());
}
