// The NF-e import run and its writers, on a real database with real files.
#include "NotaXml.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "TestSupport.h"
#include "importacao/TClaGravaNFe.h"
#include "importacao/TClaImportaNFe.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <zip.h>

namespace {

const TInformanteImportacao kInformante{QStringLiteral("11222333000181"), QStringLiteral("110042490114"),
                                        QStringLiteral("SP")};

QList<TResultadoArquivo> Importa(TempDatabase& banco, const QStringList& nomes,
                                 const TInformanteImportacao& inf = kInformante) {
    TClaImportaNFe importa(banco.db(), inf);
    return importa.Importa(nomes);
}

QString Corpus(const QString& nome) {
    return FixturePath(QStringLiteral("nfe-corpus/") + nome);
}

// Rows as "a|b|c" texts; money columns are cast to text in the SQL, so they read exactly.
QStringList Linhas(TempDatabase& banco, const QString& sql, const QVariantMap& params = {}) {
    QStringList linhas;
    for (const QVariantList& linha : banco.rows(sql, params)) {
        QStringList campos;
        for (const QVariant& v : linha)
            campos << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString());
        linhas << campos.join(QLatin1Char('|'));
    }
    return linhas;
}

QString Txt(const char* coluna) {
    return QStringLiteral("CAST(%1 AS VARCHAR(20))").arg(QLatin1String(coluna));
}

// Every row of the tables an import writes, without the keys the generators give.
QStringList Conteudo(TempDatabase& banco) {
    QStringList linhas;
    linhas << Linhas(
        banco, QStringLiteral(
                   "SELECT CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, DTSAIENT, IE, UF, CFOP, CAST(VLRBC AS VARCHAR(20)), "
                   "CAST(VLRICMS AS VARCHAR(20)), CAST(VLRBCST AS VARCHAR(20)), CAST(VLRICMSST AS VARCHAR(20)), "
                   "CAST(VLRPROD AS VARCHAR(20)), CAST(VLRFRETE AS VARCHAR(20)), CAST(VLRSEGURO AS VARCHAR(20)), "
                   "CAST(VLROUTDESP AS VARCHAR(20)), CAST(VLRIPI AS VARCHAR(20)), CAST(VLRDESC AS VARCHAR(20)), "
                   "CAST(VLRTOTAL AS VARCHAR(20)), CAST(VLRPISCOF AS VARCHAR(20)), TIPOFRETE, CGCFRETE, UFFRETE, "
                   "SITUACAO, MESANOAPU, TIPOEMISSAO, CHAVENFE, TIPO FROM TBNF ORDER BY NUMNF, CNPJ"));
    linhas << Linhas(
        banco, QStringLiteral(
                   "SELECT NUMNF, NUMITEM, PRODUTO, CFOP, CST, CAST(QTD AS VARCHAR(20)), CAST(VLRPROD AS VARCHAR(20)), "
                   "CAST(VLRBC AS VARCHAR(20)), CAST(VLRDESC AS VARCHAR(20)), CAST(VLRFRETE AS VARCHAR(20)), "
                   "CAST(VLRSEGURO AS VARCHAR(20)), CAST(VLROUTDESP AS VARCHAR(20)), CANCELA FROM TBITNF ORDER BY "
                   "NUMNF, NUMITEM"));
    linhas << Linhas(banco, QStringLiteral("SELECT PRODUTO, DESCRICAO, UNIDADE, NCM FROM TBPR ORDER BY PRODUTO"));
    linhas << Linhas(banco, QStringLiteral("SELECT NOME, CNPJ, CPF, IE, UF FROM TBPART ORDER BY IDPART"));
    linhas << Linhas(banco, QStringLiteral("SELECT CHAVE, DTCANCELA FROM TBNFCANC ORDER BY ID"));
    linhas << Linhas(banco, QStringLiteral("SELECT UF, ANO, CNPJ, MODELO, SERIE, NROINI, NROFIM, DTRECEB, STATUS, "
                                           "PROTOCOLO FROM TBNOTAINUTI"));
    return linhas;
}

int Conta(TempDatabase& banco, const QString& tabela) {
    return banco.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
}

} // namespace

TEST(ImportaNFe, AmostraRealGravaCabecalhoItensProdutosEParticipantesComOsValoresDoXml) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    const TInformanteImportacao sc{QStringLiteral("75277525000178"), QStringLiteral("250745615"), QStringLiteral("SC")};
    const QString arquivo =
        Corpus(QStringLiteral("akretion__nfelib/42211275277525000178550030000276771368212013-procNFe.xml"));
    const auto r = Importa(banco, {arquivo}, sc);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].Situacao, TSituacaoArquivo::Importado) << qPrintable(r[0].Motivo);

    EXPECT_TRUE(r[0].Aviso.isEmpty()) << qPrintable(r[0].Aviso);
    EXPECT_EQ(
        Linhas(banco,
               QStringLiteral(
                   "SELECT CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, DTSAIENT, IE, UF, CFOP, %1, %2, %3, %4, %5, %6, %7, "
                   "TIPOFRETE, CGCFRETE, UFFRETE, SITUACAO, MESANOAPU, TIPOEMISSAO, CHAVENFE, TIPO FROM TBNF")
                   .arg(Txt("VLRBC"), Txt("VLRICMS"), Txt("VLRPROD"), Txt("VLRFRETE"), Txt("VLRIPI"), Txt("VLRTOTAL"),
                        Txt("VLRPISCOF"))),
        QStringList{QStringLiteral("35029428895|000027677|55|03|2021-12-15|2021-12-15||SP|6107|14405.72|1728.69|"
                                   "18794.12|788.00|23.91|19606.03|1738.45|1|82604042000449|SC|1|122021|P|"
                                   "42-21/12-75.277.525/0001-78-55-003-000.027.677-136.821.201-3|NFE")});

    // Freight 788.00 spread by value (18216.00, 100.00, 340.95, 137.17 of 18794.12) in whole cents
    // that add up to the total.
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT NUMITEM, PRODUTO, CFOP, CST, %1, %2, %3, %4, %5, %6 FROM TBITNF "
                                           "ORDER BY NUMITEM")
                                .arg(Txt("QTD"), Txt("VLRPROD"), Txt("ALIQICMS"), Txt("VLRIPI"), Txt("VLRBC"),
                                     Txt("VLRFRETE"))),
              (QStringList{QStringLiteral("1|JC10013A09|6107|020|1.00|18216.00|12.00|0.00|13937.53|763.76"),
                           QStringLiteral("2|0900600047|6108|000|4.00|100.00|12.00|0.00|100.00|4.19"),
                           QStringLiteral("3|AJ2130001|6910|020|2.00|340.95|12.00|17.05|262.56|14.30"),
                           QStringLiteral("4|AJ2240001|6910|020|8.00|137.17|12.00|6.86|105.63|5.75")}));
    EXPECT_EQ(
        Linhas(banco, QStringLiteral("SELECT PRODUTO, DESCRICAO, UNIDADE, NCM FROM TBPR ORDER BY PRODUTO")),
        (QStringList{QStringLiteral("0900600047|[0900600047] PORTA CARRETEL FO10 (100MM)|PC|69032090"),
                     QStringLiteral("AJ2130001|[AJ2130001] PLACA REFRATARIA CORDIERITA 440X410X16 MM|UN|85149000"),
                     QStringLiteral("AJ2240001|[AJ2240001] TIJOLO ISOLANTE LISO (COM CORTE)|UN|85149000"),
                     QStringLiteral("JC10013A09|[JC10013A09] FORNO LINHA ARTISTICA MODELO JC10013A09|UN|85143011")}));
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT NOME, CNPJ, CPF, IE, UF FROM TBPART ORDER BY IDPART")),
              (QStringList{QStringLiteral("MARIA DE PEREIRA SILVA||35029428895||SP"),
                           QStringLiteral("Fornos Ltda.|75277525000178||250745615|SC")}));

    EXPECT_EQ(Conta(banco, QStringLiteral("TBNFCANC")), 0);

    // The same file again gives the same rows.
    const auto antes = Conteudo(banco);
    const auto r2 = Importa(banco, {arquivo}, sc);
    EXPECT_EQ(r2[0].Situacao, TSituacaoArquivo::Importado);
    EXPECT_EQ(Conteudo(banco), antes);
}
