// CFOP, CST/CSOSN and document-model tables: on small fixture files for the look-up rules,
// and on the files shipped with the program for their content and form.
#include "QtPrinters.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "validation/TClaCFOP.h"
#include "validation/TClaCST.h"
#include "validation/TClaModeloDoc.h"
#include "validation/TClaParser.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString fixtureTabelas() {
    return FixturePath(QStringLiteral("validation/tabelas"));
}

} // namespace

TEST(TClaCFOP, PrimeiroArquivoPrimeiraLinhaETextoExato) {
    ScriptedDialogs dialogs;
    TClaCFOP cfop(fixtureTabelas());
    EXPECT_EQ(cfop.Data().Count(), 4); // duplicates are kept
    EXPECT_EQ(cfop.DataO().Count(), 3);
    EXPECT_EQ(cfop.Data().Items(2).Descricao, QStringLiteral("Duplicata que nunca é vista"));
    EXPECT_EQ(cfop.GetDescricao(QStringLiteral("5102")),
              QStringLiteral("Venda de mercadoria adquirida ou recebida de terceiros"));
    EXPECT_EQ(cfop.GetDescricao(QStringLiteral("05102")), QStringLiteral("Código com zero à esquerda"));
    EXPECT_EQ(cfop.GetDescricao(QStringLiteral("511")), QStringLiteral("Venda de produção do estabelecimento"));
    EXPECT_EQ(cfop.GetDescricao(QStringLiteral("1102")), QStringLiteral("Só no arquivo antigo"));
    EXPECT_EQ(cfop.GetDescricao(QStringLiteral("0511")), QString());
    EXPECT_EQ(cfop.GetDescricao(QStringLiteral("9999")), QString());
    EXPECT_EQ(cfop.GetDescricao(QString()), QString());
    EXPECT_TRUE(dialogs.events.isEmpty());
}

TEST(TClaCFOP, DirecaoDaOperacao) {
    struct Caso {
        const char* cfop;
        bool saida;
        bool entrada;
    };
    const Caso casos[] = {
        {"5102", true, false},  {"0500", true, false},  {"4999", false, false}, {"0499", false, false},
        {"7949", true, false},  {"1201", false, true},  {"2411", false, true},  {"1101", false, false},
        {"1411", false, false}, {"1200", false, true},  {"1209", false, true},  {"1210", false, false},
        {"0130", false, true},  {"134", false, true},   {"135", false, false},  {"177", false, true},
        {"179", false, false},  {"2410", false, true},  {"2412", false, false}, {"1660", false, true},
        {"1663", false, false}, {"3204", false, false}, {"3205", false, true},  {"3211", false, true},
        {"3210", false, false}, {"322", false, true},   {"323", false, false},  {"5A02", false, false},
        {"", false, false},
    };
    for (const Caso& c : casos) {
        const QString cfop = QString::fromLatin1(c.cfop);
        EXPECT_EQ(TClaCFOP::IsCFOPSaida(cfop), c.saida) << c.cfop;
        EXPECT_EQ(TClaCFOP::IsCFOPEntrada(cfop), c.entrada) << c.cfop;
    }
}

TEST(TClaCST, CSTCSOSNEDescricao) {
    TClaCST cst(fixtureTabelas());
    EXPECT_TRUE(cst.CheckCST(QStringLiteral("000")));
    EXPECT_FALSE(cst.CheckCST(QStringLiteral("00")));
    EXPECT_FALSE(cst.CheckCST(QStringLiteral("101")));
    EXPECT_TRUE(cst.CheckCson(QStringLiteral("101")));
    EXPECT_FALSE(cst.CheckCson(QStringLiteral("000")));
    EXPECT_EQ(cst.GetDescricao(QStringLiteral("000")), QStringLiteral("Nacional - Tributada integralmente"));
    EXPECT_EQ(cst.GetDescricao(QStringLiteral("060")),
              QStringLiteral("Nacional - ICMS cobrado anteriormente por substituição tributária"));
    EXPECT_EQ(cst.GetDescricao(QStringLiteral("101")),
              QStringLiteral("Tributada pelo Simples Nacional com permissão de crédito"));
    EXPECT_EQ(cst.GetDescricao(QStringLiteral("999")), QString());
}

TEST(TClaModeloDoc, Descricao) {
    TClaModeloDoc modelos(fixtureTabelas());
    EXPECT_EQ(modelos.GetDescricao(QStringLiteral("55")), QStringLiteral("Nota Fiscal Eletrônica - NF-e"));
    EXPECT_EQ(modelos.GetDescricao(QStringLiteral("1B")), QStringLiteral("Nota Fiscal Avulsa"));
    EXPECT_EQ(modelos.GetDescricao(QStringLiteral("1b")), QString());
    EXPECT_EQ(modelos.GetDescricao(QStringLiteral("65")), QString());
}

TEST(Tabelas, ArquivoAusenteDeixaTabelaVaziaSemAviso) {
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(
        QFile::copy(fixtureTabelas() + QStringLiteral("/TABCFOPO.TXT"), dir.filePath(QStringLiteral("TABCFOPO.TXT"))));
    TClaCFOP cfop(dir.path());
    EXPECT_EQ(cfop.Data().Count(), 0);
    EXPECT_EQ(cfop.GetDescricao(QStringLiteral("511")), QStringLiteral("Venda de produção do estabelecimento"));
    TClaCST cst(dir.path());
    EXPECT_EQ(cst.Data().Count() + cst.DataO().Count(), 0);
    EXPECT_FALSE(cst.CheckCST(QStringLiteral("000")));
    TClaModeloDoc modelos(QStringLiteral("/pasta/que/nao/existe"));
    EXPECT_EQ(modelos.Data().Count(), 0);
    EXPECT_TRUE(dialogs.events.isEmpty());
}

TEST(Tabelas, NomeDeArquivoEmOutraCaixaEAceito) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(fixtureTabelas() + QStringLiteral("/KV_MOD_DOC.TXT"),
                            dir.filePath(QStringLiteral("kv_mod_doc.txt"))));
    EXPECT_EQ(TClaModeloDoc(dir.path()).GetDescricao(QStringLiteral("55")),
              QStringLiteral("Nota Fiscal Eletrônica - NF-e"));
}

TEST(Tabelas, ArquivoIlegivelAvisaEDeixaVazia) {
    // A file that opens but cannot be read, whoever runs the test: the process's own memory
    // image refuses a read at offset 0.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("KV_MOD_DOC.TXT"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), arquivo));
    TClaModeloDoc modelos(dir.path());
    EXPECT_EQ(modelos.Data().Count(), 0);
    EXPECT_EQ(modelos.Erro(), QStringLiteral("Não foi possível ler a tabela %1.").arg(arquivo));
    EXPECT_TRUE(TClaModeloDoc(fixtureTabelas()).Erro().isEmpty());
}

// The files installed with the program: form (Windows-1252, CR LF, a first comment line naming
// the legal source, code and description on every data line, no code twice) and content.
TEST(TabelasInstaladas, FormaDosCincoArquivos) {
    const char* nomes[] = {"TABCFOP.TXT", "TABCFOPO.TXT", "TABCST.TXT", "TABCSOSN.TXT", "KV_MOD_DOC.TXT"};
    for (const char* nome : nomes) {
        SCOPED_TRACE(nome);
        QFile f(SourceTabelasPath() + QString::fromLatin1(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
        EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")); // no UTF-8 mark
        // Valid UTF-8 multibyte accents would show up as "Ã": the files are single-byte.
        EXPECT_FALSE(TClaParser::DecodeWindows1252(bytes).contains(QStringLiteral("Ã§")));
        const QString primeira = TClaParser::DecodeWindows1252(bytes.left(bytes.indexOf('\r')));
        EXPECT_TRUE(primeira.startsWith(QLatin1Char(';')));
        EXPECT_TRUE(primeira.contains(QStringLiteral("Convênio")) || primeira.contains(QStringLiteral("Ajuste SINIEF")))
            << qPrintable(primeira);

        TClaParser p;
        p.ResetFile(f.fileName());
        QSet<QString> codigos;
        while (p.GetNextLine()) {
            EXPECT_GE(p.Count(), 2) << qPrintable(p.sLinhaDados());
            EXPECT_FALSE(p.GetString(0).isEmpty()) << qPrintable(p.sLinhaDados());
            EXPECT_FALSE(p.GetString(1).trimmed().isEmpty()) << qPrintable(p.sLinhaDados());
            EXPECT_FALSE(codigos.contains(p.GetString(0))) << qPrintable(p.GetString(0));
            codigos.insert(p.GetString(0));
        }
    }
}

TEST(TabelasInstaladas, ConteudoPublicado) {
    ScriptedDialogs dialogs;
    const QString tab = SourceTabelasPath();
    TClaCFOP cfop(tab);
    EXPECT_GE(cfop.Data().Count(), 600);
    for (const TCFOPCollectionItem& item : cfop.Data()) {
        EXPECT_EQ(item.Codigo.size(), 4) << qPrintable(item.Codigo);
        EXPECT_TRUE(QStringLiteral("1235 67").contains(item.Codigo.at(0))) << qPrintable(item.Codigo);
    }
    for (const TCFOPOCollectionItem& item : cfop.DataO())
        EXPECT_EQ(item.Codigo.size(), 3) << qPrintable(item.Codigo);
    EXPECT_EQ(cfop.GetDescricao(QStringLiteral("5102")).left(49),
              QStringLiteral("Venda de mercadoria adquirida ou recebida de terc"));
    EXPECT_EQ(cfop.GetDescricao(QStringLiteral("1102")), QStringLiteral("Compra para comercialização"));
    for (const char* c :
         {"1101", "1201", "2411", "5101", "5405", "5949", "6102", "6108", "7101", "3101", "5929", "1949"})
        EXPECT_FALSE(cfop.GetDescricao(QString::fromLatin1(c)).isEmpty()) << c;
    // The older three-digit table (in force until 2002) holds only the codes its sources confirm.
    for (const char* c :
         {"111", "112", "131", "132", "171", "178", "199", "211", "231", "276", "311", "511", "571", "671"})
        EXPECT_FALSE(cfop.GetDescricao(QString::fromLatin1(c)).isEmpty()) << c;
    EXPECT_GE(cfop.DataO().Count(), 64);
    // Energy codes as rewritten by Ajuste SINIEF 04/00.
    EXPECT_EQ(cfop.GetDescricao(QStringLiteral("141")),
              QStringLiteral("Compra de energia elétrica para distribuição ou comercialização"));
    EXPECT_EQ(cfop.GetDescricao(QStringLiteral("331")),
              QStringLiteral("Compra de energia elétrica para distribuição ou comercialização"));
    EXPECT_EQ(cfop.GetDescricao(QStringLiteral("641")),
              QStringLiteral("Venda de energia elétrica para distribuição ou comercialização"));
    EXPECT_EQ(cfop.GetDescricao(QStringLiteral("394")), QStringLiteral("Entrada sob regime de \"drawback\""));

    TClaCST cst(tab);
    // Every origin 0..8 with every situation of Tabela B.
    const char* situacoes[] = {"00", "02", "10", "15", "20", "30", "40", "41",
                               "50", "51", "53", "60", "61", "70", "90"};
    for (int origem = 0; origem <= 8; ++origem)
        for (const char* s : situacoes)
            EXPECT_TRUE(cst.CheckCST(QString::number(origem) + QString::fromLatin1(s))) << origem << s;
    EXPECT_EQ(cst.Data().Count(), 9 * 15);
    EXPECT_FALSE(cst.CheckCST(QStringLiteral("900")));
    for (const char* c : {"101", "102", "103", "201", "202", "203", "300", "400", "500", "900"})
        EXPECT_TRUE(cst.CheckCson(QString::fromLatin1(c))) << c;
    EXPECT_EQ(cst.DataO().Count(), 10);

    TClaModeloDoc modelos(tab);
    for (const char* m : {"01", "1B", "02", "04", "06", "07", "08", "09", "10", "11", "13",
                          "14", "15", "16", "21", "22", "26", "27", "55", "57", "65", "2D"})
        EXPECT_FALSE(modelos.GetDescricao(QString::fromLatin1(m)).isEmpty()) << m;
    EXPECT_TRUE(dialogs.events.isEmpty());
}
