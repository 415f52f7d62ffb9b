// Months as a taxpayer has them, built the way the screens and the import store documents: typed
// notes, imported NF-e and NFC-e with their cancellations and voided ranges, a GNRE and a transport
// document. The file is written and the program's own checker accepts it without an error or a
// warning; a month whose stored data the checker refuses is still written, with the problems
// listed by document, and zep-cli gerar says so with exit 3.
#include "GeraRegistros.h"
#include "NotaXml.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "TestSupport.h"
#include "common/GlobalState.h"
#include "documents/TClaNotaFiscal.h"
#include "importacao/TClaGravaNFe.h"
#include "importacao/TClaImportaNFe.h"
#include "records/TClaCTRC.h"
#include "records/TClaGnre.h"
#include "sintegra/TClaConferenteSintegra.h"
#include "sintegra/TClaGeraArquivo.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QString kCnpj = QStringLiteral("11222333000181");
const QString kIe = QStringLiteral("110042490114");
const QString kParte = QStringLiteral("99888777000100");
const QString kIeParte = QStringLiteral("114814878119");

// An access key of the informant's own document of March 2020 (the import takes it as it comes).
QString chave(const char* modelo, int numero) {
    return QStringLiteral("352003") + kCnpj + QLatin1String(modelo) + QStringLiteral("001") +
           QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) + QStringLiteral("100000000") +
           QString::number(numero % 10);
}

NotaXml nfe(int numero, int dia) {
    NotaXml n;
    n.nNF = QString::number(numero);
    n.dhEmi = QStringLiteral("2020-03-%1T10:00:00-03:00").arg(dia, 2, 10, QLatin1Char('0'));
    n.chave = chave("55", numero);
    return n;
}

struct Mes {
    Mes() {
        EXPECT_TRUE(banco.ok());
        auto& g = GlobalState();
        g.CNPJ = kCnpj;
        g.IE = kIe;
        g.UF = QStringLiteral("SP");
    }
    ~Mes() {
        auto& g = GlobalState();
        g.CNPJ.clear();
        g.IE.clear();
        g.UF.clear();
    }

    QString informante(const QString& colunas, const QVariantMap& valores) {
        return banco.exec(QStringLiteral("INSERT INTO TBID (%1) VALUES (%2)")
                              .arg(colunas, QStringList(valores.keys()).join(QStringLiteral(", "))),
                          valores);
    }
    QString informanteCompleto() {
        return informante(QStringLiteral("CNPJ, IE, RAZSOCIAL, LOGRADOURO, NUMERO, COMPLETO, BAIRRO, MUNICIPIO, UF, "
                                         "FAX, CEP, CONTATO, FONE, CONTIPI"),
                          {{":A", kCnpj},
                           {":B", kIe},
                           {":C", QStringLiteral("PAPELARIA SÃO JOÃO LTDA")},
                           {":D", QStringLiteral("RUA DAS FLORES")},
                           {":E", QStringLiteral("123")},
                           {":F", QString()},
                           {":G", QStringLiteral("CENTRO")},
                           {":H", QStringLiteral("SÃO PAULO")},
                           {":I", QStringLiteral("SP")},
                           {":J", QString()},
                           {":K", QStringLiteral("01001000")},
                           {":L", QStringLiteral("MARIA")},
                           {":M", QStringLiteral("1133335555")},
                           {":N", QStringLiteral("N")}});
    }

    QList<TResultadoArquivo> importa(const QStringList& arquivos) {
        TClaImportaNFe importa(banco.db(), {kCnpj, kIe, QStringLiteral("SP")});
        return importa.Importa(arquivos);
    }

    // A typed note with its items, stored as the note screen stores it.
    void notaDigitada(const TChaveNF& k, const TCabecalhoNF& cab, QList<TItemNF> itens) {
        int id = 0;
        ASSERT_TRUE(NotaFiscal::Cria(banco.db(), k, id));
        ASSERT_GT(id, 0);
        ASSERT_TRUE(NotaFiscal::SalvaCabecalho(banco.db(), id, k, cab));
        for (TItemNF& it : itens)
            ASSERT_TRUE(NotaFiscal::IncluiItem(banco.db(), k, it));
    }

    bool gera() {
        TClaGeraArquivo g(banco.db());
        g.SetTabelas(SourceTabelasPath());
        const bool ok = GeraEMostra(g, {QStringLiteral("03/2020"), 3, 1, banco.dirPath()});
        arquivo = g.NomeArquivo();
        registros = g.Registros();
        problemas = g.ProblemasDados();
        return ok;
    }

    QStringList doTipo(const char* tipo) const {
        QStringList l;
        for (const QString& r : registros)
            if (r.startsWith(QLatin1String(tipo)))
                l << r;
        return l;
    }

    TempDatabase banco;
    ScriptedDialogs dialogs;
    QString arquivo;
    QStringList registros;
    QList<TProblemaGerado> problemas;
};

TChaveNF chaveDigitada(const QString& numero, const QString& cnpj, const QString& ie, int dia) {
    TChaveNF k;
    k.mesAno = QStringLiteral("032020");
    k.modelo = QStringLiteral("55");
    k.serie = QStringLiteral("1");
    k.numnf = NotaFiscal::NumeroArmazenado(numero);
    k.cnpj = cnpj;
    k.uf = QStringLiteral("SP");
    k.ie = ie;
    k.emissao = QDate(2020, 3, dia);
    return k;
}

TItemNF itemDigitado(const char* produto, const char* cfop, qint64 prod, qint64 bc, qint64 aliq) {
    TItemNF it;
    it.produto = QLatin1String(produto);
    it.cfop = QLatin1String(cfop);
    it.cst = QStringLiteral("000");
    it.qtd = 100;
    it.vlrProd = prod;
    it.bc = bc;
    it.aliqIcms = aliq;
    return it;
}

} // namespace

TEST(MesReal, DocumentosDigitadosEImportadosGeramArquivoQueOConferenteAceita) {
    Mes m;
    ASSERT_EQ(m.informanteCompleto(), QString());
    for (const char* p : {"T1", "T2"})
        ASSERT_EQ(m.banco.exec(QStringLiteral("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE, NCM) VALUES (:P, "
                                              "'PRODUTO DIGITADO', 'UN', '48201000')"),
                               {{":P", QLatin1String(p)}}),
                  QString());

    // Imported: a sale with PIS and COFINS (never part of vNF); a sale with IPI and ST to a
    // consumer without IE; a sale cancelled by its event; an NFC-e with ST; a voided range; a
    // cancellation of another issuer and another key for a number already imported (both refused).
    NotaXml comPis = nfe(101, 2);
    comPis.vPIS = QStringLiteral("0.65");
    comPis.vCOFINS = QStringLiteral("3.00");
    NotaXml semIe = nfe(102, 3);
    semIe.destCNPJ.clear();
    semIe.destCPF = QStringLiteral("12345678909");
    semIe.destIE.clear();
    semIe.destNome = QStringLiteral("CONSUMIDOR PESSOA FISICA");
    semIe.itens[0].CFOP = QStringLiteral("5401");
    semIe.itens[0].CST = QStringLiteral("10");
    semIe.itens[0].vIPI = QStringLiteral("10.00");
    semIe.itens[0].vBCST = QStringLiteral("150.00");
    semIe.itens[0].vICMSST = QStringLiteral("9.00");
    semIe.vNF = QStringLiteral("119.00");
    const NotaXml cancelada = nfe(103, 4);
    NotaXml nfce = nfe(104, 5);
    nfce.modelo = QStringLiteral("65");
    nfce.chave = chave("65", 104);
    nfce.comDest = false;
    nfce.itens[0].cProd = QStringLiteral("P2");
    nfce.itens[0].CFOP = QStringLiteral("5405");
    nfce.itens[0].CST = QStringLiteral("10");
    nfce.itens[0].vBCST = QStringLiteral("120.00");
    nfce.itens[0].vICMSST = QStringLiteral("3.60");
    nfce.vNF = QStringLiteral("103.60");
    NotaXml outraChave = comPis;
    outraChave.chave = chave("55", 999);
    QString cancelamentoAlheio = chave("55", 101);
    cancelamentoAlheio.replace(6, 14, kParte);
    const auto r = m.importa({GravaNotaXml(m.banco.path(QStringLiteral("101.xml")), comPis),
                              GravaNotaXml(m.banco.path(QStringLiteral("102.xml")), semIe),
                              GravaNotaXml(m.banco.path(QStringLiteral("103.xml")), cancelada),
                              GravaNotaXml(m.banco.path(QStringLiteral("104.xml")), nfce),
                              GravaEventoCancelamento(m.banco.path(QStringLiteral("103-canc.xml")), cancelada.chave),
                              GravaInutilizacao(m.banco.path(QStringLiteral("inut.xml")), kCnpj, "105", "107"),
                              GravaEventoCancelamento(m.banco.path(QStringLiteral("alheio.xml")), cancelamentoAlheio),
                              GravaNotaXml(m.banco.path(QStringLiteral("101-outra.xml")), outraChave)});
    ASSERT_EQ(r.size(), 8);
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(r[i].Situacao, TSituacaoArquivo::NaoImportado) << i << qPrintable(r[i].Motivo);
    EXPECT_EQ(r[6].Motivo, MotivoImportacao::CancelamentoOutroEmitente);
    EXPECT_EQ(r[7].Motivo, MotivoImportacao::NumeroDeOutraChave + FormataChaveNFe(comPis.chave));

    // Typed: a purchase (third-party issue, entry CFOP) and a sale with IPI and ST to a party
    // without IE.
    TCabecalhoNF compra;
    compra.cfop = QStringLiteral("1102");
    compra.tipoEmissao = QStringLiteral("T");
    compra.situacao = QStringLiteral("1");
    compra.prod = compra.total = compra.bc = 30000;
    compra.icms = 5400;
    ASSERT_NO_FATAL_FAILURE(m.notaDigitada(
        chaveDigitada(QStringLiteral("5501"), kParte, kIeParte, 6), compra,
        {itemDigitado("T1", "1102", 20000, 20000, 1800), itemDigitado("T2", "1102", 10000, 10000, 1800)}));
    TCabecalhoNF venda;
    venda.cfop = QStringLiteral("5401");
    venda.tipoEmissao = QStringLiteral("P");
    venda.situacao = QStringLiteral("1");
    venda.prod = venda.bc = 10000;
    venda.icms = 1800;
    venda.ipi = 500;
    venda.bcst = 14000;
    venda.icmsst = 720;
    venda.total = 11220;
    TItemNF itemVenda = itemDigitado("T1", "5401", 10000, 10000, 1800);
    itemVenda.cst = QStringLiteral("010");
    itemVenda.vlrIpi = 500;
    itemVenda.bcst = 14000;
    itemVenda.icmsst = 720;
    ASSERT_NO_FATAL_FAILURE(
        m.notaDigitada(chaveDigitada(QStringLiteral("201"), QStringLiteral("12345678909"), QStringLiteral("ISENTO"), 7),
                       venda, {itemVenda}));

    // A GNRE of bank 33, agency 12, and a transport document taken on an entry.
    TGnre gnre;
    gnre.UFFavo = QStringLiteral("RJ");
    gnre.Banco = QStringLiteral("33");
    gnre.Agencia = QStringLiteral("12");
    gnre.Numero = QStringLiteral("A1B2");
    gnre.MesAno = QStringLiteral("032020");
    gnre.Conven = QStringLiteral("PROTOCOLO 41/2008");
    gnre.DtGnre = QDate(2020, 3, 10);
    gnre.DtVenc = QDate(2020, 3, 10);
    gnre.Valor = 12345;
    ASSERT_TRUE(TClaGnre::Grava(m.banco.db(), gnre, kCnpj, QStringLiteral("SP")));
    TCtrc ctrc;
    ctrc.MesAno = QStringLiteral("032020");
    ctrc.Modelo = QStringLiteral("08");
    ctrc.Serie = QStringLiteral("U");
    ctrc.NumCtrc = QStringLiteral("123");
    ctrc.UF = QStringLiteral("SP");
    ctrc.CNPJ = kParte;
    ctrc.IE = kIeParte;
    ctrc.CFOP = QStringLiteral("1353");
    ctrc.DtEmissao = QDate(2020, 3, 8);
    ctrc.TipoFrete = QStringLiteral("1");
    ctrc.Situacao = QStringLiteral("1");
    ctrc.VlrTotal = ctrc.VlrBC = 5000;
    ctrc.VlrIcms = 600;
    ASSERT_TRUE(TClaCTRC::Grava(m.banco.db(), ctrc));

    m.dialogs.clear();
    ASSERT_TRUE(m.gera()) << qPrintable(m.dialogs.texts().join(QLatin1Char('|')));
    QStringList textos;
    for (const TProblemaGerado& p : m.problemas)
        textos << p.Texto();
    EXPECT_TRUE(m.problemas.isEmpty()) << qPrintable(textos.join(QLatin1Char('\n')));
    // Entries came from the purchase and the transport document, exits from the sales.
    EXPECT_EQ(m.dialogs.texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});

    // The program's own checker, as a user runs it, finds nothing at all.
    const SaidaCli conferir = RodaZepCli({QStringLiteral("conferir"), m.arquivo});
    EXPECT_EQ(conferir.codigo, 0) << qPrintable(conferir.out);
    EXPECT_TRUE(conferir.out.contains(QStringLiteral("Total: 0 erros, 0 avisos"))) << qPrintable(conferir.out);

    // What the month holds, register by register.
    const QStringList r50 = m.doTipo("50");
    QStringList voided, situacoes;
    for (const QString& l : r50) {
        situacoes << l.mid(45, 6) + l.right(1);
        if (l.endsWith(QLatin1Char('4')))
            voided << l.mid(51, 4);
    }
    EXPECT_EQ(voided, (QStringList{"5000", "5000", "5000"}));
    EXPECT_TRUE(situacoes.contains(QStringLiteral("000103S"))) << qPrintable(situacoes.join(QLatin1Char(' ')));
    for (const char* tipo : {"51", "53"}) {
        const QStringList l = m.doTipo(tipo);
        ASSERT_EQ(l.size(), 2) << tipo; // the two sales to consumers, none from the NFC-e
        for (const QString& registro : l)
            EXPECT_EQ(registro.mid(16, 14), QStringLiteral("ISENTO        ")) << qPrintable(registro);
    }
    for (const QString& l : m.doTipo("54"))
        EXPECT_NE(l.mid(34, 3), QStringLiteral("993")) << qPrintable(l);
    const QStringList r55 = m.doTipo("55");
    ASSERT_EQ(r55.size(), 1);
    EXPECT_EQ(r55[0].mid(42, 7), QStringLiteral("0330012"));
    EXPECT_TRUE(m.doTipo("88").isEmpty());
    EXPECT_EQ(m.doTipo("61R").size(), 1);
}

// The informant saved with its identification only (an older database, or a script) still has a
// register 11 of 126 characters, and a participant IE that fails its check digits in an imported
// note (which cannot be edited) does not stop the month: the file is written and the problems are
// listed with their documents, on the screen's run and by zep-cli gerar with exit 3.
TEST(MesReal, DadosGuardadosComProblemasNaoImpedemOArquivo) {
    Mes m;
    ASSERT_EQ(m.informante(QStringLiteral("CNPJ, IE, RAZSOCIAL, UF"),
                           {{":A", kCnpj}, {":B", kIe}, {":C", QStringLiteral("PAPELARIA LTDA")}, {":D", "SP"}}),
              QString());
    NotaXml ieErrada = nfe(301, 12);
    ieErrada.destIE = QStringLiteral("114814878110");
    ASSERT_EQ(m.importa({GravaNotaXml(m.banco.path(QStringLiteral("301.xml")), ieErrada)})[0].Situacao,
              TSituacaoArquivo::Importado);

    m.dialogs.clear();
    ASSERT_TRUE(m.gera()) << qPrintable(m.dialogs.texts().join(QLatin1Char('|')));
    ASSERT_TRUE(QFile::exists(m.arquivo));
    ASSERT_EQ(m.registros.value(1).size(), 126);
    EXPECT_EQ(m.registros.value(1).mid(78, 8), QStringLiteral("00000000"));
    QStringList textos;
    for (const TProblemaGerado& p : m.problemas)
        textos << p.Texto();
    const QString lista = textos.join(QLatin1Char('\n'));
    for (const char* campo :
         {"Linha 1, registro 10, campo Município (66-95)", "Linha 2, registro 11, campo Logradouro (3-36)"})
        EXPECT_TRUE(
            lista.contains(QString::fromUtf8(campo) +
                           QStringLiteral(": erro: campo obrigatório em branco\n    Documento: Identificação do "
                                          "informante")))
            << qPrintable(lista);
    EXPECT_TRUE(lista.contains(
        QStringLiteral("registro 50, campo Inscrição estadual (17-30): erro: inscrição estadual inválida para a UF SP: "
                       "114814878110\n    Documento: Nota fiscal modelo 55, série 01, nº 000301, de 12/03/2020, "
                       "participante CNPJ/CPF 99888777000100, IE 114814878110, UF SP, CFOP 5102\n    O que fazer: "
                       "Corrija o participante")))
        << qPrintable(lista);
    EXPECT_EQ(m.dialogs.lastText(), TClaGeraArquivo::TextoResumoProblemas(m.problemas));

    // The same month from a terminal: the file, each problem with its document, the count; exit 3.
    m.banco.desconecta();
    QFile::remove(m.arquivo);
    const SaidaCli gerar =
        RodaZepCli({QStringLiteral("gerar"), QStringLiteral("--banco"), m.banco.filePath(), QStringLiteral("--periodo"),
                    QStringLiteral("03/2020"), QStringLiteral("--pasta"), m.banco.dirPath()});
    EXPECT_EQ(gerar.codigo, 3) << qPrintable(gerar.err);
    EXPECT_TRUE(QFile::exists(m.arquivo));
    EXPECT_TRUE(gerar.out.startsWith(m.arquivo + QLatin1Char('\n'))) << qPrintable(gerar.out);
    EXPECT_TRUE(gerar.out.contains(QStringLiteral("Documento: Nota fiscal modelo 55, série 01, nº 000301")))
        << qPrintable(gerar.out);
    EXPECT_TRUE(gerar.out.contains(QStringLiteral("problema(s): 3 erro(s)"))) << qPrintable(gerar.out);
}
