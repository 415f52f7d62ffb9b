/*
 * Builds NF-e XML text from two structs of string fields that already hold workable defaults.
 * TextoNota walks the items to build each <det> block, adds the optional recipient and
 * authorization protocol, and fills the fixed header and totals templates with QString::arg.
 * GravaNotaXml encodes that text according to its declaration and writes it. The event and voiding
 * writers instead load a fixture file and replace literal byte sequences before writing through
 * GravaTexto. On an open failure, every writer returns an empty string in place of the path.
 */
#pragma once
// Small own NF-e documents for the import tests (unit and screen), written from a few values: each test changes
// only what its case is about.

#include "TestSupport.h"

#include <QFile>
#include <QList>
#include <QString>

// Every field goes into the markup as it is, with no escaping or number formatting. Empty CSOSN
// selects the regular ICMS group by CST, and empty vIPI leaves out the IPI group.
struct ItemXml {
    QString cProd = QStringLiteral("P1"), xProd = QStringLiteral("PRODUTO UM"), uCom = QStringLiteral("UN"),
            NCM = QStringLiteral("84713012"), CFOP = QStringLiteral("5102"), qCom = QStringLiteral("1.0000"),
            vProd = QStringLiteral("100.00"), orig = QStringLiteral("0"), CST = QStringLiteral("00"), CSOSN,
            vBC = QStringLiteral("100.00"), pICMS = QStringLiteral("18.00"), vICMS = QStringLiteral("18.00"), vIPI;
    QString vBCST, vICMSST; // tax substitution of the item (CST 10), when given
    // When true, the ISSQN group replaces ICMS entirely, and its base is the item's vProd.
    bool soISSQN = false;
};

// comDest false drops <dest>. A non-empty destCPF replaces the recipient CNPJ. comProtocolo false
// drops <protNFe>, leaving an unauthorized NFe inside nfeProc. declaracao is both the XML
// declaration's encoding and the choice of bytes when writing.
struct NotaXml {
    QString emitCNPJ = QStringLiteral("11222333000181"), emitIE = QStringLiteral("110042490114"),
            emitUF = QStringLiteral("SP"), emitNome = QStringLiteral("PAPELARIA TESTE LTDA");
    QString modelo = QStringLiteral("55"), serie = QStringLiteral("1"), nNF = QStringLiteral("123"),
            dhEmi = QStringLiteral("2024-03-10T10:00:00-03:00");
    bool comDest = true;
    QString destCNPJ = QStringLiteral("99888777000100"), destCPF, destIE = QStringLiteral("114814878119"),
            destUF = QStringLiteral("SP"), destNome = QStringLiteral("CLIENTE TESTE SA");
    QString modFrete = QStringLiteral("9"), vFrete = QStringLiteral("0.00"), vDesc = QStringLiteral("0.00"),
            vSeg = QStringLiteral("0.00"), vOutro = QStringLiteral("0.00"), vNF = QStringLiteral("100.00"),
            vPIS = QStringLiteral("0.00"), vCOFINS = QStringLiteral("0.00");
    // The same key fills the infNFe Id, after the "NFe" prefix, and the protocol's chNFe. A test
    // changing one changes both.
    QString chave = QStringLiteral("35240311222333000181550010000001231000001234");
    QString cStat = QStringLiteral("100");
    bool comProtocolo = true;
    // A default note has exactly one default item.
    QList<ItemXml> itens{ItemXml{}};
    QString declaracao = QStringLiteral("UTF-8");
};

inline QString TextoNota(const NotaXml& n) {
    QString det;
    int i = 0;
    for (const ItemXml& it : n.itens) {
        QString icms;
        // ISSQN wins over CSOSN, and CSOSN wins over CST, so setting soISSQN ignores the item's
        // ICMS fields.
        if (it.soISSQN) {
            icms = QStringLiteral("<ISSQN><vBC>%1</vBC><vAliq>5.00</vAliq><vISSQN>5.00</vISSQN><cMunFG>3550308</cMunFG>"
                                  "<cListServ>01.01</cListServ><indISS>1</indISS><indIncentivo>2</indIncentivo>"
                                  "</ISSQN>")
                       .arg(it.vProd);
        } else if (!it.CSOSN.isEmpty()) {
            // %1 appears three times, so the CSOSN value names the group too. For example, "102"
            // gives <ICMSSN102>…<CSOSN>102</CSOSN></ICMSSN102>.
            icms = QStringLiteral("<ICMS><ICMSSN%1><orig>%2</orig><CSOSN>%1</CSOSN></ICMSSN%1></ICMS>")
                       .arg(it.CSOSN, it.orig);
        } else {
            // The ST elements are added only when vICMSST is set. An empty vBCST then yields an
            // empty <vBCST/> element.
            const QString st = it.vICMSST.isEmpty()
                                   ? QString()
                                   : QStringLiteral("<modBCST>4</modBCST><vBCST>%1</vBCST><pICMSST>18.00</pICMSST>"
                                                    "<vICMSST>%2</vICMSST>")
                                         .arg(it.vBCST, it.vICMSST);
            // CST "00" yields the group <ICMS00>, and CST "10" with ST values yields <ICMS10> with
            // the ST elements appended.
            icms = QStringLiteral("<ICMS><ICMS%1><orig>%2</orig><CST>%1</CST><modBC>3</modBC><vBC>%3</vBC>"
                                  "<pICMS>%4</pICMS><vICMS>%5</vICMS>%6</ICMS%1></ICMS>")
                       .arg(it.CST, it.orig, it.vBC, it.pICMS, it.vICMS, st);
        }
        const QString ipi = it.vIPI.isEmpty()
                                ? QString()
                                : QStringLiteral("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>%1</vBC><pIPI>10.00"
                                                 "</pIPI><vIPI>%2</vIPI></IPITrib></IPI>")
                                      .arg(it.vProd, it.vIPI);
        // arg(++i) fills %1 first, so nItem counts from 1. The nine-string arg then fills the
        // remaining markers in ascending order, %2 through %10.
        det += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>SEM GTIN</cEAN><xProd>%3</xProd>"
                              "<NCM>%4</NCM><CFOP>%5</CFOP><uCom>%6</uCom><qCom>%7</qCom><vUnCom>1.00</vUnCom>"
                              "<vProd>%8</vProd><indTot>1</indTot></prod><imposto>%9%10</imposto></det>")
                   .arg(++i)
                   .arg(it.cProd, it.xProd, it.NCM, it.CFOP, it.uCom, it.qCom, it.vProd, icms, ipi);
    }
    // With comDest false, dest stays empty and the document goes from <emit> straight to the
    // items.
    QString dest;
    if (n.comDest) {
        const QString doc = n.destCPF.isEmpty() ? QStringLiteral("<CNPJ>%1</CNPJ>").arg(n.destCNPJ)
                                                : QStringLiteral("<CPF>%1</CPF>").arg(n.destCPF);
        dest = QStringLiteral("<dest>%1<xNome>%2</xNome><enderDest><xLgr>RUA B</xLgr><nro>1</nro><xMun>RIO</xMun>"
                              "<UF>%3</UF></enderDest><indIEDest>1</indIEDest><IE>%4</IE></dest>")
                   .arg(doc, n.destNome, n.destUF, n.destIE);
    }
    const QString prot = n.comProtocolo
                             ? QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>%1</chNFe>"
                                              "<dhRecbto>2024-03-10T10:01:00-03:00</dhRecbto><nProt>135240000000001"
                                              "</nProt><cStat>%2</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                                              "</infProt></protNFe>")
                                   .arg(n.chave, n.cStat)
                             : QString();
    // The multi-string arg fills %1 to %9, and the second arg call fills the %10 left over. In the
    // totals template, markers are filled by number, not by position, so vPIS and vCOFINS go to %7
    // and %8 even though they appear before %4. The ICMS totals and vProd are fixed zeros,
    // whatever the items hold.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"%1\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
               "versao=\"4.00\"><NFe><infNFe versao=\"4.00\" Id=\"NFe%2\"><ide><cUF>35</cUF><natOp>VENDA"
               "</natOp><mod>%3</mod><serie>%4</serie><nNF>%5</nNF><dhEmi>%6</dhEmi><tpNF>1</tpNF></ide>"
               "<emit><CNPJ>%7</CNPJ><xNome>%8</xNome><enderEmit><xLgr>RUA A</xLgr><UF>%9</UF></enderEmit>"
               "<IE>%10</IE><CRT>3</CRT></emit>")
               .arg(n.declaracao, n.chave, n.modelo, n.serie, n.nNF, n.dhEmi, n.emitCNPJ, n.emitNome, n.emitUF)
               .arg(n.emitIE) +
           dest + det +
           QStringLiteral("<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vBCST>0.00</vBCST><vST>0.00</vST>"
                          "<vProd>0.00</vProd><vFrete>%1</vFrete><vSeg>%2</vSeg><vDesc>%3</vDesc><vIPI>0.00</vIPI>"
                          "<vPIS>%7</vPIS><vCOFINS>%8</vCOFINS><vOutro>%4</vOutro><vNF>%5</vNF></ICMSTot></total>"
                          "<transp><modFrete>%6</modFrete></transp></infNFe></NFe>")
               .arg(n.vFrete, n.vSeg, n.vDesc, n.vOutro, n.vNF, n.modFrete, n.vPIS, n.vCOFINS) +
           prot + QStringLiteral("</nfeProc>");
}

// Writes the document (UTF-8, or ISO-8859-1 when it says so) and returns the path.
inline QString GravaNotaXml(const QString& caminho, const NotaXml& n) {
    QFile f(caminho);
    // An empty return tells the caller that nothing was written.
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    const QString texto = TextoNota(n);
    // Only the exact text "ISO-8859-1" selects Latin-1. Any other declaration is written as UTF-8,
    // so the bytes may disagree with what the declaration names.
    f.write(n.declaracao == QLatin1String("ISO-8859-1") ? texto.toLatin1() : texto.toUtf8());
    return caminho;
}

// Writes the bytes unchanged, so tests can build malformed or oddly encoded files.
inline QString GravaTexto(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(bytes);
    return caminho;
}

// A cancellation event of the document with this access key, received on 02/05/2019 (the event
// fixture with its key replaced).
inline QString GravaEventoCancelamento(const QString& caminho, const QString& chave) {
    QFile f(FixturePath(QStringLiteral("nfe/evento_cancelamento.xml")));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QByteArray xml = f.readAll();
    // QByteArray::replace changes every occurrence of the fixture's key, including any repeated in
    // the signature or protocol, and the new key is written as Latin-1.
    xml.replace("35200112345678000195550010000012341000012340", chave.toLatin1());
    return GravaTexto(caminho, xml);
}

// A voided range of model 55, series 1, of the issuer `cnpj`, received on 15/03/2020.
inline QString GravaInutilizacao(const QString& caminho, const QString& cnpj, const QByteArray& inicio,
                                 const QByteArray& fim) {
    QFile f(FixturePath(QStringLiteral("nfe/inutilizacao.xml")));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QByteArray xml = f.readAll();
    // All occurrences of the fixture CNPJ are replaced. The bounds are replaced only where the
    // fixture holds exactly 100 and 110, and inicio and fim go in as raw bytes.
    xml.replace("12345678000195", cnpj.toLatin1());
    xml.replace("<nNFIni>100</nNFIni>", "<nNFIni>" + inicio + "</nNFIni>");
    xml.replace("<nNFFin>110</nNFFin>", "<nNFFin>" + fim + "</nNFFin>");
    return GravaTexto(caminho, xml);
}
