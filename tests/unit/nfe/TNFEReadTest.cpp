#include "nfe/TNFERead.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "nfe/TNFe.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString TextoFixture(const QString& nome) {
    QFile f(FixturePath(QStringLiteral("nfe/") + nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The sample note wrapped in its nfeProc, as the import hands it over.
class NfeLida : public ::testing::Test {
protected:
    void SetUp() override {
        leitor.NFE = &nfe;
        leitor.XML = TextoFixture(QStringLiteral("nfe_proc.xml"));
        ASSERT_TRUE(leitor.LerXml(true));
        EXPECT_TRUE(dialogs.events.isEmpty());
    }
    ScriptedDialogs dialogs;
    TNFe nfe;
    TNFERead leitor;
};

} // namespace

TEST_F(NfeLida, HeaderGroupsAndIdeEntityDecoding) {
    EXPECT_EQ(nfe.InfNFe.Versao, QStringLiteral("4.00"));
    EXPECT_EQ(nfe.InfNFe.ID, QStringLiteral("NFe35200112345678000195550010000012341000012340"));
    // The file holds "&amp;amp;": the DOM gives "&amp;", and only ide decodes it again (and trims).
    EXPECT_EQ(nfe.Ide.natOp, QStringLiteral("PRODUTOS & SERVICOS"));
    EXPECT_EQ(nfe.Ide.verProc, QStringLiteral("São 1.0"));
    EXPECT_EQ(nfe.Ide.Modelo, QStringLiteral("55"));
    EXPECT_EQ(nfe.Ide.finNFE, QStringLiteral("1"));
    EXPECT_EQ(nfe.Ide.sdhEmi, QStringLiteral("2020-01-31T23:59:00-03:00"));
    EXPECT_TRUE(nfe.Ide.sdEmi.isEmpty());
    ASSERT_EQ(nfe.Ide.NFref.RefNFe.Count(), 1);
    EXPECT_EQ(nfe.Ide.NFref.RefNFe.Items(0).RefNF, QStringLiteral("35191112345678000195550010000011111000011110"));
    ASSERT_EQ(nfe.Ide.NFref.RefNF.Count(), 1);
    EXPECT_EQ(nfe.Ide.NFref.RefNF.Items(0).Modelo, QStringLiteral("01"));
    EXPECT_EQ(nfe.Ide.NFref.RefNF.Items(0).nNF, QStringLiteral("77"));

    EXPECT_EQ(nfe.Emit.CNPJ, QStringLiteral("12345678000195"));
    EXPECT_EQ(nfe.Emit.IE, QStringLiteral("111222333444"));
    EXPECT_EQ(nfe.Emit.EnderEmit.nro, QStringLiteral("10"));
    EXPECT_EQ(nfe.Emit.EnderEmit.xPais, QStringLiteral("BRASIL")); // absent: the default stays
    EXPECT_EQ(nfe.Emit.EnderEmit.UF, QStringLiteral("SP"));
    EXPECT_EQ(nfe.Dest.CPF, QStringLiteral("12345678909"));
    EXPECT_EQ(nfe.Dest.EnderDest.xMun, QStringLiteral("CAMPINAS"));
    EXPECT_EQ(nfe.Dest.EnderDest.nro, QStringLiteral("SEM NUMERO"));

    // Other groups keep the DOM's text as it is.
    EXPECT_EQ(nfe.InfAdic.infCpl, QStringLiteral("OBS &amp; MAIS"));
    ASSERT_EQ(nfe.InfAdic.obsCont.Count(), 1);
    EXPECT_EQ(nfe.InfAdic.obsCont.Items(0).xCampo, QStringLiteral("Pedido")); // an attribute
    EXPECT_EQ(nfe.InfAdic.obsCont.Items(0).xTexto, QStringLiteral("789"));
    // A later autXML overwrites what it carries.
    EXPECT_EQ(nfe.AutXml.CPF, QStringLiteral("22222222222"));
    EXPECT_EQ(nfe.AutXml.CNPJ, QStringLiteral("11111111000111"));
}

TEST_F(NfeLida, ItemsInDocumentOrderWithTheirTaxes) {
    ASSERT_EQ(nfe.Det.Count(), 2);
    const TDetCollectionItem& d0 = nfe.Det.Items(0);
    const TDetCollectionItem& d1 = nfe.Det.Items(1);
    EXPECT_EQ(d0.nItem, QStringLiteral("3"));
    EXPECT_EQ(d0.Prod.nItem, QStringLiteral("3"));
    EXPECT_EQ(d1.nItem, QStringLiteral("1"));
    EXPECT_EQ(d1.Prod.nItem, QStringLiteral("1"));

    EXPECT_EQ(d0.Prod.xProd, QStringLiteral("PRODUTOS &amp; SERVICOS"));
    EXPECT_EQ(d0.Prod.cest, QStringLiteral("2806300"));
    EXPECT_EQ(d0.Prod.svUnCom, QStringLiteral("10.123456"));
    EXPECT_EQ(d0.Prod.IndTot, QStringLiteral("1"));
    EXPECT_EQ(d0.infAdProd, QStringLiteral("LOTE L1"));
    ASSERT_EQ(d0.Prod.med.Count(), 1);
    EXPECT_EQ(d0.Prod.med.Items(0).sdFab, QStringLiteral("2019-01-10"));
    ASSERT_EQ(d0.Prod.DI.Count(), 1);
    EXPECT_EQ(d0.Prod.DI.Items(0).nDi, QStringLiteral("123"));
    EXPECT_EQ(d0.Prod.DI.Items(0).adi.Items(0).snSeqAdi, QStringLiteral("2"));
    EXPECT_EQ(d0.Prod.comb.CIDE.svCIDE, QStringLiteral("0.10"));

    // ICMS60 followed by an element the reader does not list keeps its standard code...
    EXPECT_EQ(d0.Imposto.ICMS.CST, QStringLiteral("60"));
    EXPECT_EQ(d0.Imposto.ICMS.svBCSTRet, QStringLiteral("20.00"));
    EXPECT_EQ(d0.Imposto.ICMS.svICMSSTRet, QStringLiteral("3.60"));
    // ...while a non-standard code is normalised to "00" by the unlisted element after it.
    EXPECT_EQ(d1.Imposto.ICMS.CST, QStringLiteral("00"));
    EXPECT_EQ(d1.Imposto.ICMS.modBC, QStringLiteral("3"));
    // ICMSUFDest beside ICMS fills the same ICMS object.
    EXPECT_EQ(d1.Imposto.ICMS.svBCUFDest, QStringLiteral("100.00"));
    EXPECT_EQ(d1.Imposto.ICMS.spICMSInter, QStringLiteral("12.00"));

    EXPECT_EQ(d0.Imposto.PIS.CST, QStringLiteral("01"));
    EXPECT_EQ(d0.Imposto.PIS.svPIS, QStringLiteral("0.33"));
    EXPECT_EQ(d0.Imposto.COFINS.spCOFINS, QStringLiteral("7.60"));
    EXPECT_EQ(d1.Imposto.IPI.cEnq, QStringLiteral("999"));
    EXPECT_EQ(d1.Imposto.IPI.CST, QStringLiteral("50"));
    EXPECT_EQ(d1.Imposto.IPI.svIPI, QStringLiteral("10.00"));
    EXPECT_TRUE(d0.Imposto.svTotTrib.isEmpty()); // not read
}

TEST_F(NfeLida, TotalsTransportBillingPaymentsSignatureAndProtocol) {
    EXPECT_EQ(nfe.Total.ICMSTot.svNF, QStringLiteral("130.00"));
    EXPECT_TRUE(nfe.Total.ICMSTot.svTotTrib.isEmpty()); // not read
    EXPECT_EQ(nfe.Transp.modFrete, QStringLiteral("0"));
    EXPECT_EQ(nfe.Transp.Transporta.xNome, QStringLiteral("TRANSPORTES"));
    EXPECT_EQ(nfe.Transp.Transporta.Vagao, QStringLiteral("VG1"));
    EXPECT_TRUE(nfe.Transp.Vagao.isEmpty());
    ASSERT_EQ(nfe.Transp.Vol.Count(), 1);
    EXPECT_EQ(nfe.Transp.Vol.Items(0).qsVol, QStringLiteral("2"));
    ASSERT_EQ(nfe.Transp.Vol.Items(0).Lacres.Count(), 2);
    EXPECT_EQ(nfe.Transp.Vol.Items(0).Lacres.Items(1).nLacre, QStringLiteral("L-2"));
    EXPECT_EQ(nfe.Cobr.Fat.svLiq, QStringLiteral("130.00"));
    ASSERT_EQ(nfe.Cobr.Dup.Count(), 2);
    EXPECT_EQ(nfe.Cobr.Dup.Items(1).sdVenc, QStringLiteral("2020-03-31"));

    ASSERT_EQ(nfe.Pagamento.Count(), 2);
    // Values nested in detPag are not read: the item keeps its defaults.
    EXPECT_EQ(nfe.Pagamento.Items(0).tPag, QStringLiteral("0"));
    EXPECT_EQ(nfe.Pagamento.Items(1).tPag, QStringLiteral("03"));
    EXPECT_EQ(nfe.Pagamento.Items(1).Card.tpIntegra, QStringLiteral("2"));
    EXPECT_EQ(nfe.Pagamento.Items(1).Card.cAut, QStringLiteral("A1B2"));

    EXPECT_EQ(nfe.Signature.URI, QStringLiteral("#NFe35200112345678000195550010000012341000012340"));
    EXPECT_EQ(nfe.Signature.DigestValue, QStringLiteral("ZGlnZXN0"));
    EXPECT_EQ(nfe.Signature.SignatureValue, QStringLiteral("YXNzaW5hdHVyYQ=="));
    EXPECT_EQ(nfe.Signature.X509Certificate, QStringLiteral("Y2VydA=="));

    EXPECT_EQ(nfe.ProcNFe.cStat, QStringLiteral("100"));
    EXPECT_EQ(nfe.ProcNFe.xMotivo, QStringLiteral("Mensagem da SEFAZ")); // cMsg replaces xMotivo
    EXPECT_EQ(nfe.ProcNFe.nProt, QStringLiteral("135200000000001"));
    EXPECT_EQ(nfe.ProcNFe.sdhRecbto, QStringLiteral("2020-01-31T23:59:30-03:00"));
    EXPECT_EQ(nfe.ProcNFe.chNFe, QStringLiteral("35200112345678000195550010000012341000012340"));
}

TEST_F(NfeLida, ConversionAfterReading) {
    nfe.SetValues();
    EXPECT_EQ(nfe.Ide.dEmi, QDate(2020, 1, 31));
    EXPECT_EQ(nfe.Ide.dSaiEnt, QDate(2020, 2, 1));
    EXPECT_EQ(nfe.Det.Items(0).Prod.vUnCom, Currency::FromRaw(101235));
    EXPECT_EQ(nfe.Det.Items(0).Prod.vProd, Currency::FromRaw(202500));
    EXPECT_EQ(nfe.Det.Items(1).Imposto.IPI.vIPI, Currency::FromRaw(100000));
    EXPECT_EQ(nfe.Total.ICMSTot.vNF, Currency::FromRaw(1300000));
    EXPECT_EQ(nfe.Total.ICMSTot.vProd, Currency::FromRaw(1202500));
    EXPECT_EQ(nfe.Cobr.Dup.Items(0).dVenc, QDate(2020, 2, 29));
    EXPECT_EQ(nfe.Transp.Vol.Items(0).pesoB, Currency::FromRaw(17500));
    EXPECT_EQ(nfe.Pagamento.Items(1).vPag, Currency::FromRaw(1300000));
    EXPECT_TRUE(nfe.Pagamento.Items(0).vPag.IsZero());
}

TEST(TNFERead, WithoutTodaNFNeitherSignatureNorProtocolIsRead) {
    ScriptedDialogs dialogs;
    TNFe nfe;
    TNFERead leitor;
    leitor.NFE = &nfe;
    leitor.XML = TextoFixture(QStringLiteral("nfe_proc.xml"));
    ASSERT_TRUE(leitor.LerXml(false));
    EXPECT_EQ(nfe.Det.Count(), 2);
    EXPECT_TRUE(nfe.Signature.URI.isEmpty());
    EXPECT_TRUE(nfe.ProcNFe.cStat.isEmpty());
}

TEST(TNFERead, DocumentsWithoutTheWrapperOrTheProtocol) {
    ScriptedDialogs dialogs;
    const QString completo = TextoFixture(QStringLiteral("nfe_proc.xml"));
    const qsizetype ini = completo.indexOf(QStringLiteral("<NFe>"));
    const qsizetype fim = completo.indexOf(QStringLiteral("</NFe>")) + 6;
    const QString soNfe = completo.mid(ini, fim - ini);

    TNFe nfe;
    TNFERead leitor;
    leitor.NFE = &nfe;
    leitor.XML = soNfe; // root NFe itself
    EXPECT_FALSE(leitor.LerXml(true));
    EXPECT_EQ(nfe.Det.Count(), 0); // nothing read
    EXPECT_TRUE(nfe.Emit.CNPJ.isEmpty());

    leitor.XML = QStringLiteral("<nfeProc>") + soNfe + QStringLiteral("</nfeProc>");
    EXPECT_TRUE(leitor.LerXml(true));
    EXPECT_EQ(nfe.Det.Count(), 2);
    EXPECT_TRUE(nfe.ProcNFe.cStat.isEmpty());
    EXPECT_TRUE(nfe.ProcNFe.xMotivo.isEmpty());

    TNFe outra;
    leitor.NFE = &outra;
    leitor.XML = QStringLiteral("<nfeProc><NFe><ide/></NFe></nfeProc>"); // no infNFe
    EXPECT_FALSE(leitor.LerXml(true));
    EXPECT_TRUE(dialogs.events.isEmpty());

    leitor.NFE = nullptr;
    leitor.XML = completo;
    EXPECT_FALSE(leitor.LerXml(true));
    EXPECT_FALSE(leitor.LerXmlItems());
}

// A text that does not parse is refused without a word: the import tells it as an invalid XML.
TEST(TNFERead, UnparsableTextIsRefusedAndKeepsTheModel) {
    const QString ruins[] = {
        QStringLiteral("isto não é XML"),
        QStringLiteral("<nfeProc><NFe><infNFe><ide><natOp>X</natOp>"), // truncated
        QStringLiteral("<nfeProc><NFe></nfeProc>"),
        QStringLiteral("<a>&undefined;</a><"),
    };
    for (const QString& ruim : ruins) {
        ScriptedDialogs dialogs;
        TNFe nfe;
        nfe.Emit.xNome = QStringLiteral("ANTES");
        TNFERead leitor;
        leitor.NFE = &nfe;
        leitor.XML = ruim;
        EXPECT_FALSE(leitor.LerXml(true)) << ruim.toStdString();
        EXPECT_TRUE(dialogs.events.isEmpty()) << ruim.toStdString();
        EXPECT_EQ(nfe.Emit.xNome, QStringLiteral("ANTES"));
    }
    // An empty text has no root: refused too.
    ScriptedDialogs dialogs;
    TNFe nfe;
    TNFERead leitor;
    leitor.NFE = &nfe;
    leitor.XML = QStringLiteral("  \n");
    EXPECT_FALSE(leitor.LerXml(true));
    EXPECT_TRUE(dialogs.events.isEmpty());
}

TEST(TNFERead, LerXmlItemsClearsTheModelAndReadsOnlyTheItems) {
    ScriptedDialogs dialogs;
    TNFe nfe;
    nfe.Emit.xNome = QStringLiteral("ANTES");
    nfe.Det.Add();
    TNFERead leitor;
    leitor.NFE = &nfe;
    leitor.XML = TextoFixture(QStringLiteral("nfe_proc.xml"));
    ASSERT_TRUE(leitor.LerXmlItems());
    EXPECT_TRUE(nfe.Emit.xNome.isEmpty());
    EXPECT_TRUE(nfe.Ide.natOp.isEmpty());
    EXPECT_TRUE(nfe.ProcNFe.cStat.isEmpty());
    ASSERT_EQ(nfe.Det.Count(), 2);
    EXPECT_EQ(nfe.Det.Items(0).Prod.cProd, QStringLiteral("A1"));
    EXPECT_EQ(nfe.Det.Items(1).Imposto.ICMS.CST, QStringLiteral("00"));

    leitor.XML = QStringLiteral("<nfeProc><NFe>");
    EXPECT_FALSE(leitor.LerXmlItems());
    EXPECT_TRUE(dialogs.events.isEmpty());
}

// A big ide text full of references decodes exactly (its speed is measured by
// bench/bench_nfe_entidades.cpp). Each unit reaches the decoding as "&amp;#x&#x41;": its first
// reference runs to the next ";" over digits that are not hexadecimal (kept), the second is "A".
TEST(TNFERead, EntityDecodingOfABigIdeText) {
    const int unidades = 80000;
    QString xml = TextoFixture(QStringLiteral("nfe_proc.xml"));
    const qsizetype inicio = xml.indexOf(QStringLiteral("<natOp>")) + 7;
    xml.replace(inicio, xml.indexOf(QStringLiteral("</natOp>")) - inicio,
                QStringLiteral("&amp;amp;#x&amp;#x41;").repeated(unidades));
    TNFe nfe;
    TNFERead leitor;
    leitor.NFE = &nfe;
    leitor.XML = xml;
    ASSERT_TRUE(leitor.LerXml(true));
    EXPECT_EQ(nfe.Ide.natOp, QStringLiteral("&#xA").repeated(unidades));
}
