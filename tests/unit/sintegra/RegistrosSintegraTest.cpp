// Registers built from plain values: 10, 11, 88, 90, and the field formats they share.
#include "sintegra/TClaContagemRegistros.h"
#include "sintegra/TClaPeriodoSintegra.h"
#include "sintegra/TClaProdutosSintegra.h"
#include "sintegra/ZepRegistrosSintegra.h"
#include "sintegra/ZepSintegraFormato.h"

#include <gtest/gtest.h>

namespace {

TDadosInformante informanteExemplo() {
    TDadosInformante inf;
    inf.CNPJ = QStringLiteral("11222333000181");
    inf.IE = QStringLiteral("110042490114");
    inf.RazSocial = QStringLiteral("COMERCIO DE PAPEIS SAO JOSE LTDA");
    inf.Logradouro = QStringLiteral("RUA DAS FLORES");
    inf.Numero = QStringLiteral("123");
    inf.Complemento = QStringLiteral("SALA 4");
    inf.Bairro = QStringLiteral("CENTRO");
    inf.Municipio = QStringLiteral("SAO PAULO");
    inf.UF = QStringLiteral("SP");
    inf.Fax = QStringLiteral("1133334444");
    inf.Cep = QStringLiteral("01001000");
    inf.Contato = QStringLiteral("MARIA");
    inf.Fone = QStringLiteral("1133335555");
    return inf;
}

// Positions counted from 1, as in the layouts.
QString campo(const QString& registro, int de, int ate) {
    return registro.mid(de - 1, ate - de + 1);
}

} // namespace

TEST(FormatoSintegra, CnpjENumeroDoDocumento) {
    EXPECT_EQ(MontaCGC(QStringLiteral(" 12345678901 ")), QStringLiteral("00012345678901"));
    EXPECT_EQ(MontaCGC(QStringLiteral("11222333000181")), QStringLiteral("11222333000181"));
    EXPECT_EQ(MontaCGC(QString()), QStringLiteral("00000000000000"));

    const struct {
        const char* numero;
        const char* esperado;
    } casos[] = {{"1", "000001"},         {"123456", "123456"},     {"000123456", "123456"}, {"1234567", "234567"},
                 {"123456789", "456789"}, {"1234567890", "456789"}, {" 42 ", "000042"}};
    for (const auto& c : casos)
        EXPECT_EQ(ExtractNumNF(QLatin1String(c.numero)), QLatin1String(c.esperado)) << c.numero;
}

TEST(FormatoSintegra, Periodo) {
    const TClaPeriodoSintegra fev(QStringLiteral("022024"));
    ASSERT_TRUE(fev.IsValido());
    EXPECT_EQ(fev.MesAno(), QStringLiteral("022024"));
    EXPECT_EQ(fev.MesAnoBarra(), QStringLiteral("02/2024"));
    EXPECT_EQ(CampoData(fev.PrimeiroDia()), QStringLiteral("20240201"));
    EXPECT_EQ(CampoData(fev.UltimoDia()), QStringLiteral("20240229"));
    EXPECT_EQ(TClaPeriodoSintegra(QStringLiteral("12/2023")).MesAno(), QStringLiteral("122023"));

    for (const char* invalido : {"132020", "002020", "13/2020", "1/2020", "12202", "ab2020", "", "120000"})
        EXPECT_FALSE(TClaPeriodoSintegra(QLatin1String(invalido)).IsValido()) << invalido;
}

TEST(Registro10, LayoutCompleto) {
    const QString r = MontaRegistro10(informanteExemplo(), TClaPeriodoSintegra(QStringLiteral("022024")), 3, 1);
    ASSERT_EQ(r.size(), 126);
    EXPECT_EQ(r, QStringLiteral("10") + QStringLiteral("11222333000181") + QStringLiteral("110042490114  ") +
                     QStringLiteral("COMERCIO DE PAPEIS SAO JOSE LTDA   ") +
                     QStringLiteral("SAO PAULO                     ") + QStringLiteral("SP") +
                     QStringLiteral("1133334444") + QStringLiteral("20240201") + QStringLiteral("20240229") +
                     QStringLiteral("331"));
    EXPECT_EQ(MontaRegistro10(informanteExemplo(), TClaPeriodoSintegra(QStringLiteral("012024")), 1, 2).right(3),
              QStringLiteral("312"));
}

TEST(Registro10, NomesLongosCortadosEFax) {
    TDadosInformante inf = informanteExemplo();
    inf.RazSocial = QStringLiteral("INDUSTRIA E COMERCIO DE EMBALAGENS PLASTICAS REUNIDAS LTDA");
    inf.Municipio = QStringLiteral("SAO JOSE DOS CAMPOS DO ALTO DO RIO");
    inf.Fax = QString();
    const QString r = MontaRegistro10(inf, TClaPeriodoSintegra(QStringLiteral("012024")), 3, 1);
    ASSERT_EQ(r.size(), 126);
    EXPECT_EQ(campo(r, 31, 65), QStringLiteral("INDUSTRIA E COMERCIO DE EMBALAGENS "));
    EXPECT_EQ(campo(r, 66, 95), QStringLiteral("SAO JOSE DOS CAMPOS DO ALTO DO"));
    EXPECT_EQ(campo(r, 98, 107), QStringLiteral("0000000000"));

    inf.Fax = QStringLiteral(" 33334444");
    EXPECT_EQ(campo(MontaRegistro10(inf, TClaPeriodoSintegra(QStringLiteral("012024")), 3, 1), 98, 107),
              QStringLiteral("0033334444"));
}

TEST(Registro11, TelefoneENumero) {
    TDadosInformante inf = informanteExemplo();
    const struct {
        const char* fone;
        const char* esperado;
    } casos[] = {{"551133335555", "551133335555"}, {"1133335555", "001133335555"}, {"", "000000000000"}};
    for (const auto& c : casos) {
        inf.Fone = QLatin1String(c.fone);
        const QString r = MontaRegistro11(inf);
        ASSERT_EQ(r.size(), 126) << c.fone;
        EXPECT_EQ(campo(r, 115, 126), QLatin1String(c.esperado)) << c.fone;
    }

    inf.Fone = QStringLiteral("1133335555");
    const QString r = MontaRegistro11(inf);
    EXPECT_EQ(r, QStringLiteral("11") + QStringLiteral("RUA DAS FLORES").leftJustified(34) + QStringLiteral("00123") +
                     QStringLiteral("SALA 4").leftJustified(22) + QStringLiteral("CENTRO").leftJustified(15) +
                     QStringLiteral("01001000") + QStringLiteral("MARIA").leftJustified(28) +
                     QStringLiteral("001133335555"));
}

TEST(Registro88, SemEntradasESemSaidas) {
    const QString e = MontaRegistro88(TTipo88::SemEntradas, QStringLiteral("11222333000181"));
    const QString s = MontaRegistro88(TTipo88::SemSaidas, QStringLiteral("12345678901"));
    ASSERT_EQ(e.size(), 126);
    ASSERT_EQ(s.size(), 126);
    EXPECT_EQ(e.trimmed(), QStringLiteral("88SME11222333000181SEM MOVIMENTO DE ENTRADAS"));
    EXPECT_EQ(s.trimmed(), QStringLiteral("88SMS00012345678901SEM MOVIMENTO DE SAÍDAS"));
}

TEST(Registro90, MesVazioUmaLinha) {
    TClaContagemRegistros contagem;
    contagem.Adiciona(QStringLiteral("88"), 2);
    const QStringList l =
        MontaRegistros90(QStringLiteral("11222333000181"), QStringLiteral("110042490114"), contagem, 4);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0], QStringLiteral("9011222333000181110042490114  8800000002"
                                   "9900000005")
                            .leftJustified(125) +
                        QLatin1Char('1'));
}

TEST(Registro90, DezTiposDividemEmDuasLinhas) {
    TClaContagemRegistros contagem;
    const char* tipos[] = {"50", "51", "53", "54", "55", "61", "70", "74", "75", "88"};
    int qtd = 0;
    for (const char* t : tipos)
        contagem.Adiciona(QLatin1String(t), ++qtd);
    const QString cnpj = QStringLiteral("11222333000181");
    const QStringList l = MontaRegistros90(cnpj, QStringLiteral("ISENTO"), contagem, 57);
    ASSERT_EQ(l.size(), 2);
    const QString h = QStringLiteral("90") + cnpj + QStringLiteral("ISENTO        ");
    EXPECT_EQ(l[0], h +
                        QStringLiteral("5000000001510000000253000000035400000004550000000561000000067000000007"
                                       "74000000087500000009") +
                        QStringLiteral("     2"));
    EXPECT_EQ(l[1],
              (h + QStringLiteral("8800000010") + QStringLiteral("9900000059")).leftJustified(125) + QLatin1Char('2'));

    // With nine types the pair 99 is the one that moves.
    TClaContagemRegistros nove;
    for (int i = 0; i < 9; ++i)
        nove.Adiciona(QLatin1String(tipos[i]), 1);
    const QStringList l9 = MontaRegistros90(cnpj, QStringLiteral("ISENTO"), nove, 20);
    ASSERT_EQ(l9.size(), 2);
    EXPECT_EQ(l9[0].mid(110, 16), QStringLiteral("7500000001     2"));
    EXPECT_EQ(l9[1], (h + QStringLiteral("9900000022")).leftJustified(125) + QLatin1Char('2'));

    // Eight types and 99 fill exactly one line.
    TClaContagemRegistros oito;
    for (int i = 0; i < 8; ++i)
        oito.Adiciona(QLatin1String(tipos[i]), 1);
    const QStringList l8 = MontaRegistros90(cnpj, QStringLiteral("ISENTO"), oito, 12);
    ASSERT_EQ(l8.size(), 1);
    EXPECT_EQ(l8[0].right(16), QStringLiteral("9900000013     1"));
}

TEST(Contagem, OrdemDeAparicaoEZeroNaoConta) {
    TClaContagemRegistros c;
    c.Adiciona(QStringLiteral("54"), 3);
    c.Adiciona(QStringLiteral("50"), 0);
    c.Adiciona(QStringLiteral("61"), 2);
    c.Adiciona(QStringLiteral("61R"), 4);
    ASSERT_EQ(c.Linhas().size(), 2);
    EXPECT_EQ(c.Linhas()[0].TIPO, QStringLiteral("54"));
    EXPECT_EQ(c.Linhas()[1].TIPO, QStringLiteral("61"));
    EXPECT_EQ(c.Quantidade(QStringLiteral("61")), 6);
    EXPECT_EQ(c.Quantidade(QStringLiteral("50")), 0);
}

TEST(ProdutosSintegra, OrdemSemDiferencaDeMaiusculas) {
    TClaProdutosSintegra p;
    EXPECT_TRUE(p.Adiciona(QStringLiteral("B2")));
    EXPECT_TRUE(p.Adiciona(QStringLiteral("b10")));
    EXPECT_TRUE(p.Adiciona(QStringLiteral("A7")));
    EXPECT_FALSE(p.Adiciona(QStringLiteral("B2")));
    EXPECT_FALSE(p.Adiciona(QStringLiteral("a7")));
    EXPECT_TRUE(p.Contem(QStringLiteral("b2")));
    EXPECT_EQ(p.Codigos(), (QStringList{QStringLiteral("A7"), QStringLiteral("b10"), QStringLiteral("B2")}));
}
