// The typed fiscal note's field checks, identification, items, apportionment, consistency check,
// deletion and printed page on a real taxpayer database. The core shows nothing: what it hands back
// is checked, and no dialog may appear.
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "TestSupport.h"
#include "db/ZepDinheiro.h"
#include "documents/TClaNotaFiscal.h"
#include "validation/TClaCFOP.h"

#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace NotaFiscal;

namespace {

// The home state passed to the field checks, the consistency check and the printed page.
const QString kHome = QStringLiteral("SP");

// A typed-note key: model 01, series 1, period 032024, issued 10/03/2024, ISENTO inscription,
// number padded to nine digits. The tests vary the number and the state.
TChaveNF chave(const QString& numero = QStringLiteral("000000123"), const QString& uf = kHome) {
    TChaveNF c;
    c.mesAno = QStringLiteral("032024");
    c.modelo = QStringLiteral("01");
    c.serie = QStringLiteral("1");
    c.numnf = numero;
    c.cnpj = QStringLiteral("99888777000100");
    c.uf = uf;
    c.ie = QStringLiteral("ISENTO");
    c.emissao = QDate(2024, 3, 10);
    return c;
}

// An item with CFOP 5102, CST 000 and quantity 100, values in cents. A negative bc means the base
// equals the product value.
TItemNF item(const QString& produto, qint64 prod, qint64 aliq = 1800, qint64 bc = -1) {
    TItemNF it;
    it.produto = produto;
    it.cfop = QStringLiteral("5102");
    it.cst = QStringLiteral("000");
    it.qtd = 100;
    it.vlrProd = prod;
    it.aliqIcms = aliq;
    it.bc = bc < 0 ? prod : bc;
    return it;
}

// Each test gets a fresh database with products A to D and NFCOMPVLR. The item tests read back
// their "PRODUTO X" descriptions. TearDown fails the test if any dialog was recorded, because the
// note's code returns its warnings and questions instead of showing them.
class NotaFiscalBanco : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(banco.ok());
        for (const char* p : {"A", "B", "C", "D", "NFCOMPVLR"})
            ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE) VALUES (:P, :D, 'UN')"),
                                 {{":P", QLatin1String(p)}, {":D", QStringLiteral("PRODUTO ") + QLatin1String(p)}}),
                      QString());
    }

    // A note with these items, identified and stored.
    TChaveNF nota(const QList<TItemNF>& itens, const QString& numero = QStringLiteral("000000123"),
                  const QString& uf = kHome) {
        // Cria inserts the header and returns its id. Each item is a copy, because IncluiItem
        // writes the assigned number into the item it is given.
        TChaveNF k = chave(numero, uf);
        int id = 0;
        EXPECT_TRUE(Cria(banco.db(), k, id));
        EXPECT_GT(id, 0);
        for (TItemNF it : itens)
            EXPECT_TRUE(IncluiItem(banco.db(), k, it));
        return k;
    }

    QList<TItemNF> itens(const TChaveNF& k) {
        QList<TItemNF> lista;
        EXPECT_TRUE(Itens(banco.db(), k, lista));
        return lista;
    }

    // The check with these answers; `rateados` receives the items with their shares.
    std::optional<TAviso> confere(const TChaveNF& k, const TCabecalhoNF& cab, const TRespostas& respostas = {},
                                  QList<TItemNF>* rateados = nullptr) {
        // The items' shares are computed against the header and written into rateados when a
        // pointer is given. Nothing is stored.
        return ConfereConsistencia(banco.db(), k, cab, kHome, respostas, rateados);
    }

    // The check with every "values differ" question answered "Sim"; stops at the first warning or
    // other question.
    std::optional<TAviso> conferePadrao(const TChaveNF& k, const TCabecalhoNF& cab, TRespostas respostas = {},
                                        QList<TItemNF>* rateados = nullptr) {
        // Answers "Sim" to the value-divergence questions one at a time: each round adds the key
        // just returned and checks again. Any warning, any other question, or a key already
        // answered ends the loop, so it ends after at most five extra rounds.
        const QSet<QString> divergencias{kPerguntaIpi, kPerguntaBaseIcms, kPerguntaBaseIcmsST, kPerguntaIcmsST,
                                         kPerguntaTotal};
        for (;;) {
            std::optional<TAviso> aviso = confere(k, cab, respostas, rateados);
            if (!aviso || !divergencias.contains(aviso->chave) || respostas.contains(aviso->chave))
                return aviso;
            respostas.insert(aviso->chave);
        }
    }

    void TearDown() override { EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join('|')); }

    TempDatabase banco;
    ScriptedDialogs dialogs;
};

// The control a check's outcome points at (Nenhum when it passed).
TCampoNF foco(const std::optional<TAviso>& aviso) {
    // CampoDoAviso maps a returned warning to the screen control it concerns.
    return aviso ? CampoDoAviso(*aviso) : TCampoNF::Nenhum;
}

QString primeiraLinha(const std::optional<TAviso>& aviso) {
    // The messages separate their lines with CR. Only the first line is compared where the rest
    // varies.
    return aviso ? aviso->texto.section(QLatin1Char('\r'), 0, 0) : QString();
}

QString numeros(const QList<TItemNF>& itens) {
    QStringList s;
    for (const TItemNF& it : itens)
        s << QStringLiteral("%1:%2").arg(it.numItem).arg(it.produto);
    return s.join(QLatin1Char(' '));
}

} // namespace

// Each check returns an empty string on success. ConfereMesAno rejects a period after today's
// month, month 13 and text that is too short. ConfereData accepts dates from 01/01/1995 to today
// and inside the period. Series rules depend on the model. TesteDigitosRepetidos rejects a run of
// one digit unless the state is EX.
TEST(NotaFiscal, ChecagensDosCampos) {
    const QDate hoje(2024, 5, 20);
    const QString depois = QStringLiteral("A data deve ser posterior a 01/01/1995 e menor que 20/05/2024");
    const struct {
        QString obtido;
        QString esperado;
    } casos[] = {
        {ConfereMesAno(QStringLiteral("052024"), hoje), ""},
        {ConfereMesAno(QStringLiteral("062024"), hoje),
         " Período de apuração invalido!\r Período de apuração é maior que a data atual!"},
        {ConfereMesAno(QStringLiteral("132024"), hoje), "Mês inválido: 13"},
        {ConfereMesAno(QStringLiteral("0520"), hoje), "Conteúdo inválido"},
        {ConfereModelo(QStringLiteral("02")),
         "Modelo impróprio para Registro 50\r\rModelos válidos são: 01, 04, 06, 21, 22 e 55"},
        {ConfereModelo(QStringLiteral("55")), ""},
        {ConfereSerie(QStringLiteral("04"), QStringLiteral("1")), ""},
        {ConfereSerie(QStringLiteral("04"), QStringLiteral("U")), ""},
        {ConfereSerie(QStringLiteral("04"), QStringLiteral("EU")), ""},
        {ConfereSerie(QStringLiteral("04"), QStringLiteral("X")),
         "Série inválida\rSéries válidas para o modelo 04: em branco, só algarismos, U, B, C, E, BU, CU ou EU"},
        {ConfereSerie(QStringLiteral("01"), QStringLiteral("A")),
         "Série imprópria para Modelo 01\rInforme só algarismos ou deixe em branco."},
        {ConfereSerie(QStringLiteral("01"), QString()), ""},
        {ConfereSerie(QStringLiteral("55"), QStringLiteral("A")), ""},
        {ConfereSerie(QStringLiteral("06"), QStringLiteral("XYZ")), ""},
        {ConfereNumero(QString()), "Número da Nota Fiscal requerido!"},
        {ConfereNumero(QStringLiteral("12A")), "Conteúdo inválido."},
        {ConfereNumero(QStringLiteral("1.234")), ""},
        {ConfereCnpjCpf(QString()), "CNPJ ou CPF requerido!"},
        {ConfereCnpjCpf(QStringLiteral("123")), "CNPJ ou CPF inválido!"},
        {ConfereCnpjCpf(QStringLiteral("11111111112")), "CPF inválido."},
        {ConfereCnpjCpf(QStringLiteral("99888777000101")), "CNPJ inválido."},
        {ConfereCnpjCpf(QStringLiteral("99888777000100")), ""},
        {ConfereCnpjCpf(QStringLiteral("00000000000000")), ""}, // its check digits are right
        {ConfereUF(QString()), "UF Requerida"},
        {ConfereUF(QStringLiteral("XX")), "UF Inválida!"},
        {ConfereUF(QStringLiteral("EX")), ""},
        {ConfereIE(QString(), kHome), "Inscrição Estadual requerida!"},
        {ConfereIE(QStringLiteral("12.3"), kHome), "Conteúdo inválido!"},
        {ConfereIE(QStringLiteral("PR12345"), kHome),
         "A Inscrição de Produtor Rural deve estar no formato PRNNNNNNN\r(PR mais sete algarismos)"},
        {ConfereIE(QStringLiteral("123456789012"), kHome), "Inscrição Estadual inválida."},
        {ConfereIE(QStringLiteral("isento"), kHome), ""},
        {ConfereIE(QStringLiteral("110042490114"), kHome), ""},
        {ConfereData(QDate(1995, 1, 1), QStringLiteral("011995"), hoje), ""},
        {ConfereData(hoje, QStringLiteral("052024"), hoje), ""},
        {ConfereData(QDate(1994, 12, 31), QStringLiteral("121994"), hoje), depois},
        {ConfereData(hoje.addDays(1), QStringLiteral("052024"), hoje), depois},
        {ConfereData(QDate(), QStringLiteral("052024"), hoje), "Data requerida!"},
        {ConfereData(QDate(2024, 3, 5), QStringLiteral("022024"), hoje),
         "A data de emissão ou recebimento da nota fiscal: \r05/03/2024 deve estar incluída no Período de "
         "Apuração: 02/2024"},
        {TesteDigitosRepetidos(QStringLiteral("00000000000000"), kHome), "CNPJ ou CPF inválido!"},
        {TesteDigitosRepetidos(QStringLiteral("00000000000000"), QStringLiteral("EX")), ""},
        {TesteDigitosRepetidos(QStringLiteral("22222222222"), kHome), "CPF inválido!"},
        {TesteDigitosRepetidos(QStringLiteral("99888777000100"), kHome), ""},
        {ConfereCst(QString(), QStringLiteral("55"), QDate(2024, 1, 1), false, false), "CST requerido."},
        {ConfereCst(QStringLiteral("999"), QStringLiteral("55"), QDate(2024, 1, 1), false, false),
         "CST e/ou CSOSN inválidos"},
        {ConfereCst(QStringLiteral("101"), QStringLiteral("55"), QDate(2010, 10, 1), false, true), ""},
        {ConfereCst(QStringLiteral("101"), QStringLiteral("55"), QDate(2010, 9, 30), false, true),
         "CSOSN inválido para este modelo e/ou data"},
        {ConfereCst(QStringLiteral("101"), QStringLiteral("01"), QDate(2024, 1, 1), false, true),
         "CSOSN inválido para este modelo e/ou data"},
        {ConfereCst(QStringLiteral("500"), QStringLiteral("01"), QDate(2024, 1, 1), true, true), ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.obtido, c.esperado);

    EXPECT_EQ(NumeroArmazenado(QStringLiteral("1.234")), QStringLiteral("000001234"));
    EXPECT_TRUE(NumeroZerado(QStringLiteral("000000000")));
    EXPECT_FALSE(NumeroZerado(QStringLiteral("000000010")));
    // Three-digit codes follow the same split as four-digit ones: 499 is an entry, 500 an exit.
    EXPECT_TRUE(CfopEntrada(QStringLiteral("1102")) && CfopEntrada(QStringLiteral("499")));
    EXPECT_TRUE(CfopSaida(QStringLiteral("5102")) && CfopSaida(QStringLiteral("500")));
    EXPECT_FALSE(CfopEntrada(QStringLiteral("5102")) || CfopSaida(QStringLiteral("4999")));
    EXPECT_TRUE(CfopServicoValido(QStringLiteral("1253")) && !CfopServicoValido(QStringLiteral("1102")));
}

// An empty or non-digit CFOP is rejected, and 5999, which the table does not accept, also reports
// "CFOP requerido.". A valid CFOP fills descricao, cut to at most 78 characters and ending in
// "...".
TEST(NotaFiscal, ChecagemDoCfop) {
    const TClaCFOP tabela(SourceTabelasPath());
    QString descricao;
    EXPECT_EQ(ConfereCfop(QString(), tabela, QDate(2024, 3, 1), QStringLiteral("032024"), descricao),
              QStringLiteral("CFOP requerido."));
    EXPECT_EQ(ConfereCfop(QStringLiteral("51A"), tabela, QDate(2024, 3, 1), QStringLiteral("032024"), descricao),
              QStringLiteral("CFOP inválido: 51A"));
    EXPECT_EQ(ConfereCfop(QStringLiteral("5999"), tabela, QDate(2024, 3, 1), QStringLiteral("032024"), descricao),
              QStringLiteral("CFOP requerido."));
    EXPECT_EQ(ConfereCfop(QStringLiteral("5102"), tabela, QDate(2024, 3, 1), QStringLiteral("032024"), descricao),
              QString());
    EXPECT_TRUE(descricao.endsWith(QStringLiteral("...")));
    EXPECT_LE(descricao.size(), 78);
    // An exit dated outside the period is refused; an entry received later is not.
    EXPECT_EQ(ConfereCfop(QStringLiteral("5102"), tabela, QDate(2024, 2, 28), QStringLiteral("032024"), descricao),
              QStringLiteral("Para NF de Saída a data de Emissão 28/02/2024 deve estar incluída no Período de "
                             "Apuração 032024"));
    EXPECT_EQ(ConfereCfop(QStringLiteral("1102"), tabela, QDate(2024, 2, 28), QStringLiteral("032024"), descricao),
              QString());
}

// The new note's id comes from its own insert, never from the largest id; the key finds it again.
TEST_F(NotaFiscalBanco, IdentificacaoERegravacao) {
    // Localiza returns true with id 0 when no note has the key. Cria's id must be the new row's,
    // not the existing 900.
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBNF (ID, CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, TIPO) VALUES "
                                        "(900, '11222333000181', '000000001', '01', '1', '2024-03-01', 'DIG')")),
              QString());
    TChaveNF k = chave();
    int achado = -1;
    ASSERT_TRUE(Localiza(banco.db(), k, achado));
    EXPECT_EQ(achado, 0);
    int id = 0;
    ASSERT_TRUE(Cria(banco.db(), k, id));
    ASSERT_GT(id, 0);
    EXPECT_NE(id, 900);
    ASSERT_TRUE(Localiza(banco.db(), k, achado));
    EXPECT_EQ(achado, id);
    // A series too long for its column: the insert's failure comes back with the engine's text.
    TChaveNF longa = chave(QStringLiteral("000000777"));
    // Forty digits overflow the series column. Cria then returns a failed TResultado of kind
    // Error, its text the fixed prefix followed by the engine's message, and sets the id to 0. The
    // note created earlier keeps TIPO DIG.
    longa.serie = QString(40, QLatin1Char('9'));
    int nenhum = -1;
    const TResultado falha = Cria(banco.db(), longa, nenhum);
    ASSERT_FALSE(falha);
    EXPECT_EQ(nenhum, 0);
    EXPECT_EQ(falha.Aviso().tipo, DialogKind::Error);
    EXPECT_TRUE(falha.Texto().startsWith(QStringLiteral("Erro na gravação da nota fiscal ")))
        << qPrintable(falha.Texto());
    EXPECT_GT(falha.Texto().size(), QStringLiteral("Erro na gravação da nota fiscal ").size());
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT TIPO FROM TBNF WHERE ID = :ID"), {{":ID", id}}).toString(),
              QStringLiteral("DIG"));

    // Saves the header and reads it back with mesAno cleared. CarregaCabecalho finds the note by
    // the other key fields, fills mesAno and the id from the stored row, and returns the values
    // saved. The freight columns this header leaves unset are still written; they concatenate to
    // "--1".
    TCabecalhoNF cab;
    cab.cfop = QStringLiteral("5102");
    cab.tipoEmissao = QStringLiteral("P");
    cab.situacao = QStringLiteral("1");
    cab.bc = 123456;
    cab.icms = 22222;
    cab.total = 123456;
    cab.comple = 1;
    ASSERT_TRUE(SalvaCabecalho(banco.db(), id, k, cab));
    TChaveNF lida = chave();
    lida.mesAno.clear();
    TCabecalhoNF volta;
    int idLido = 0;
    bool achou = false;
    ASSERT_TRUE(CarregaCabecalho(banco.db(), lida, volta, achou, &idLido));
    ASSERT_TRUE(achou);
    EXPECT_EQ(idLido, id);
    EXPECT_EQ(lida.mesAno, QStringLiteral("032024"));
    EXPECT_EQ(volta.cfop, cab.cfop);
    EXPECT_EQ(volta.situacao, QStringLiteral("1"));
    EXPECT_EQ(volta.bc, 123456);
    EXPECT_EQ(volta.icms, 22222);
    EXPECT_EQ(volta.comple, 1);
    EXPECT_FALSE(volta.Importada());
    EXPECT_EQ(
        banco.scalar(QStringLiteral("SELECT PLACA1 || CGCFRETE || TIPOFRETE FROM TBNF WHERE ID = :ID"), {{":ID", id}})
            .toString(),
        QStringLiteral("--1"));
    // No situation selected is stored as NULL.
    cab.situacao.clear();
    ASSERT_TRUE(SalvaCabecalho(banco.db(), id, k, cab));
    EXPECT_TRUE(banco.scalar(QStringLiteral("SELECT SITUACAO FROM TBNF WHERE ID = :ID"), {{":ID", id}}).isNull());
}

// Deleting item 2 of 4 leaves 1, 2, 3 in the former order with their values; a lower-case code finds
// the product; the first item gives the CFOP and CST to repeat.
TEST_F(NotaFiscalBanco, ItensERenumeracao) {
    // PrimeiroCfopCst reports item 1's CFOP and CST even though item 4 differs. After item 2 is
    // deleted, D becomes 3 and keeps its value, CFOP and CST, and the next item added is numbered
    // 4.
    TItemNF d = item(QStringLiteral("D"), 4000);
    d.cfop = QStringLiteral("5405");
    d.cst = QStringLiteral("060");
    TChaveNF k =
        nota({item(QStringLiteral("A"), 1000), item(QStringLiteral("B"), 2000), item(QStringLiteral("C"), 3000), d});
    QString cfop, cst;
    ASSERT_TRUE(PrimeiroCfopCst(banco.db(), k, cfop, cst));
    EXPECT_EQ(cfop + cst, QStringLiteral("5102000"));

    ASSERT_TRUE(ExcluiItem(banco.db(), k, 2, QStringLiteral("B")));
    const QList<TItemNF> lista = itens(k);
    EXPECT_EQ(numeros(lista), QStringLiteral("1:A 2:C 3:D"));
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[2].vlrProd, 4000);
    EXPECT_EQ(lista[2].cfop + lista[2].cst, QStringLiteral("5405060"));
    EXPECT_EQ(lista[1].descricao, QStringLiteral("PRODUTO C"));
    TItemNF novo = item(QStringLiteral("A"), 10);
    ASSERT_TRUE(IncluiItem(banco.db(), k, novo));
    EXPECT_EQ(novo.numItem, 4);

    // Produto finds "nfcompvlr" regardless of case and returns the stored code and unit. An
    // unknown code still returns true, with achou false.
    QString descricao, unidade, codigo;
    bool achou = false;
    ASSERT_TRUE(Produto(banco.db(), QStringLiteral("nfcompvlr"), descricao, unidade, achou, &codigo));
    EXPECT_TRUE(achou);
    EXPECT_EQ(codigo, QStringLiteral("NFCOMPVLR"));
    EXPECT_EQ(unidade, QStringLiteral("UN"));
    ASSERT_TRUE(Produto(banco.db(), QStringLiteral("ZZ"), descricao, unidade, achou));
    EXPECT_FALSE(achou);

    // Item needs both the number and the product to match. After renumbering, item 2 is C, so 2
    // with B is not found.
    TItemNF lido;
    ASSERT_TRUE(Item(banco.db(), k, 2, QStringLiteral("C"), lido, achou));
    EXPECT_TRUE(achou);
    EXPECT_EQ(lido.vlrProd, 3000);
    ASSERT_TRUE(Item(banco.db(), k, 2, QStringLiteral("B"), lido, achou));
    EXPECT_FALSE(achou);
}

// 100 and 300 share a freight of 10 as 2,50 and 7,50; three equal items share a discount of 10 as
// 3,33, 3,33 and 3,34 (the shares add up to the header); a second OK gives the same shares, and
// after an item changes the shares are those of the new values.
TEST_F(NotaFiscalBanco, Rateios) {
    // Freight of 10,00 over 100 and 300 is 1000 × 10000 / 40000 = 250 and 750. The shares are
    // recomputed rather than added on each call, and a header value of 0 sets them back to 0.
    TChaveNF frete = nota({item(QStringLiteral("A"), 10000), item(QStringLiteral("B"), 30000)});
    QList<TItemNF> lista = itens(frete);
    ASSERT_EQ(Rateia(lista, frete, TRateio::Frete, 1000), std::nullopt);
    EXPECT_EQ(lista[0].frete, 250);
    EXPECT_EQ(lista[1].frete, 750);
    // Recomputed, not added, at every OK; a header freight of zero clears the shares.
    ASSERT_EQ(Rateia(lista, frete, TRateio::Frete, 1000), std::nullopt);
    EXPECT_EQ(lista[1].frete, 750);
    ASSERT_EQ(Rateia(lista, frete, TRateio::Frete, 0), std::nullopt);
    EXPECT_EQ(lista[1].frete, 0);

    TChaveNF desc =
        nota({item(QStringLiteral("A"), 10000), item(QStringLiteral("B"), 10000), item(QStringLiteral("C"), 10000)},
             QStringLiteral("000000124"));
    int id = 0;
    ASSERT_TRUE(Localiza(banco.db(), desc, id));
    TCabecalhoNF cab;
    cab.cfop = QStringLiteral("5102");
    const auto descontos = [](const QList<TItemNF>& l) {
        QList<qint64> d;
        for (const TItemNF& it : l)
            d << it.desc;
        return d;
    };
    // The same spread twice, with a save in between, gives the same shares 333, 333, 334, each
    // item marked "S". The stored shares are replaced, not added to.
    for (int vez = 0; vez < 2; ++vez) {
        lista = itens(desc);
        ASSERT_EQ(Rateia(lista, desc, TRateio::Desconto, 1000), std::nullopt);
        EXPECT_EQ(descontos(lista), QList<qint64>({333, 333, 334})) << vez;
        for (const TItemNF& it : std::as_const(lista))
            EXPECT_EQ(it.rateio, QStringLiteral("S"));
        ASSERT_TRUE(SalvaCabecalho(banco.db(), id, desc, cab, lista));
    }
    // An item's value changes: the shares follow the new values (100, 200, 100).
    TItemNF b = lista[1];
    b.vlrProd = 20000;
    ASSERT_TRUE(AlteraItem(banco.db(), desc, b, b.desc));
    lista = itens(desc);
    ASSERT_EQ(Rateia(lista, desc, TRateio::Desconto, 1000), std::nullopt);
    EXPECT_EQ(descontos(lista), QList<qint64>({250, 500, 250}));
    ASSERT_TRUE(SalvaCabecalho(banco.db(), id, desc, cab, lista));
    // An item removed: the two left share the whole discount.
    ASSERT_TRUE(ExcluiItem(banco.db(), desc, 1, QStringLiteral("A")));
    lista = itens(desc);
    ASSERT_EQ(Rateia(lista, desc, TRateio::Desconto, 1000), std::nullopt);
    EXPECT_EQ(descontos(lista), QList<qint64>({667, 333}));
    // Without a header discount the shares go away.
    ASSERT_EQ(Rateia(lista, desc, TRateio::Desconto, 0), std::nullopt);
    EXPECT_EQ(descontos(lista), QList<qint64>({0, 0}));

    // Discounts typed item by item that make up the header's are kept as typed.
    TItemNF comDesconto = item(QStringLiteral("A"), 10000);
    comDesconto.desc = 900;
    TItemNF outro = item(QStringLiteral("B"), 10000);
    outro.desc = 100;
    TChaveNF digitados = nota({comDesconto, outro}, QStringLiteral("000000126"));
    lista = itens(digitados);
    ASSERT_EQ(Rateia(lista, digitados, TRateio::Desconto, 1000), std::nullopt);
    EXPECT_EQ(descontos(lista), QList<qint64>({900, 100}));

    // Items all worth zero: nothing changes and the note is named.
    TChaveNF zero = nota({item(QStringLiteral("A"), 0), item(QStringLiteral("B"), 0)}, QStringLiteral("000000125"));
    lista = itens(zero);
    const std::optional<TAviso> aviso = Rateia(lista, zero, TRateio::Seguro, 500);
    ASSERT_TRUE(aviso.has_value());
    EXPECT_EQ(aviso->tipo, DialogKind::Warning);
    EXPECT_EQ(aviso->texto,
              QStringLiteral("A nota fiscal 000000125 não pode ser rateada: a soma dos valores dos produtos é zero."));
    EXPECT_EQ(lista[0].seguro + lista[1].seguro, 0);
    TCabecalhoNF seguro;
    seguro.cfop = QStringLiteral("5102");
    seguro.seguro = 500;
    const std::optional<TAviso> falha = confere(zero, seguro);
    EXPECT_EQ(foco(falha), TCampoNF::Lista);
    EXPECT_EQ(primeiraLinha(falha), aviso->texto);
}

namespace {

// A header that agrees with two items worth 100 and 300 at 18 % on the home state.
TCabecalhoNF cabecalhoCerto() {
    // Items of 100 and 300 at 18 % on the home state: base and product 400,00, ICMS 72,00, total
    // 400,00.
    TCabecalhoNF c;
    c.cfop = QStringLiteral("5102");
    c.tipoEmissao = QStringLiteral("P");
    c.bc = 40000;
    c.icms = 7200;
    c.prod = 40000;
    c.total = 40000;
    return c;
}

} // namespace

// Each comparison: a difference of 0,05 passes silently, 0,06 asks (or fails) pointing at the field;
// a question answered "Sim" lets the check go on.
TEST_F(NotaFiscalBanco, ConsistenciaTolerancias) {
    // Each case bumps one header field by the given cents through a member pointer. A question
    // comes back as ConfirmNo with its own key. ICMS beyond the tolerance is a plain Warning
    // without a key, so no answer can let it pass.
    TChaveNF k = nota({item(QStringLiteral("A"), 10000), item(QStringLiteral("B"), 30000)});
    const TCabecalhoNF certo = cabecalhoCerto();
    EXPECT_EQ(confere(k, certo), std::nullopt) << qPrintable(primeiraLinha(confere(k, certo)));

    const struct {
        qint64 TCabecalhoNF::* campo;
        qint64 delta;
        TCampoNF foco;
        const char* mensagem; // the first line of what is handed back
        DialogKind tipo;
        QString chave;
    } casos[] = {
        {&TCabecalhoNF::total, 5, TCampoNF::Nenhum, nullptr, DialogKind::Warning, {}},
        {&TCabecalhoNF::total, 6, TCampoNF::TotalNF, "Valores divergentes em: 0,06", DialogKind::ConfirmNo,
         kPerguntaTotal},
        {&TCabecalhoNF::total, -6, TCampoNF::TotalNF, "Valores divergentes em: 0,06", DialogKind::ConfirmNo,
         kPerguntaTotal},
        {&TCabecalhoNF::bc, 5, TCampoNF::Nenhum, nullptr, DialogKind::Warning, {}},
        {&TCabecalhoNF::bc, 6, TCampoNF::BCIcms, "Valores divergentes em: 0,06", DialogKind::ConfirmNo,
         kPerguntaBaseIcms},
        {&TCabecalhoNF::icms, 5, TCampoNF::Nenhum, nullptr, DialogKind::Warning, {}},
        {&TCabecalhoNF::icms, 6, TCampoNF::Icms, "Valores divergentes em: 72,06", DialogKind::Warning, {}},
        {&TCabecalhoNF::ipi, 6, TCampoNF::IPI, "Valores divergentes em: 0,06", DialogKind::ConfirmNo, kPerguntaIpi},
        {&TCabecalhoNF::bcst, 6, TCampoNF::BCIcmsST, "Valores divergentes em: 0,06", DialogKind::ConfirmNo,
         kPerguntaBaseIcmsST},
    };
    for (const auto& c : casos) {
        TCabecalhoNF cab = certo;
        cab.*(c.campo) += c.delta;
        const std::optional<TAviso> aviso = confere(k, cab);
        EXPECT_EQ(foco(aviso), c.foco) << c.delta;
        EXPECT_EQ(primeiraLinha(aviso), QString::fromUtf8(c.mensagem ? c.mensagem : "")) << c.delta;
        if (aviso) {
            EXPECT_EQ(aviso->tipo, c.tipo) << c.delta;
            EXPECT_EQ(aviso->chave, c.chave) << c.delta;
        }
    }

    // The total's question in full; answered "Sim", the check passes.
    TCabecalhoNF total = certo;
    total.total += 100;
    const std::optional<TAviso> pergunta = confere(k, total);
    ASSERT_TRUE(pergunta.has_value());
    EXPECT_EQ(pergunta->texto,
              QStringLiteral("Valores divergentes em: 1,00\rValor Total Nota = 401,00\rSomatória dos valores produtos "
                             "nos itens + Somatória do Icms-St + Valor Frete +\rValor Seguro + Valor Outras Despesas + "
                             "Valor IPI +\rServiço não tributado - Valor do desconto =400,00\rDeseja continuar assim "
                             "mesmo?"));
    EXPECT_EQ(confere(k, total, {pergunta->chave}), std::nullopt);
}

// The check computes the shares and writes nothing, whatever it hands back; they are stored with the
// header, in one transaction, only when the screen saves what passed.
TEST_F(NotaFiscalBanco, RateiosSoComONaGravacao) {
    // The header has freight 10,00 and discount 4,00 on items worth 100 and 300, so the total is
    // 400 + 10 - 4 = 406,00. somas() reads the stored item freight, discount and spread flag, to
    // show when anything was written.
    TChaveNF k = nota({item(QStringLiteral("A"), 10000), item(QStringLiteral("B"), 30000)});
    int id = 0;
    ASSERT_TRUE(Localiza(banco.db(), k, id));
    TCabecalhoNF cab = cabecalhoCerto();
    cab.frete = 1000;
    cab.desc = 400;
    cab.total = 40600; // 400 + 10 - 4
    const auto somas = [this] {
        return banco
            .scalar(QStringLiteral("SELECT SUM(VLRFRETE) || '|' || SUM(VLRDESC) || '|' || MIN(RATEIO) FROM "
                                   "TBITNF"))
            .toString();
    };
    const QString antes = somas();

    // A question stops the check: nothing was written.
    TCabecalhoNF errado = cab;
    errado.total += 100;
    QList<TItemNF> rateados;
    const std::optional<TAviso> pergunta = confere(k, errado, {}, &rateados);
    ASSERT_TRUE(pergunta && pergunta->Pergunta());
    EXPECT_EQ(somas(), antes);

    // Passed: the shares come back; still nothing is written until the save.
    ASSERT_EQ(confere(k, cab, {}, &rateados), std::nullopt);
    ASSERT_EQ(rateados.size(), 2);
    EXPECT_EQ(rateados[1].frete, 750);
    EXPECT_EQ(rateados[1].desc, 300);
    EXPECT_EQ(somas(), antes);

    // A header the table refuses (a situation longer than its column) takes the shares with it.
    TCabecalhoNF recusado = cab;
    recusado.situacao = QStringLiteral("12");
    const TResultado falha = SalvaCabecalho(banco.db(), id, k, recusado, rateados);
    ASSERT_FALSE(falha);
    EXPECT_TRUE(falha.Texto().startsWith(QStringLiteral("Erro DSQL: \rUPDATE TBNF SET"))) << qPrintable(falha.Texto());
    EXPECT_EQ(somas(), antes);

    // The save stores the shares in full (10,00 and 4,00, all marked "S"). Checking again yields
    // the same 300, not a discount counted twice.
    ASSERT_TRUE(SalvaCabecalho(banco.db(), id, k, cab, rateados));
    EXPECT_EQ(somas(), QStringLiteral("10.00|4.00|S"));
    // The saved note passes again as it is, its discount not added twice.
    ASSERT_EQ(confere(k, cab, {}, &rateados), std::nullopt);
    EXPECT_EQ(rateados[1].desc, 300);
}

// Freight on an interstate note enters the base the header is compared with; on the home state the
// base without freight is accepted too.
TEST_F(NotaFiscalBanco, FreteInterestadualNaBase) {
    // On an MG note the 10,00 freight counts toward the compared base: 400 + 10 = 410,00 with ICMS
    // 18 % = 73,80 passes. The items' 400,00 alone with 72,00 passes too. 420,00 fails, and its
    // difference, 20,00, is measured from 400,00.
    TChaveNF fora = nota({item(QStringLiteral("A"), 10000), item(QStringLiteral("B"), 30000)}, QStringLiteral("1"),
                         QStringLiteral("MG"));
    TCabecalhoNF cab = cabecalhoCerto();
    cab.frete = 1000;
    cab.total = 41000;
    cab.bc = 41000; // items' bases + freight
    cab.icms = 7380;
    QList<TItemNF> rateados;
    EXPECT_EQ(confere(fora, cab, {}, &rateados), std::nullopt);
    ASSERT_EQ(rateados.size(), 2);
    EXPECT_EQ(rateados[1].frete, 750);

    cab.bc = 40000; // the items' bases alone
    cab.icms = 7200;
    EXPECT_EQ(confere(fora, cab), std::nullopt);

    cab.bc = 42000; // neither
    const std::optional<TAviso> aviso = confere(fora, cab);
    EXPECT_EQ(foco(aviso), TCampoNF::BCIcms);
    EXPECT_EQ(primeiraLinha(aviso), QStringLiteral("Valores divergentes em: 20,00"));
}

// Rules over the items: CFOP equal to the header's, all of one direction, ST needs an ST CST, and a
// note with only the NFCOMPVLR item skips them.
TEST_F(NotaFiscalBanco, ConsistenciaDosItens) {
    // A mix of entry and exit CFOPs in the items is rejected against an exit header. A header CFOP
    // that no item shares is rejected too. Both point at the item list.
    TItemNF entrada = item(QStringLiteral("B"), 30000);
    entrada.cfop = QStringLiteral("1102");
    TChaveNF mista = nota({item(QStringLiteral("A"), 10000), entrada});
    std::optional<TAviso> aviso = confere(mista, cabecalhoCerto());
    EXPECT_EQ(foco(aviso), TCampoNF::Lista);
    EXPECT_EQ(primeiraLinha(aviso), QStringLiteral("Todos os CFOP dos Ítens devem ser de Saída"));

    TCabecalhoNF outroCfop = cabecalhoCerto();
    outroCfop.cfop = QStringLiteral("5405");
    TChaveNF simples = nota({item(QStringLiteral("A"), 10000), item(QStringLiteral("B"), 30000)}, QStringLiteral("2"));
    aviso = confere(simples, outroCfop);
    EXPECT_EQ(foco(aviso), TCampoNF::Lista);
    EXPECT_EQ(primeiraLinha(aviso), QStringLiteral("O CFOP de pelo menos um ítem deve ser igual CFOP da NF"));

    // ST on items without an ST CST asks (default No), after the divergences answered "Sim".
    TCabecalhoNF st = cabecalhoCerto();
    TChaveNF comSt = nota({item(QStringLiteral("A"), 10000, 1800, 10000)}, QStringLiteral("3"));
    ASSERT_EQ(banco.exec(QStringLiteral("UPDATE TBITNF SET VLRBCST = 12000 WHERE NUMNF = '3'")), QString());
    st.bc = 10000;
    st.icms = 1800;
    st.prod = 10000;
    st.bcst = 12000;
    st.icmsst = 360; // 18 % of (120 - 100)
    st.total = 10360;
    aviso = conferePadrao(comSt, st);
    ASSERT_TRUE(aviso.has_value());
    EXPECT_EQ(aviso->tipo, DialogKind::ConfirmNo);
    EXPECT_EQ(aviso->chave, kPerguntaSemCstST);
    EXPECT_EQ(foco(aviso), TCampoNF::Lista);
    EXPECT_EQ(aviso->texto,
              QStringLiteral("Não existe nos ítens, CST referente a operações com ST\rConfirma a operação?"));
    QList<TItemNF> rateados;
    EXPECT_EQ(conferePadrao(comSt, st, {kPerguntaSemCstST}, &rateados), std::nullopt);
    int idSt = 0;
    ASSERT_TRUE(Localiza(banco.db(), comSt, idSt));
    ASSERT_TRUE(SalvaCabecalho(banco.db(), idSt, comSt, st, rateados));
    EXPECT_EQ(itens(comSt)[0].icmsst, 360);
    ASSERT_EQ(banco.exec(QStringLiteral("UPDATE TBITNF SET CST = '010' WHERE NUMNF = '3'")), QString());
    EXPECT_EQ(conferePadrao(comSt, st), std::nullopt);

    // Only a value complement: its CFOP may differ from the header's.
    TItemNF compl_ = item(QStringLiteral("NFCOMPVLR"), 1000);
    compl_.cfop = QStringLiteral("1949");
    TChaveNF complemento = nota({compl_}, QStringLiteral("4"));
    TCabecalhoNF cab;
    cab.cfop = QStringLiteral("5102");
    cab.bc = 1000;
    cab.icms = 180;
    cab.prod = 1000;
    cab.total = 1000;
    EXPECT_EQ(confere(complemento, cab), std::nullopt);
    TItemNF outro = item(QStringLiteral("A"), 0, 0, 0);
    ASSERT_TRUE(IncluiItem(banco.db(), complemento, outro));
    aviso = confere(complemento, cab);
    EXPECT_EQ(foco(aviso), TCampoNF::Lista);
    EXPECT_EQ(aviso ? aviso->texto : QString(),
              QStringLiteral("Os códigos NFCOMPVLR\rsó podem ser utilizados para NF sem ítens de produto"));

    // A note with no items is rejected first, pointing at the item list.
    TChaveNF vazia = nota({}, QStringLiteral("5"));
    aviso = confere(vazia, cabecalhoCerto());
    EXPECT_EQ(foco(aviso), TCampoNF::Lista);
    EXPECT_EQ(primeiraLinha(aviso), QStringLiteral("Item da Nota Fiscal requerido"));
}

// Deleting a note takes its items, its header and its own stored cancellation; another note's
// cancellation stays.
TEST_F(NotaFiscalBanco, ExclusaoDaNota) {
    // TIPO NFE with a stored access key makes the header count as imported, and ChaveNFe returns
    // the key. ExcluiNota removes this note's header, its items and the cancellation row tied to
    // its key. The other note, its item and its cancellation remain.
    const QString chave44 = QStringLiteral("35240399888777000100550010000001231000001230");
    TChaveNF k = nota({item(QStringLiteral("A"), 10000)});
    TChaveNF outra = nota({item(QStringLiteral("B"), 10000)}, QStringLiteral("000000999"));
    ASSERT_EQ(banco.exec(QStringLiteral("UPDATE TBNF SET TIPO = 'NFE', CHAVENFE = :C WHERE NUMNF = '000000123'"),
                         {{":C", QStringLiteral("35-24/03-99.888.777/0001-00-55-001-000.000.123-100.000.123-0")}}),
              QString());
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBNFCANC (ID, CHAVE) VALUES (1, :A)"), {{":A", chave44}}),
              QString());
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBNFCANC (ID, CHAVE) VALUES (2, :B)"),
                         {{":B", QStringLiteral("35240399888777000100550010000009991000009990")}}),
              QString());
    QString chaveNfe;
    ASSERT_TRUE(ChaveNFe(banco.db(), k, chaveNfe));
    EXPECT_FALSE(chaveNfe.isEmpty());
    TCabecalhoNF cab;
    TChaveNF lida = k;
    bool achou = false;
    ASSERT_TRUE(CarregaCabecalho(banco.db(), lida, cab, achou));
    ASSERT_TRUE(achou);
    EXPECT_TRUE(cab.Importada());

    ASSERT_TRUE(ExcluiNota(banco.db(), k));
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBNF")).toInt(), 1);
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBITNF")).toInt(), 1);
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBNFCANC")).toInt(), 1);
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT ID FROM TBNFCANC")).toInt(), 2);
    EXPECT_EQ(itens(outra).size(), 1);
}

TEST_F(NotaFiscalBanco, PaginaImpressa) {
    // No printed line exceeds 80 characters. Each text must start at its 1-based column with a
    // space just before it. Cents print in Brazilian form: the item's 123456 as 1.234,56, quantity
    // 100 as 1,00 and freight 150 as 1,50. The header totals come from cabecalhoCerto, not from
    // the item.
    TChaveNF k = nota({item(QStringLiteral("A"), 123456, 1800)});
    k.ie = QStringLiteral("110042490114");
    TCabecalhoNF cab = cabecalhoCerto();
    cab.frete = 150;
    const TClaCFOP tabela(SourceTabelasPath());
    const QString texto = TextoImpressao(k, cab, itens(k), tabela, kHome);
    const QStringList linhas = texto.split(QStringLiteral("\r\n"));
    for (const QString& l : linhas)
        EXPECT_LE(l.size(), 80) << qPrintable(l);
    // Each text starts at its 1-based column.
    const auto linha = [&linhas](const QString& inicio) {
        for (const QString& l : linhas)
            if (l.startsWith(inicio))
                return l;
        return QString();
    };
    const struct {
        const char* inicio;
        const char* texto;
        int coluna;
    } posicoes[] = {
        {"Modelo: 01", "Série: 1", 14},
        {"Modelo: 01", "Número: 000000123", 27},
        {"Modelo: 01", "Emissão: 10/03/2024", 45},
        {"CNPJ: 99.888.777/0001-00", "Insc.Estadual: 110.042.490-114", 27},
        {"CNPJ: ", "UF: SP", 61},
        {"Base Cálculo ICMS..: 400,00", "Valor do Frete.....: 1,50", 42},
        {"Total dos Produtos.: 400,00", "Total da NF........: 400,00", 42},
        {"1    A", "PRODUTO A", 22},
        {"1    A", "UN", 75},
        {"5102 000", "1,00", 10},
        {"5102 000", "1.234,56", 28},
        {"5102 000", "18,00", 67},
        {"5102 000", "0,00", 75},
    };
    for (const auto& p : posicoes) {
        const QString l = linha(QString::fromUtf8(p.inicio));
        EXPECT_TRUE(l.mid(p.coluna - 1).startsWith(QString::fromUtf8(p.texto))) << p.texto << " in " << qPrintable(l);
        EXPECT_EQ(l.at(p.coluna - 2), QLatin1Char(' ')) << p.texto << " in " << qPrintable(l);
    }
    EXPECT_TRUE(linhas.contains(QStringLiteral("Descontos..........: 0,00")));
    EXPECT_TRUE(linha(QStringLiteral("CFOP: 5102")).size() > 14);
}

// Each item prints its IPI rate and value: a typed item keeps only the value (its rate is the value
// over the product value); an item that carries its own rate (imported) prints that one.
TEST_F(NotaFiscalBanco, PaginaImpressaMostraOIpiDeCadaItem) {
    // AliquotaIpi gives hundredths of a percent. For a typed item it is the IPI value over the
    // product value: 5000 / 100000 = 5 % → 500. B is changed to carry its own ALIQIPI of 3,25, so
    // it prints 325 rather than 1 / 30.
    TItemNF comIpi = item(QStringLiteral("A"), 100000);
    comIpi.vlrIpi = 5000;
    TItemNF semIpi = item(QStringLiteral("B"), 20000);
    TChaveNF k = nota({comIpi, semIpi});
    ASSERT_EQ(banco.exec(QStringLiteral("UPDATE TBITNF SET VLRPROD = 30, VLRIPI = 1, ALIQIPI = 3.25 "
                                        "WHERE PRODUTO = 'B'")),
              QString());
    const QList<TItemNF> lidos = itens(k);
    ASSERT_EQ(lidos.size(), 2);
    EXPECT_EQ(AliquotaIpi(lidos.at(0)), 500);
    EXPECT_EQ(AliquotaIpi(lidos.at(1)), 325);
    // Rounded to two decimals: 1 / 30000 is 0,0033 % → 0, and 2000 / 30000 is 6,666… % → 667.
    TItemNF arredonda = item(QStringLiteral("C"), 30000);
    arredonda.vlrIpi = 1; // 0,01 over 300,00 = 0,0033 %: rounds to 0,00
    EXPECT_EQ(AliquotaIpi(arredonda), 0);
    arredonda.vlrIpi = 2000; // 20,00 over 300,00 = 6,666... %
    EXPECT_EQ(AliquotaIpi(arredonda), 667);

    const TClaCFOP tabela(SourceTabelasPath());
    const QStringList linhas = TextoImpressao(k, cabecalhoCerto(), lidos, tabela, kHome).split(QStringLiteral("\r\n"));
    // The items' heading is followed by a line with "Valor do IPI" from index 66. Each item's line
    // is followed by its rates, the IPI rate from index 74, and then a line holding only the IPI
    // value from index 66.
    const qsizetype cabecalho = linhas.indexOf(
        QStringLiteral("CFOP CST        Quantidade        Valor Total          Descontos  Al.ICMS Al.IPI"));
    ASSERT_GE(cabecalho, 0);
    EXPECT_EQ(linhas.at(cabecalho + 1).trimmed(), QStringLiteral("Valor do IPI"));
    EXPECT_EQ(linhas.at(cabecalho + 1).indexOf(QStringLiteral("Valor do IPI")), 66);
    const struct {
        const char* produto;
        const char* aliquota;
        const char* valor;
    } casos[] = {{"A", "5,00", "50,00"}, {"B", "3,25", "1,00"}};
    for (const auto& c : casos) {
        const qsizetype i =
            linhas.indexOf(QRegularExpression(QStringLiteral("\\d+ +%1 .*").arg(QLatin1String(c.produto))));
        ASSERT_GE(i, 0) << c.produto;
        const QString taxas = linhas.at(i + 1), valor = linhas.at(i + 2);
        EXPECT_EQ(taxas.mid(74), QString::fromUtf8(c.aliquota)) << qPrintable(taxas);
        EXPECT_EQ(valor.mid(66), QString::fromUtf8(c.valor)) << qPrintable(valor);
        EXPECT_TRUE(valor.left(66).trimmed().isEmpty()) << qPrintable(valor);
    }
}
