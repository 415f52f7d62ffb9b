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

// The informant every helper call uses unless a test passes its own: CNPJ, state registration and
// UF, in that order, as the fields CNPJ, IE and UF are read further down.
const TInformanteImportacao kInformante{QStringLiteral("11222333000181"), QStringLiteral("110042490114"),
                                        QStringLiteral("SP")};

// Builds a fresh importer on the test database's connection for this informant and runs it once
// over the given names. The tests expect the result list to hold one entry per document, in the
// order in which the importer met them.
QList<TResultadoArquivo> Importa(TempDatabase& banco, const QStringList& nomes,
                                 const TInformanteImportacao& inf = kInformante) {
    TClaImportaNFe importa(banco.db(), inf);
    return importa.Importa(nomes);
}

// Resolves a file of the sample corpus under the fixtures folder; the name carries the subfolder
// of its source.
QString Corpus(const QString& nome) {
    return FixturePath(QStringLiteral("nfe-corpus/") + nome);
}

// Rows as "a|b|c" texts; money columns are cast to text in the SQL, so they read exactly.
QStringList Linhas(TempDatabase& banco, const QString& sql, const QVariantMap& params = {}) {
    // Each row is joined with "|" so a whole table compares as a list of strings; a NULL and an
    // empty string both show as nothing between two bars.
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
    // Casting a money column to VARCHAR(20) makes the engine write its scaled value, such as
    // 14405.72, instead of a floating value read back by the driver.
    return QStringLiteral("CAST(%1 AS VARCHAR(20))").arg(QLatin1String(coluna));
}

// Every row of the tables an import writes, without the keys the generators give.
QStringList Conteudo(TempDatabase& banco) {
    // Every query but the last is ordered, so two snapshots of the same data compare equal row by
    // row; generated keys are left out so a rewrite that renumbers them still matches.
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
    // Counts the rows of a table; the name is pasted into the SQL, so it must be a plain table
    // name.
    return banco.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
}

} // namespace

TEST(ImportaNFe, AmostraRealGravaCabecalhoItensProdutosEParticipantesComOsValoresDoXml) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    // The informant here is the issuer of the real sample, so the note counts as one of its own
    // issue.
    const TInformanteImportacao sc{QStringLiteral("75277525000178"), QStringLiteral("250745615"), QStringLiteral("SC")};
    const QString arquivo =
        Corpus(QStringLiteral("akretion__nfelib/42211275277525000178550030000276771368212013-procNFe.xml"));
    // One file in, one result out; the reason is printed when the status differs, to show why it
    // was refused.
    const auto r = Importa(banco, {arquivo}, sc);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].Situacao, TSituacaoArquivo::Importado) << qPrintable(r[0].Motivo);

    // A clean sample must raise no warning, such as one for an encoding or for an apportionment
    // that could not be applied.
    EXPECT_TRUE(r[0].Aviso.isEmpty()) << qPrintable(r[0].Aviso);
    // The expected header shows the rules applied: the CNPJ, IE and UF columns take the recipient
    // (here a person, so the CPF and an empty IE), MESANOAPU is the emission month and year, and
    // CHAVENFE holds the access key in the punctuated form that FormataChaveNFe gives.
    EXPECT_EQ(
        Linhas(banco,
               QStringLiteral(
                   "SELECT CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, DTSAIENT, IE, UF, CFOP, %1, %2, %3, %4, %5, %6, %7, "
                   "TIPOFRETE, CGCFRETE, UFFRETE, SITUACAO, MESANOAPU, TIPOEMISSAO, CHAVENFE, TIPO FROM TBNF")
                   .arg(Txt("VLRBC"), Txt("VLRICMS"), Txt("VLRPROD"), Txt("VLRFRETE"), Txt("VLRIPI"), Txt("VLRTOTAL"),
                        Txt("VLRPISCOF"))),
        QStringList{QStringLiteral("35029428895|000027677|55|03|2021-12-15|2021-12-15||SP|6107|14405.72|1728.69|"
                                   "18794.12|788.00|23.91|19606.03|0.00|1|82604042000449|SC|1|122021|P|"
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
    // One product row per distinct item code, with the description, unit and NCM taken from the
    // item.
    EXPECT_EQ(
        Linhas(banco, QStringLiteral("SELECT PRODUTO, DESCRICAO, UNIDADE, NCM FROM TBPR ORDER BY PRODUTO")),
        (QStringList{QStringLiteral("0900600047|[0900600047] PORTA CARRETEL FO10 (100MM)|PC|69032090"),
                     QStringLiteral("AJ2130001|[AJ2130001] PLACA REFRATARIA CORDIERITA 440X410X16 MM|UN|85149000"),
                     QStringLiteral("AJ2240001|[AJ2240001] TIJOLO ISOLANTE LISO (COM CORTE)|UN|85149000"),
                     QStringLiteral("JC10013A09|[JC10013A09] FORNO LINHA ARTISTICA MODELO JC10013A09|UN|85143011")}));
    // Both parties of the note are registered, recipient first and issuer second, in the order of
    // their generated ids.
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT NOME, CNPJ, CPF, IE, UF FROM TBPART ORDER BY IDPART")),
              (QStringList{QStringLiteral("MARIA DE PEREIRA SILVA||35029428895||SP"),
                           QStringLiteral("Fornos Ltda.|75277525000178||250745615|SC")}));

    // An authorised note with no cancellation event leaves the cancellation table empty.
    EXPECT_EQ(Conta(banco, QStringLiteral("TBNFCANC")), 0);

    // The same file again gives the same rows.
    const auto antes = Conteudo(banco);
    // Importing the same file a second time must update in place: the snapshot taken before has to
    // match the one taken after, with no duplicated header, item, product or participant rows.
    const auto r2 = Importa(banco, {arquivo}, sc);
    EXPECT_EQ(r2[0].Situacao, TSituacaoArquivo::Importado);
    EXPECT_EQ(Conteudo(banco), antes);
}

// Table-driven cases: each one changes a default note, imports it into a database of its own and
// compares the result of one query with the rows expected.
TEST(ImportaNFe, CasosDoDocumento) {
    struct Caso {
        const char* nome;
        NotaXml nota;
        const char* consulta; // over TBNF N and TBITNF I of the one note imported
        QStringList esperado;
    };
    // Starts from the default note and applies the case's change, so each case states only what
    // differs.
    auto nota = [](auto ajuste) {
        NotaXml n;
        ajuste(n);
        return n;
    };
    const Caso casos[] = {
        {"NFC-e sem destinatário vai para CONSUMIDOR FINAL",
         nota([](NotaXml& n) {
             // Model 65 with no recipient: the header gets zero-filled CNPJ, ISENTO and the
             // informant's UF, and two CONSUMIDOR FINAL participants appear, one carrying a zero
             // CPF and the other a zero CNPJ. The query joins the single header with every
             // participant except the informant.
             n.modelo = QStringLiteral("65");
             n.comDest = false;
         }),
         "SELECT N.CNPJ, N.IE, N.UF, P.NOME, P.CNPJ, P.CPF, P.IE, P.UF FROM TBNF N, TBPART P WHERE P.CNPJ <> "
         "'11222333000181' ORDER BY P.IDPART",
         {QStringLiteral("00000000000000|ISENTO|SP|CONSUMIDOR FINAL||00000000000|ISENTO|SP"),
          QStringLiteral("00000000000000|ISENTO|SP|CONSUMIDOR FINAL|00000000000000||ISENTO|SP")}},
        {"destinatário no exterior",
         nota([](NotaXml& n) { n.destUF = QStringLiteral("EX"); }),
         "SELECT N.CNPJ, N.IE, N.UF FROM TBNF N",
         {QStringLiteral("00000000000000|ISENTO|EX")}},
        {"código de produto sem símbolos, em maiúsculas",
         nota([](NotaXml& n) { n.itens[0].cProd = QStringLiteral("ab-12.3/x"); }),
         "SELECT I.PRODUTO, P.PRODUTO FROM TBITNF I JOIN TBPR P ON P.PRODUTO = I.PRODUTO",
         {QStringLiteral("AB123X|AB123X")}},
        {"frete e desconto rateados pelo valor",
         nota([](NotaXml& n) {
             // Freight 40.00 and discount 8.00 split over items worth 300.00 and 100.00 (the
             // default value); a 3:1 ratio gives 30.00 and 10.00 of freight, 6.00 and 2.00 of
             // discount.
             n.vFrete = QStringLiteral("40.00");
             n.vDesc = QStringLiteral("8.00");
             n.itens = {ItemXml{}, ItemXml{}};
             n.itens[0].vProd = QStringLiteral("300.00");
             n.itens[1].cProd = QStringLiteral("P2");
         }),
         "SELECT I.NUMITEM, CAST(I.VLRFRETE AS VARCHAR(20)), CAST(I.VLRDESC AS VARCHAR(20)) FROM TBITNF I ORDER BY "
         "I.NUMITEM",
         {QStringLiteral("1|30.00|6.00"), QStringLiteral("2|10.00|2.00")}},
        {"outras despesas rateadas pela quantidade quando os valores somam zero",
         nota([](NotaXml& n) {
             // With both values at zero the split falls back to quantities: 3 against the second
             // item's default of 1, so 4.00 of other expenses becomes 3.00 and 1.00.
             n.vOutro = QStringLiteral("4.00");
             n.itens = {ItemXml{}, ItemXml{}};
             n.itens[0].vProd = n.itens[1].vProd = QStringLiteral("0.00");
             n.itens[0].qCom = QStringLiteral("3.0000");
             n.itens[1].cProd = QStringLiteral("P2");
         }),
         "SELECT I.NUMITEM, CAST(I.VLROUTDESP AS VARCHAR(20)) FROM TBITNF I ORDER BY I.NUMITEM",
         {QStringLiteral("1|3.00"), QStringLiteral("2|1.00")}},
        // Equal items: the cent left goes to the later one, as on the typed notes.
        {"rateio que não fecha em centavos soma o total",
         nota([](NotaXml& n) {
             // 0.10 over three equal items is 0.0333 each; the first two round to 0.03 and the
             // last takes the remaining cent, 0.04, so the parts still add up to 0.10.
             n.vFrete = QStringLiteral("0.10");
             n.itens = {ItemXml{}, ItemXml{}, ItemXml{}};
             n.itens[1].cProd = QStringLiteral("P2");
             n.itens[2].cProd = QStringLiteral("P3");
         }),
         "SELECT I.NUMITEM, CAST(I.VLRFRETE AS VARCHAR(20)) FROM TBITNF I ORDER BY I.NUMITEM",
         {QStringLiteral("1|0.03"), QStringLiteral("2|0.03"), QStringLiteral("3|0.04")}},
        {"base limitada ao valor do produto quando há frete",
         nota([](NotaXml& n) {
             // With freight present, a base of 150.00 above the item's value of 100.00 is capped
             // at 100.00 on the item and on the header; the next case shows that without freight
             // the 150.00 stays.
             n.vFrete = QStringLiteral("10.00");
             n.itens[0].vBC = QStringLiteral("150.00");
         }),
         "SELECT CAST(I.VLRBC AS VARCHAR(20)), CAST(N.VLRBC AS VARCHAR(20)) FROM TBITNF I, TBNF N",
         {QStringLiteral("100.00|100.00")}},
        {"base acima do produto sem frete fica",
         nota([](NotaXml& n) { n.itens[0].vBC = QStringLiteral("150.00"); }),
         "SELECT CAST(I.VLRBC AS VARCHAR(20)) FROM TBITNF I",
         {QStringLiteral("150.00")}},
        {"CST com origem em três caracteres; CSOSN; só ISSQN",
         nota([](NotaXml& n) {
             // Four items, one for each way of deriving the CST: origin 0 with CST 40 gives 040;
             // origin 1 with CST 00 gives 100; a CSOSN of 102 is kept as 102; an item with ISSQN
             // only gets 041.
             n.itens = {ItemXml{}, ItemXml{}, ItemXml{}, ItemXml{}};
             n.itens[0].CST = QStringLiteral("40");
             n.itens[1].cProd = QStringLiteral("P2");
             n.itens[1].orig = QStringLiteral("1");
             n.itens[1].CST = QStringLiteral("00");
             n.itens[2].cProd = QStringLiteral("P3");
             n.itens[2].CSOSN = QStringLiteral("102");
             n.itens[3].cProd = QStringLiteral("P4");
             n.itens[3].soISSQN = true;
         }),
         "SELECT I.CST FROM TBITNF I ORDER BY I.NUMITEM",
         {QStringLiteral("040"), QStringLiteral("100"), QStringLiteral("102"), QStringLiteral("041")}},
        {"situação pelo protocolo: uso denegado",
         nota([](NotaXml& n) { n.cStat = QStringLiteral("110"); }),
         "SELECT N.SITUACAO FROM TBNF N",
         {QStringLiteral("3")}},
        {"série e número completados com zeros",
         nota([](NotaXml& n) {
             // The series arrives padded with spaces and the number short; the expected rows show
             // the series stored as 12 and the number as nine digits, 000000045, the same on the
             // header and on the item.
             n.serie = QStringLiteral(" 123 ");
             n.nNF = QStringLiteral("45");
         }),
         "SELECT N.SERIE, N.NUMNF, I.SERIE, I.NUMNF FROM TBNF N, TBITNF I",
         {QStringLiteral("12|000000045|12|000000045")}},
    };
    // A database per case keeps one case's rows out of the next case's query; SCOPED_TRACE adds
    // the case's name to any failure inside the loop.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TempDatabase banco;
        ASSERT_TRUE(banco.ok());
        // GravaNotaXml returns the path it wrote, which is then passed to the importer as the file
        // name.
        const QString arquivo = GravaNotaXml(banco.path(QStringLiteral("nota.xml")), c.nota);
        const auto r = Importa(banco, {arquivo});
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].Situacao, TSituacaoArquivo::Importado) << qPrintable(r[0].Motivo);
        EXPECT_EQ(Linhas(banco, QString::fromUtf8(c.consulta)), c.esperado);
    }
}

TEST(ImportaNFe, ModalidadeDoFrete) {
    // Pairs of the freight mode in the XML and the TIPOFRETE expected: 0→1, 1→2, 2→0, 9→0, 3→1,
    // 4→2, and an empty mode → 0.
    const QList<std::pair<const char*, const char*>> casos{{"0", "1"}, {"1", "2"}, {"2", "0"}, {"9", "0"},
                                                           {"3", "1"}, {"4", "2"}, {"", "0"}};
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    QStringList arquivos;
    int numero = 0;
    // Only the mode is used here; each file gets the next number so every case is a note of its
    // own and its row can be found by NUMNF.
    for (const auto& [mod, _] : casos) {
        NotaXml n;
        n.modFrete = QString::fromLatin1(mod);
        n.nNF = QString::number(++numero);
        arquivos << GravaNotaXml(banco.path(QStringLiteral("nota%1.xml").arg(numero)), n);
    }
    // All seven files go through a single run, and each must be imported.
    for (const auto& r : Importa(banco, arquivos))
        EXPECT_EQ(r.Situacao, TSituacaoArquivo::Importado) << qPrintable(r.Motivo);
    QStringList esperado;
    numero = 0;
    for (const auto& [_, tipo] : casos)
        esperado << QStringLiteral("%1|%2").arg(++numero, 9, 10, QLatin1Char('0')).arg(QLatin1String(tipo));
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT NUMNF, TIPOFRETE FROM TBNF ORDER BY NUMNF")), esperado);
}

// Every file given here must be refused with its own reason, and nothing may be written.
TEST(ImportaNFe, ArquivosRecusadosDizemPorque) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    NotaXml outro;
    outro.emitCNPJ = QStringLiteral("99888777000166");
    NotaXml semProtocolo;
    semProtocolo.comProtocolo = false;
    NotaXml outroModelo;
    outroModelo.modelo = QStringLiteral("57");
    // The CNPJ check comes first: this note is otherwise the default, so only the emitCNPJ change
    // sets it apart.
    NotaXml rejeitada; // a status that neither authorises nor denies: the note would have no situation
    rejeitada.cStat = QStringLiteral("999");
    NotaXml utf8Invalido;
    // The accented name is what makes the Latin-1 bytes differ from UTF-8 in the next step.
    utf8Invalido.itens[0].xProd = QStringLiteral("CAFÉ");
    const QString invalido = banco.path(QStringLiteral("f_utf8_invalido.xml"));
    // The text still declares UTF-8, but toLatin1 writes the É as a single byte that is not valid
    // UTF-8.
    GravaTexto(invalido, TextoNota(utf8Invalido).toLatin1()); // says UTF-8, holds ISO-8859-1 bytes
    // The order of this list is the order of the expected reasons below; the last name points at a
    // file that does not exist.
    const QStringList arquivos{
        GravaNotaXml(banco.path(QStringLiteral("a_outro_cnpj.xml")), outro),
        GravaNotaXml(banco.path(QStringLiteral("b_sem_protocolo.xml")), semProtocolo),
        GravaNotaXml(banco.path(QStringLiteral("c_outro_modelo.xml")), outroModelo),
        GravaNotaXml(banco.path(QStringLiteral("c_rejeitada.xml")), rejeitada),
        GravaTexto(banco.path(QStringLiteral("d_quebrado.xml")), "<nfeProc><NFe>"),
        Corpus(QStringLiteral("nfephp-org__sped-nfe/nfe_layout4.xml")), // a bare NFe, never authorised
        invalido,
        Corpus(QStringLiteral("nfephp-org__sped-da/proccce.xml")), // a correction letter
        banco.path(QStringLiteral("nao_existe.xml")),
    };
    const auto r = Importa(banco, arquivos);
    ASSERT_EQ(r.size(), arquivos.size());
    // The expected reason for each file, matched by position; the empty entry is for the missing
    // file, whose reason carries the read error and is checked by its prefix after the loop.
    const QStringList motivos{MotivoImportacao::NaoPropria,
                              MotivoImportacao::SemProtocolo,
                              QStringLiteral("modelo 57: não é NF-e (55) nem NFC-e (65)"),
                              MotivoImportacao::ProtocoloSemUso + QStringLiteral("999 Autorizado o uso da NF-e"),
                              MotivoImportacao::XmlInvalido,
                              MotivoImportacao::SemProtocolo,
                              QStringLiteral("caracteres inválidos na codificação declarada do XML"),
                              MotivoImportacao::Desconhecido,
                              QString()};
    // Every file is NaoImportado, whether the cause lies in the content, the encoding or the
    // reading of the file.
    for (qsizetype i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].Situacao, TSituacaoArquivo::NaoImportado) << i;
        if (!motivos[i].isEmpty()) {
            EXPECT_EQ(r[i].Motivo, motivos[i]) << i;
        }
    }
    EXPECT_TRUE(r.last().Motivo.startsWith(QStringLiteral("arquivo não pode ser lido"))) << qPrintable(r.last().Motivo);
    // Refused files leave no trace, not even a participant registered before the reason was found.
    EXPECT_EQ(Conta(banco, QStringLiteral("TBNF")), 0);
    EXPECT_EQ(Conta(banco, QStringLiteral("TBPART")), 0);
}

TEST(ImportaNFe, Iso88591DecodificadoPelaDeclaracaoEAcentosDobrados) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    NotaXml n;
    // The declaration decides how the bytes are read; GravaNotaXml presumably writes the text in
    // the declared encoding, and the result shows the accents were read right.
    n.declaracao = QStringLiteral("ISO-8859-1");
    n.itens[0].xProd = QStringLiteral("AÇÚCAR ORGÂNICO");
    n.destNome = QStringLiteral("JOSÉ DA SILVA");
    const auto r = Importa(banco, {GravaNotaXml(banco.path(QStringLiteral("latin1.xml")), n)});
    ASSERT_EQ(r[0].Situacao, TSituacaoArquivo::Importado) << qPrintable(r[0].Motivo);
    // Accents are folded to plain letters when stored: AÇÚCAR ORGÂNICO becomes ACUCAR ORGANICO.
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT DESCRICAO FROM TBPR")),
              QStringList{QStringLiteral("ACUCAR ORGANICO")});
    // The default recipient's CNPJ picks out its participant row; JOSÉ is stored as JOSE.
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT NOME FROM TBPART WHERE CNPJ = '99888777000100'")),
              QStringList{QStringLiteral("JOSE DA SILVA")});
}

// A second import of the same note with fewer items must delete the items the new file no longer
// has, not only overwrite the first ones.
TEST(ImportaNFe, NovaImportacaoComMenosItensNaoDeixaItemAntigo) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    NotaXml n;
    n.itens = {ItemXml{}, ItemXml{}, ItemXml{}};
    n.itens[1].cProd = QStringLiteral("P2");
    n.itens[2].cProd = QStringLiteral("P3");
    const QString arquivo = banco.path(QStringLiteral("nota.xml"));
    ASSERT_EQ(Importa(banco, {GravaNotaXml(arquivo, n)})[0].Situacao, TSituacaoArquivo::Importado);
    // Drops the third item and renames the second, so both a stale row and a stale product code
    // would show.
    n.itens.removeLast();
    n.itens[1].cProd = QStringLiteral("P9");
    ASSERT_EQ(Importa(banco, {GravaNotaXml(arquivo, n)})[0].Situacao, TSituacaoArquivo::Importado);
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT NUMITEM, PRODUTO FROM TBITNF ORDER BY NUMITEM")),
              (QStringList{QStringLiteral("1|P1"), QStringLiteral("2|P9")}));
    // The header is still a single row; it was not inserted a second time.
    EXPECT_EQ(Conta(banco, QStringLiteral("TBNF")), 1);
}

// When neither value nor quantity can weigh the split, the note is still imported but the result
// carries a warning and the freight is not applied to the item.
TEST(ImportaNFe, RateioSemValorNemQuantidadeNaoGravaEAvisa) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    NotaXml n;
    n.vFrete = QStringLiteral("5.00");
    n.itens[0].vProd = QStringLiteral("0.00");
    n.itens[0].qCom = QStringLiteral("0.0000");
    const auto r = Importa(banco, {GravaNotaXml(banco.path(QStringLiteral("nota.xml")), n)});
    EXPECT_EQ(r[0].Situacao, TSituacaoArquivo::Importado) << qPrintable(r[0].Motivo);
    EXPECT_TRUE(r[0].Aviso.startsWith(QStringLiteral("rateio de desconto, frete, seguro e outras despesas não "
                                                     "aplicado")))
        << qPrintable(r[0].Aviso);
    // The item's freight stays at zero, so the 5.00 is not forced onto the single item.
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT CAST(VLRFRETE AS VARCHAR(20)) FROM TBITNF")),
              QStringList{QStringLiteral("0.00")});
}

// A trigger makes the engine refuse a real insert in the middle of a document, to show that a
// document is written all or nothing.
TEST(ImportaNFe, FalhaNoMeioDoDocumentoNaoDeixaRastroEOProximoEntra) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    // The engine refuses the second item of the note numbered 7: a real failure in mid-document.
    ASSERT_EQ(banco.exec(QStringLiteral("CREATE EXCEPTION FALHA_TESTE 'item recusado'")), QString());
    ASSERT_EQ(
        banco.exec(QStringLiteral("CREATE TRIGGER TESTE_FALHA FOR TBITNF BEFORE INSERT AS BEGIN IF "
                                  "(NEW.NUMNF = '000000007' AND NEW.NUMITEM = 2) THEN EXCEPTION FALHA_TESTE; END")),
        QString());
    // Note 7 brings its own recipient, two new products and freight, so a partial write would
    // leave rows in four tables.
    NotaXml falha;
    falha.nNF = QStringLiteral("7");
    falha.destCNPJ = QStringLiteral("55666777000188");
    falha.itens = {ItemXml{}, ItemXml{}};
    falha.itens[0].cProd = QStringLiteral("SO_DA_FALHA");
    falha.itens[1].cProd = QStringLiteral("OUTRO_DA_FALHA");
    falha.vFrete = QStringLiteral("5.00");
    NotaXml boa;
    boa.nNF = QStringLiteral("8");
    // The good note comes after the failing one in the same run, so it shows that the run goes on
    // after an undone document.
    const auto r = Importa(banco, {GravaNotaXml(banco.path(QStringLiteral("a.xml")), falha),
                                   GravaNotaXml(banco.path(QStringLiteral("b.xml")), boa)});
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].Situacao, TSituacaoArquivo::NaoImportado);
    // The engine's message from the exception reaches the file's reason.
    EXPECT_TRUE(r[0].Motivo.contains(QStringLiteral("item recusado"))) << qPrintable(r[0].Motivo);
    EXPECT_EQ(r[1].Situacao, TSituacaoArquivo::Importado) << qPrintable(r[1].Motivo);
    // Only note 8 remains; the header of note 7 and its first item, inserted before the failure,
    // are gone.
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT NUMNF FROM TBNF")), QStringList{QStringLiteral("000000008")});
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT NUMNF, PRODUTO FROM TBITNF")),
              QStringList{QStringLiteral("000000008|P1")});
    // The products of note 7 were undone with it; P1 comes from note 8.
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT PRODUTO FROM TBPR")), QStringList{QStringLiteral("P1")});
    // The new recipient of the failed note is not kept.
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT CNPJ FROM TBPART WHERE CNPJ = '55666777000188'")), QStringList());
}

TEST(ImportaNFe, ParticipanteDeDocumentoDesfeitoEntraComOProximo) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ASSERT_EQ(banco.exec(QStringLiteral("CREATE EXCEPTION FALHA_TESTE 'item recusado'")), QString());
    // Here every item of note 7 fails, so it is refused each time it comes.
    ASSERT_EQ(banco.exec(QStringLiteral("CREATE TRIGGER TESTE_FALHA FOR TBITNF BEFORE INSERT AS BEGIN IF "
                                        "(NEW.NUMNF = '000000007') THEN EXCEPTION FALHA_TESTE; END")),
              QString());
    // Both notes to the same new recipient: the first is undone with the recipient it registered.
    NotaXml falha;
    falha.nNF = QStringLiteral("7");
    falha.destCNPJ = QStringLiteral("55666777000188");
    // The good note is a copy with another number, so it shares the new recipient of the failing
    // one.
    NotaXml boa = falha;
    boa.nNF = QStringLiteral("8");
    // Fail, succeed, fail again: the good note must register the recipient anew, because the first
    // registration was undone with note 7, and the third file must not remove it.
    const auto r = Importa(banco, {GravaNotaXml(banco.path(QStringLiteral("a.xml")), falha),
                                   GravaNotaXml(banco.path(QStringLiteral("b.xml")), boa),
                                   GravaNotaXml(banco.path(QStringLiteral("c.xml")), falha)});
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].Situacao, TSituacaoArquivo::NaoImportado);
    EXPECT_EQ(r[1].Situacao, TSituacaoArquivo::Importado) << qPrintable(r[1].Motivo);
    EXPECT_EQ(r[2].Situacao, TSituacaoArquivo::NaoImportado);
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT NUMNF FROM TBNF")), QStringList{QStringLiteral("000000008")});
    // The recipient stays with the good note, under the default recipient's name.
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT NOME FROM TBPART WHERE CNPJ = '55666777000188'")),
              QStringList{QStringLiteral("CLIENTE TESTE SA")});
    // The connection is left without a transaction of the run.
    EXPECT_TRUE(banco.db().transaction());
    EXPECT_TRUE(banco.db().rollback());
}

// However the product was stored before (another description, unit or NCM, an auxiliary code, a
// trailing space in the code, two rows, a null unit), after the import exactly one row holds what
// the note says.
TEST(ImportaNFe, ProdutoGuardadoDeOutraFormaESubstituido) {
    struct Caso {
        const char* nome;
        QStringList linhas; // stored before the import: PRODUTO, DESCRICAO, UNIDADE, NCM, CODRUV
    };
    // What the default note's item gives: code, description, unit and NCM, with an empty auxiliary
    // code.
    const QStringList nova{"P1", "PRODUTO UM", "UN", "84713012", ""};
    const QList<Caso> casos = {
        {"igual", {nova.join('|')}},
        {"outra descrição", {"P1|PRODUTO ANTIGO|UN|84713012|"}},
        {"outra unidade", {"P1|PRODUTO UM|CX|84713012|"}},
        {"outro NCM", {"P1|PRODUTO UM|UN|11111111|"}},
        {"código auxiliar preenchido", {"P1|PRODUTO UM|UN|84713012|R1"}},
        {"código com espaço no fim", {"P1 |PRODUTO UM|UN|84713012|"}},
        {"duas linhas iguais", {nova.join('|'), nova.join('|')}},
        {"unidade nula", {"P1|PRODUTO UM|<null>|84713012|"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TempDatabase banco;
        ASSERT_TRUE(banco.ok());
        for (const QString& linha : c.linhas) {
            const QStringList v = linha.split('|');
            // NULLIF turns the "<null>" marker into a real NULL, so the null-unit case stores NULL
            // and not the text.
            ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE, NCM, CODRUV) VALUES "
                                                "(:P, :D, NULLIF(:U, '<null>'), :N, :C)"),
                                 {{":P", v[0]}, {":D", v[1]}, {":U", v[2]}, {":N", v[3]}, {":C", v[4]}}),
                      QString());
        }
        // The default note is used as it is, so its item P1 meets the rows stored beforehand.
        ASSERT_EQ(Importa(banco, {GravaNotaXml(banco.path(QStringLiteral("nota.xml")), NotaXml{})})[0].Situacao,
                  TSituacaoArquivo::Importado);
        // Exactly one row must remain, equal to the note's own product.
        EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT PRODUTO, DESCRICAO, UNIDADE, NCM, CODRUV FROM TBPR")),
                  QStringList{nova.join('|')});
    }
}

namespace {

// The cancellation event of the fixtures, for the key of the note NotaXml writes by default.
QString EventoCancelamento(TempDatabase& banco, const QString& nome) {
    // Writes the fixture's cancellation event for the default note's key under the given file name
    // inside the database folder.
    return GravaEventoCancelamento(banco.path(nome), NotaXml().chave);
}

QString Inutilizacao(TempDatabase& banco, const QString& nome, const QByteArray& inicio, const QByteArray& fim) {
    // Writes a number-range voiding for the default informant's CNPJ, with the start and end given
    // as raw text so a test can put in a number that is not an integer.
    return GravaInutilizacao(banco.path(nome), kInformante.CNPJ, inicio, fim);
}

} // namespace

// A cancellation must take effect whether the event comes before or after its note in the same
// run.
TEST(ImportaNFe, CancelamentoEmQualquerOrdemEAntesDaNota) {
    for (const bool cancelamentoPrimeiro : {false, true}) {
        SCOPED_TRACE(cancelamentoPrimeiro ? "cancelamento primeiro" : "nota primeiro");
        TempDatabase banco;
        ASSERT_TRUE(banco.ok());
        const QString nota = GravaNotaXml(banco.path(QStringLiteral("nota.xml")), NotaXml{});
        const QString canc = EventoCancelamento(banco, QStringLiteral("evento.xml"));
        const auto r = Importa(banco, cancelamentoPrimeiro ? QStringList{canc, nota} : QStringList{nota, canc});
        for (const auto& x : r)
            EXPECT_NE(x.Situacao, TSituacaoArquivo::NaoImportado) << qPrintable(x.Motivo);
        // The note ends with SITUACAO 2 and its item is flagged S, in both orders.
        EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT SITUACAO FROM TBNF")), QStringList{QStringLiteral("2")});
        EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT CANCELA FROM TBITNF")), QStringList{QStringLiteral("S")});
    }

    // A cancellation stored in an earlier run, named as the cancellation files are, takes effect
    // when its note comes; stored twice it stays one row.
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    // The file is named the way cancellation files are named; only the event is imported in this
    // run.
    const QString canc = EventoCancelamento(banco, QStringLiteral("nota-procCancNFe.xml"));
    // The event imported twice still gives one stored row, checked next.
    EXPECT_EQ(Importa(banco, {canc})[0].Situacao, TSituacaoArquivo::Cancelamento);
    EXPECT_EQ(Importa(banco, {canc})[0].Situacao, TSituacaoArquivo::Cancelamento);
    // One row, carrying the key and the cancellation date taken from the event.
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT CHAVE, DTCANCELA FROM TBNFCANC")),
              QStringList{NotaXml().chave + QStringLiteral("|2019-05-02")});
    // The note arrives in a later run and is stored already cancelled, because the stored
    // cancellation is applied to it.
    EXPECT_EQ(Importa(banco, {GravaNotaXml(banco.path(QStringLiteral("nota.xml")), NotaXml{})})[0].Situacao,
              TSituacaoArquivo::Importado);
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT SITUACAO FROM TBNF")), QStringList{QStringLiteral("2")});
}

TEST(ImportaNFe, FaixaInutilizadaDuasVezesGravaUmaNotaPorNumero) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    // A range of numbers 10 to 12, imported twice, must give three notes and one range row, not
    // six and two.
    const QString faixa = Inutilizacao(banco, QStringLiteral("inut.xml"), "10", "12");
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_EQ(Importa(banco, {faixa})[0].Situacao, TSituacaoArquivo::Inutilizacao);
    // One note per voided number: SITUACAO 4 and TIPO DEN, CFOP 5000, dated on the range's date,
    // with the informant's CNPJ, IE and UF.
    EXPECT_EQ(
        Linhas(banco, QStringLiteral("SELECT CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, IE, UF, CFOP, SITUACAO, "
                                     "MESANOAPU, TIPOEMISSAO, TIPO FROM TBNF ORDER BY NUMNF")),
        (QStringList{QStringLiteral("11222333000181|000000010|55|1|2020-03-15|110042490114|SP|5000|4|032020|P|DEN"),
                     QStringLiteral("11222333000181|000000011|55|1|2020-03-15|110042490114|SP|5000|4|032020|P|DEN"),
                     QStringLiteral("11222333000181|000000012|55|1|2020-03-15|110042490114|SP|5000|4|032020|P|"
                                    "DEN")}));
    // The range row keeps the state as its numeric code (35), unlike the UF text on the notes.
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT UF, ANO, CNPJ, MODELO, SERIE, NROINI, NROFIM, DTRECEB, STATUS, "
                                           "PROTOCOLO FROM TBNOTAINUTI")),
              QStringList{QStringLiteral("35|20|11222333000181|55|1|10|12|2020-03-15|102|135200000000555")});

    // Numbers that are not integers store nothing, and say so; another CNPJ's range is not ours.
    TempDatabase outro;
    ASSERT_TRUE(outro.ok());
    // With an informant of another CNPJ, both ranges are refused as belonging to another CNPJ, the
    // malformed one as well, so that check is decided before the numbers are read.
    const auto r = Importa(outro,
                           {Inutilizacao(outro, QStringLiteral("a.xml"), "1A", "3"),
                            Inutilizacao(outro, QStringLiteral("b.xml"), "1", "3")},
                           {QStringLiteral("99888777000166"), kInformante.IE, kInformante.UF});
    EXPECT_EQ(r[0].Motivo, MotivoImportacao::InutilizacaoOutroCNPJ);
    EXPECT_EQ(r[1].Motivo, MotivoImportacao::InutilizacaoOutroCNPJ);
    // Under the right informant, the malformed start "1A" is refused for its invalid numbering.
    const auto r2 = Importa(outro, {Inutilizacao(outro, QStringLiteral("c.xml"), "1A", "3")});
    EXPECT_EQ(r2[0].Situacao, TSituacaoArquivo::NaoImportado);
    EXPECT_TRUE(r2[0].Motivo.contains(QStringLiteral("numeração da faixa inválida"))) << qPrintable(r2[0].Motivo);
    // Neither refusal stored a range or a note.
    EXPECT_EQ(Conta(outro, QStringLiteral("TBNOTAINUTI")), 0);
    EXPECT_EQ(Conta(outro, QStringLiteral("TBNF")), 0);
}

// A folder is read recursively, into archives as well, with files that are not XML skipped and the
// results in a stable order.
TEST(ImportaNFe, PastaRecursivaEZipEmOrdemEstavel) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    const QString pasta = banco.path(QStringLiteral("xml"));
    ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("/sub")));
    NotaXml a, b, c;
    a.nNF = QStringLiteral("1");
    b.nNF = QStringLiteral("2");
    c.nNF = QStringLiteral("3");
    GravaNotaXml(pasta + QStringLiteral("/sub/b.xml"), b);
    GravaNotaXml(pasta + QStringLiteral("/a.xml"), a);
    // A text file on disk that must not produce a result at all.
    GravaTexto(pasta + QStringLiteral("/leia-me.txt"), "nada");
    // An archive with one note and a text that is not XML.
    const QString zip = pasta + QStringLiteral("/lote.zip");
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(z, nullptr);
    const QByteArray xml = TextoNota(c).toUtf8();
    // libzip does not copy this buffer and reads it at zip_close, so the xml array has to stay
    // alive until then, which it does as a local that outlives the close.
    zip_source_t* fonte = zip_source_buffer(z, xml.constData(), zip_uint64_t(xml.size()), 0);
    ASSERT_GE(zip_file_add(z, "notas/c.xml", fonte, ZIP_FL_ENC_UTF_8), 0);
    // A text entry inside the archive that must be skipped like the one on disk.
    zip_source_t* texto = zip_source_buffer(z, "nada", 4, 0);
    ASSERT_GE(zip_file_add(z, "leia-me.txt", texto, ZIP_FL_ENC_UTF_8), 0);
    ASSERT_EQ(zip_close(z), 0);

    // Only the folder is given; the importer finds the nested file and the archive.
    const auto r = Importa(banco, {pasta});
    QStringList nomes;
    for (const auto& x : r) {
        // Names relative to the folder; an archive entry is named as the archive's path followed
        // by the entry's path inside it.
        nomes << QDir(pasta).relativeFilePath(x.Arquivo.Nome);
        // Every result is Importado, so neither text file gave a result, refused or not.
        EXPECT_EQ(x.Situacao, TSituacaoArquivo::Importado) << qPrintable(x.Motivo);
    }
    // The order follows the paths, a.xml, then lote.zip/..., then sub/...; it does not follow the
    // order in which the files were written.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("a.xml"), QStringLiteral("lote.zip/notas/c.xml"),
                                  QStringLiteral("sub/b.xml")}));
    // All three notes, including the one from inside the archive, are stored.
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT NUMNF FROM TBNF ORDER BY NUMNF")),
              (QStringList{QStringLiteral("000000001"), QStringLiteral("000000002"), QStringLiteral("000000003")}));
}

// An 8-bit declaration is read as Windows-1252 (quotes, dash and euro sign kept, not dropped as
// controls); bytes that are UTF-8 under such a declaration are read as UTF-8, with a warning, and
// never stored garbled.
TEST(ImportaNFe, DeclaracaoDeOitoBitsELidaComoWindows1252OuUtf8ComAviso) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    NotaXml w1252;
    // The 8-bit declaration is what sends these bytes to be read as Windows-1252.
    w1252.declaracao = QStringLiteral("windows-1252");
    w1252.itens[0].cProd = QStringLiteral("W1");
    w1252.itens[0].xProd = QStringLiteral("CANETA @AZUL# $ %");
    QByteArray bytes = TextoNota(w1252).toLatin1();
    // The placeholders become the Windows-1252 bytes of the two curly quotes, the dash and the
    // euro sign, which have no printable form in ISO-8859-1.
    bytes.replace('@', '\x93').replace('#', '\x94').replace('$', '\x96').replace('%', '\x80');
    const QString arquivo1252 = GravaTexto(banco.path(QStringLiteral("w1252.xml")), bytes);

    NotaXml utf8;
    utf8.declaracao = QStringLiteral("ISO-8859-1");
    utf8.nNF = QStringLiteral("2");
    // A key of its own for note 2, so it is not taken for the first note under another number.
    utf8.chave = QStringLiteral("35240311222333000181550010000000021000000029");
    utf8.itens[0].cProd = QStringLiteral("U1");
    utf8.itens[0].xProd = QStringLiteral("AÇÚCAR");
    // Declares ISO-8859-1 but writes UTF-8 bytes, the case the importer must detect.
    const QString arquivoUtf8 = GravaTexto(banco.path(QStringLiteral("utf8.xml")), TextoNota(utf8).toUtf8());

    const auto r = Importa(banco, {arquivo1252, arquivoUtf8});
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].Situacao, TSituacaoArquivo::Importado) << qPrintable(r[0].Motivo);
    // A true Windows-1252 file raises no warning.
    EXPECT_TRUE(r[0].Aviso.isEmpty()) << qPrintable(r[0].Aviso);
    // value(0) gives an empty string when no row was found, so the checks below fail with a
    // readable message rather than crashing.
    const QString caneta = Linhas(banco, QStringLiteral("SELECT DESCRICAO FROM TBPR WHERE PRODUTO = 'W1'")).value(0);
    // The closing quote after AZUL comes out as U+201D, the dash as U+2013 and the euro as U+20AC,
    // so none of them was dropped as a control character.
    EXPECT_TRUE(caneta.contains(QStringLiteral("AZUL") + QChar(0x201D))) << qPrintable(caneta);
    EXPECT_TRUE(caneta.contains(QChar(0x2013))) << qPrintable(caneta);
    EXPECT_TRUE(caneta.contains(QChar(0x20AC))) << qPrintable(caneta);

    EXPECT_EQ(r[1].Situacao, TSituacaoArquivo::Importado) << qPrintable(r[1].Motivo);
    // The file is still imported, with the warning naming the declared encoding and the one
    // actually used.
    EXPECT_EQ(r[1].Aviso, QStringLiteral("o arquivo declara ISO-8859-1, mas os seus bytes são UTF-8: lido como UTF-8"));
    // Read as UTF-8, AÇÚCAR folds to ACUCAR, and not to the two-byte sequences it would give if
    // read as Latin-1.
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT DESCRICAO FROM TBPR WHERE PRODUTO = 'U1'")),
              QStringList{QStringLiteral("ACUCAR")});
}

// An archive holding the same name twice: both entries are read, by their position, and both
// counted; neither is read twice.
TEST(ImportaNFe, ZipComONomeRepetidoLeCadaEntrada) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    const QString zip = banco.path(QStringLiteral("lote.zip"));
    NotaXml a, b;
    a.nNF = QStringLiteral("1");
    b.nNF = QStringLiteral("2");
    // A key of its own, so the two entries are two distinct notes.
    b.chave = QStringLiteral("35240311222333000181550010000000021000000029");
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(z, nullptr);
    const QByteArray xa = TextoNota(a).toUtf8(), xb = TextoNota(b).toUtf8();
    ASSERT_GE(
        zip_file_add(z, "nota.xml", zip_source_buffer(z, xa.constData(), zip_uint64_t(xa.size()), 0), ZIP_FL_ENC_UTF_8),
        0);
    // The second entry differs only in case, because the library would refuse the same name twice.
    ASSERT_GE(
        zip_file_add(z, "NOTA.xml", zip_source_buffer(z, xb.constData(), zip_uint64_t(xb.size()), 0), ZIP_FL_ENC_UTF_8),
        0);
    ASSERT_EQ(zip_close(z), 0);
    // The library refuses a name twice; the second is renamed to the first in the bytes (same size,
    // in the entry's header and in the directory).
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // The name appears twice in the archive's bytes: once in the entry's local header and once in
    // the central directory.
    ASSERT_EQ(bytes.count("NOTA.xml"), 2);
    // Both names have the same length, so every offset in the archive stays valid after the swap.
    bytes.replace("NOTA.xml", "nota.xml");
    f.seek(0);
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();

    const auto r = Importa(banco, {zip});
    ASSERT_EQ(r.size(), 2);
    // Entries with the same name are told apart by their 1-based position in the archive.
    EXPECT_EQ(r[0].Arquivo.Nome, zip + QStringLiteral("/nota.xml (entrada 1)"));
    EXPECT_EQ(r[1].Arquivo.Nome, zip + QStringLiteral("/nota.xml (entrada 2)"));
    for (const auto& x : r)
        EXPECT_EQ(x.Situacao, TSituacaoArquivo::Importado) << qPrintable(x.Motivo);
    // Both notes were stored, so each entry was read once and neither was read twice.
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT NUMNF FROM TBNF ORDER BY NUMNF")),
              (QStringList{QStringLiteral("000000001"), QStringLiteral("000000002")}));
}

TEST(ImportaNFe, FuncoesDeConversao) {
    // The 44-digit key is grouped as UF-year/month-CNPJ-model-series-number-code-check digit, with
    // the CNPJ and the nine-digit numbers punctuated.
    EXPECT_EQ(FormataChaveNFe(QStringLiteral("35240311222333000181550010000001231000001234")),
              QStringLiteral("35-24/03-11.222.333/0001-81-55-001-000.000.123-100.000.123-4"));
    // IBGE state codes map to their abbreviations: 35 to SP, 53 to DF; an unknown code gives an
    // empty string.
    EXPECT_EQ(UFDoCodigoIBGE(QStringLiteral("35")), QStringLiteral("SP"));
    EXPECT_EQ(UFDoCodigoIBGE(QStringLiteral("53")), QStringLiteral("DF"));
    EXPECT_EQ(UFDoCodigoIBGE(QStringLiteral("99")), QString());
    // Origin 0 with CST 60 gives 060; with no origin and no CST, a four-character CSOSN of 0102
    // comes out as 102.
    EXPECT_EQ(ConverteCST(QStringLiteral("0"), QStringLiteral("60"), QString()), QStringLiteral("060"));
    EXPECT_EQ(ConverteCST(QString(), QString(), QStringLiteral("0102")), QStringLiteral("102"));
}

// Every XML file of the corpus gives exactly one result, and every refusal has a reason.
TEST(ImportaNFe, CorpusInteiroTemUmResultadoPorArquivo) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    // The same informant as the sample test, so that sample and others of its issue can be
    // imported.
    const TInformanteImportacao sc{QStringLiteral("75277525000178"), QStringLiteral("250745615"), QStringLiteral("SC")};
    const auto r = Importa(banco, {FixturePath(QStringLiteral("nfe-corpus"))}, sc);
    int xml = 0;
    // Counts the *.xml files in each direct subfolder of the corpus, which is where the corpus
    // keeps its samples.
    for (const QFileInfo& f :
         QDir(FixturePath(QStringLiteral("nfe-corpus"))).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        xml += int(QDir(f.filePath()).entryList({QStringLiteral("*.xml")}, QDir::Files).size());
    ASSERT_EQ(r.size(), xml);
    int importados = 0;
    for (const auto& x : r) {
        if (x.Situacao == TSituacaoArquivo::NaoImportado) {
            EXPECT_FALSE(x.Motivo.isEmpty()) << qPrintable(x.Arquivo.Nome);
        }
        // Only Importado counts; cancellations, voidings and refusals are excluded.
        importados += x.Situacao == TSituacaoArquivo::Importado ? 1 : 0;
    }
    // The informant issued three of the samples, all authorised.
    EXPECT_EQ(importados, 3);
    // Each imported note is one header row, so the run wrote nothing for the other files.
    EXPECT_EQ(Conta(banco, QStringLiteral("TBNF")), importados);
}

// A cancellation names its note by the access key, whose positions 7 to 20 hold the issuer: one of
// another issuer is not this informant's and cancels nothing. One model, series and number is one
// document: a second access key for it is not stored beside the first, and says which key is there.
TEST(ImportaNFe, CancelamentoDeOutroEmitenteENumeroDeOutraChaveNaoEntram) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    const NotaXml nota;
    NotaXml mesmoNumero = nota;
    // Same model, series and number as the default note, but another access key.
    mesmoNumero.chave = QStringLiteral("35240311222333000181550010000001231000009999");
    QString chaveAlheia = nota.chave;
    // Puts another issuer's CNPJ at positions 7 to 20 of the key, zero-based index 6 with length
    // 14, leaving the rest of the key as it was.
    chaveAlheia.replace(6, 14, QStringLiteral("99888777000100"));
    const auto r = Importa(banco, {GravaNotaXml(banco.path(QStringLiteral("a.xml")), nota),
                                   GravaEventoCancelamento(banco.path(QStringLiteral("b.xml")), chaveAlheia),
                                   GravaNotaXml(banco.path(QStringLiteral("c.xml")), mesmoNumero)});
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].Situacao, TSituacaoArquivo::Importado) << qPrintable(r[0].Motivo);
    EXPECT_EQ(r[1].Situacao, TSituacaoArquivo::NaoImportado);
    // The foreign cancellation is refused with its own reason and does not cancel the stored note.
    EXPECT_EQ(r[1].Motivo, MotivoImportacao::CancelamentoOutroEmitente);
    EXPECT_EQ(r[2].Situacao, TSituacaoArquivo::NaoImportado);
    // The refusal names the key already stored, in its punctuated form.
    EXPECT_EQ(r[2].Motivo, MotivoImportacao::NumeroDeOutraChave + FormataChaveNFe(nota.chave));
    // Only the first note is stored, and it is still authorised (SITUACAO 1) under its own key.
    EXPECT_EQ(Linhas(banco, QStringLiteral("SELECT SITUACAO, CHAVENFE FROM TBNF")),
              QStringList{QStringLiteral("1|") + FormataChaveNFe(nota.chave)});
    EXPECT_EQ(Conta(banco, QStringLiteral("TBNFCANC")), 0);
}
