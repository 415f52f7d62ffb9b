#include "nfe/TNFe.h"

#include <gtest/gtest.h>

TEST(NfeModelo, NewAndClearedDocumentHasTheAddressAndPaymentDefaults) {
    TNFe nfe;
    for (int volta = 0; volta < 2; ++volta) {
        EXPECT_EQ(nfe.Emit.EnderEmit.xPais, QStringLiteral("BRASIL"));
        EXPECT_EQ(nfe.Emit.EnderEmit.cPais, QStringLiteral("1058"));
        EXPECT_EQ(nfe.Emit.EnderEmit.nro, QStringLiteral("SEM NUMERO"));
        EXPECT_EQ(nfe.Dest.EnderDest.xPais, QStringLiteral("BRASIL"));
        EXPECT_EQ(nfe.Dest.EnderDest.cPais, QStringLiteral("1058"));
        EXPECT_EQ(nfe.Dest.EnderDest.nro, QStringLiteral("SEM NUMERO"));
        EXPECT_TRUE(nfe.Emit.EnderEmit.xLgr.isEmpty());
        EXPECT_TRUE(nfe.InfNFe.Versao.isEmpty());
        EXPECT_EQ(nfe.Det.Count(), 0);
        EXPECT_EQ(nfe.Pagamento.Count(), 0);
        EXPECT_TRUE(nfe.Total.ICMSTot.vNF.IsZero());
        EXPECT_TRUE(nfe.Ide.dEmi.isNull());

        // Fill a little of everything, then clear again.
        nfe.Emit.EnderEmit.xPais = QStringLiteral("ARGENTINA");
        nfe.Emit.EnderEmit.xLgr = QStringLiteral("RUA");
        nfe.InfNFe.Versao = QStringLiteral("4.00");
        nfe.Det.Add().Prod.svProd = QStringLiteral("1.00");
        nfe.Pagamento.Add();
        nfe.Total.ICMSTot.svNF = QStringLiteral("5.00");
        nfe.Ide.sdEmi = QStringLiteral("2020-01-01");
        nfe.SetValues();
        ASSERT_FALSE(nfe.Total.ICMSTot.vNF.IsZero());
        nfe.Clear();
    }
    // A plain address object has no defaults of its own: the document sets them.
    EXPECT_TRUE(TEnderEmit().xPais.isEmpty());

    TPagCollectionItem pag;
    EXPECT_EQ(pag.tPag, QStringLiteral("0"));
    EXPECT_EQ(pag.svPag, QStringLiteral("0"));
    EXPECT_EQ(pag.Card.tBand, QStringLiteral("0"));
    EXPECT_EQ(pag.Card.tpIntegra, QStringLiteral("0"));
    EXPECT_TRUE(pag.Card.CNPJ.isEmpty());
}

TEST(NfeModelo, IdeDatesPreferTheDateTimeTexts) {
    const struct {
        const char* sdEmi;
        const char* sdhEmi;
        QDate esperado;
    } casos[] = {
        {"2020-01-30", "", QDate(2020, 1, 30)},
        {"", "2020-01-31T23:59:00-03:00", QDate(2020, 1, 31)},
        {"2020-01-30", "2020-01-31T23:59:00-03:00", QDate(2020, 1, 31)},
        {"2020-01-30", "lixo", QDate()}, // the second text wins even when it does not convert
        {"", "", QDate()},
    };
    for (const auto& c : casos) {
        TIde ide;
        ide.sdEmi = QString::fromLatin1(c.sdEmi);
        ide.sdhEmi = QString::fromLatin1(c.sdhEmi);
        ide.sdSaiEnt = QString::fromLatin1(c.sdEmi);
        ide.sdhSaiEnt = QString::fromLatin1(c.sdhEmi);
        ide.SetValues();
        EXPECT_EQ(ide.dEmi, c.esperado) << c.sdEmi << " / " << c.sdhEmi;
        EXPECT_EQ(ide.dSaiEnt, c.esperado) << c.sdEmi << " / " << c.sdhEmi;
        EXPECT_TRUE(ide.hSaiEnt.isNull());
    }
}

TEST(NfeModelo, WholeDocumentConversionSkipsTheClassesLeftOut) {
    TNFe nfe;
    TDetCollectionItem& det = nfe.Det.Add();
    det.Prod.svProd = QStringLiteral("10.5");
    det.Prod.impostoDevol.spDevol = QStringLiteral("12.5");
    det.Prod.med.Add().sdVal = QStringLiteral("2022-07-01");
    det.Prod.DI.Add().sdDi = QStringLiteral("2021-06-01");
    det.Prod.DI.Last().adi.Add().snAdicao = QStringLiteral("3");
    det.Prod.DI.Last().adi.Last().svDescDI = QStringLiteral("1.00");
    det.Prod.comb.sqTemp = QStringLiteral("20.0");
    det.Prod.comb.CIDE.svCIDE = QStringLiteral("0.10");
    det.Imposto.svTotTrib = QStringLiteral("2.00");
    det.Imposto.ICMS.svICMS = QStringLiteral("1.80");
    det.Imposto.ISSQN.svISSQN = QStringLiteral("0.50");
    nfe.ProcNFe.sdhRecbto = QStringLiteral("2020-01-01T10:00:00");
    nfe.Cobr.Dup.Add().sdVenc = QStringLiteral("2020-02-29");
    nfe.Transp.Vol.Add().qsVol = QStringLiteral("4");
    nfe.Transp.retTransp.svICMSRet = QStringLiteral("3.3");
    nfe.Cana.sqTotGer = QStringLiteral("100");
    nfe.Cana.fordia.Add().sqtde = QStringLiteral("7");
    nfe.Cana.deduc.Add().svDed = QStringLiteral("8");
    nfe.Pagamento.Add().svPag = QStringLiteral("99.99");
    nfe.Avulsa.svDAR = QStringLiteral("5");
    nfe.Total.retTrib.svIRRF = QStringLiteral("1.5");
    nfe.Total.ISSQNtot.sdCompet = QStringLiteral("2020-01-15");

    nfe.SetValues();

    EXPECT_EQ(det.Prod.vProd, Currency::FromRaw(105000));
    EXPECT_DOUBLE_EQ(det.Prod.impostoDevol.pDevol, 12.5);
    EXPECT_EQ(det.Prod.med.Items(0).dVal, QDate(2022, 7, 1));
    EXPECT_EQ(det.Prod.DI.Items(0).dDi, QDate(2021, 6, 1));
    EXPECT_EQ(det.Imposto.ICMS.vICMS, Currency::FromRaw(18000));
    EXPECT_EQ(det.Imposto.ISSQN.vISSQN, Currency::FromRaw(5000));
    EXPECT_EQ(nfe.Cobr.Dup.Items(0).dVenc, QDate(2020, 2, 29));
    EXPECT_EQ(nfe.Transp.Vol.Items(0).qvOL, Currency::FromRaw(40000));
    EXPECT_EQ(nfe.Transp.retTransp.vICMSRet, Currency::FromRaw(33000));
    EXPECT_EQ(nfe.Cana.qTotGer, Currency::FromRaw(1000000));
    EXPECT_EQ(nfe.Cana.fordia.Items(0).qtde, Currency::FromRaw(70000));
    EXPECT_EQ(nfe.Cana.deduc.Items(0).vDed, Currency::FromRaw(80000));
    EXPECT_EQ(nfe.Pagamento.Items(0).vPag, Currency::FromRaw(999900));
    EXPECT_EQ(nfe.Avulsa.vDAR, Currency::FromRaw(50000));
    EXPECT_EQ(nfe.Total.retTrib.vIRRF, Currency::FromRaw(15000));
    EXPECT_EQ(nfe.Total.ISSQNtot.dCompet, QDate(2020, 1, 15));

    // Additions, fuel, the item's tax total and the protocol stay unconverted.
    EXPECT_EQ(det.Prod.DI.Items(0).adi.Items(0).nAdicao, 0);
    EXPECT_TRUE(det.Prod.DI.Items(0).adi.Items(0).vDescDI.IsZero());
    EXPECT_TRUE(det.Prod.comb.qTemp.IsZero());
    EXPECT_TRUE(det.Prod.comb.CIDE.vCIDE.IsZero());
    EXPECT_TRUE(det.Imposto.vTotTribConvertido().IsZero());
    EXPECT_TRUE(nfe.ProcNFe.dhRecbto.isNull());

    // Their own SetValues do convert.
    det.Prod.DI.Items(0).adi.Items(0).SetValues();
    det.Prod.comb.SetValues();
    det.Prod.comb.CIDE.SetValues();
    det.Imposto.SetValues();
    nfe.ProcNFe.SetValues();
    EXPECT_EQ(det.Prod.DI.Items(0).adi.Items(0).nAdicao, 3);
    EXPECT_EQ(det.Prod.comb.qTemp, Currency::FromRaw(200000));
    EXPECT_EQ(det.Prod.comb.CIDE.vCIDE, Currency::FromRaw(1000));
    EXPECT_EQ(det.Imposto.vTotTribConvertido(), Currency::FromRaw(20000));
    EXPECT_EQ(nfe.ProcNFe.dhRecbto, QDate(2020, 1, 1));
}

TEST(NfeModelo, CollectionsCopyTheirItemsAndKeepReferencesValid) {
    TDupCollection origem;
    TDupCollectionItem& primeira = origem.Add();
    primeira.nDup = QStringLiteral("001");
    for (int i = 0; i < 100; ++i) {
        origem.Add(); // growth must not move the first item
    }
    EXPECT_EQ(primeira.nDup, QStringLiteral("001"));

    TCobr cobr;
    cobr.Dup = origem;
    origem.Items(0).nDup = QStringLiteral("999");
    EXPECT_EQ(cobr.Dup.Count(), 101);
    EXPECT_EQ(cobr.Dup.Items(0).nDup, QStringLiteral("001"));

    TDupCollectionItem outra;
    outra.nDup = QStringLiteral("002");
    cobr.Dup.SetItems(1, outra);
    EXPECT_EQ(cobr.Dup.Items(1).nDup, QStringLiteral("002"));
    EXPECT_THROW(cobr.Dup.Items(101), std::out_of_range);
}
