// Transport documents, GNRE payments and inventories: the checks with the messages they hand back,
// and the writes against a real taxpayer database. The cores show nothing: no dialog may appear.
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "TestSupport.h"
#include "db/ZepDinheiro.h"
#include "records/TClaCTRC.h"
#include "records/TClaGnre.h"
#include "records/TClaInventario.h"
#include "validation/TClaCFOP.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kCnpjInformante = QStringLiteral("11222333000181");
const QString kIeInformante = QStringLiteral("110042490114");
const QString kParte = QStringLiteral("99888777000100");
const QDate kHoje(2024, 3, 15);

TCtrc documento() {
    TCtrc d;
    d.MesAno = QStringLiteral("022024");
    d.Modelo = QStringLiteral("08");
    d.Serie = QStringLiteral("U");
    d.NumCtrc = QStringLiteral("123");
    d.UF = QStringLiteral("SP");
    d.CNPJ = kParte;
    d.IE = kIeInformante;
    d.CFOP = QStringLiteral("1353");
    d.DtEmissao = QDate(2024, 2, 5);
    d.TipoFrete = QStringLiteral("1");
    d.Situacao = QStringLiteral("1");
    return d;
}

// The first column of every row, as text.
QStringList lista(TempDatabase& banco, const QString& sql) {
    QStringList l;
    for (const QVariantList& linha : banco.rows(sql))
        l << linha.value(0).toString();
    return l;
}

const TValoresCtrcTexto kValores{"1.000,00", "120,00", "0", "0,5", "1.000,50"};

// The texts a check hands back, in order.
QStringList textos(const std::optional<TAviso>& aviso) {
    return aviso ? QStringList{aviso->texto} : QStringList{};
}

QStringList textos(const QList<TAviso>& avisos) {
    QStringList l;
    for (const TAviso& a : avisos)
        l << a.texto;
    return l;
}

} // namespace

TEST(TransporteChecks, CampoACampo) {
    ScriptedDialogs dialogs;
    const TClaCFOP tabela(SourceTabelasPath());
    QString descricao;
    EXPECT_EQ(TClaCTRC::ChecaCFOP(QStringLiteral("1353"), tabela, descricao), std::nullopt);
    EXPECT_TRUE(descricao.startsWith(QStringLiteral("Aquisi"))) << qPrintable(descricao);
    EXPECT_TRUE(descricao.endsWith(QStringLiteral("..."))) << qPrintable(descricao);
    EXPECT_LE(descricao.size(), 53);
    EXPECT_TRUE(dialogs.events.isEmpty());

    const struct {
        const char* caso;
        std::function<std::optional<TAviso>()> checa;
        const char* mensagem; // nullptr when accepted
    } casos[] = {
        {"CFOP de saída", [&] { return TClaCTRC::ChecaCFOP("5353", tabela, descricao); },
         "Permitido digitação somente de documentos de Entrada."},
        {"CFOP fora das listas", [&] { return TClaCTRC::ChecaCFOP("1102", tabela, descricao); },
         "CFOP inválido para esta operação."},
        {"CFOP com letra", [&] { return TClaCTRC::ChecaCFOP("13A3", tabela, descricao); }, "CFOP inválido: 13A3"},
        {"CFOP vazio", [&] { return TClaCTRC::ChecaCFOP(" ", tabela, descricao); }, "CFOP requerido."},
        {"período futuro", [] { return TClaCTRC::ChecaPeriodo("042024", kHoje); },
         " Período de apuração invalido!\r Período de apuração é maior que a data atual!"},
        {"período atual", [] { return TClaCTRC::ChecaPeriodo("032024", kHoje); }, nullptr},
        {"modelo 01", [] { return TClaCTRC::ChecaModelo("01"); },
         "Modelo impróprio para Registro 70\r\rModelos válidos são: 07, 08, 09, 10, 11, 26, 27 e 57"},
        {"modelo 57", [] { return TClaCTRC::ChecaModelo("57"); }, nullptr},
        {"modelo 08 série U", [] { return TClaCTRC::ChecaSerie("08", "u"); }, nullptr},
        {"modelo 08 série A", [] { return TClaCTRC::ChecaSerie("08", "A"); },
         "Série inválida\rSéries válidas para o modelo 08: U, B, C, E, BU, CU e EU"},
        {"modelo 08 série BU: não cabe no 70", [] { return TClaCTRC::ChecaSerie("08", "BU"); },
         "A série BU não cabe no registro 70 do arquivo SINTEGRA, que tem uma posição para a série.\rInforme a "
         "série com um caractere (modelo 57: série de 0 a 9)."},
        {"modelo 57 série 001", [] { return TClaCTRC::ChecaSerie("57", "001"); }, nullptr},
        {"modelo 57 série 12", [] { return TClaCTRC::ChecaSerie("57", "12"); },
         "A série 12 não cabe no registro 70 do arquivo SINTEGRA, que tem uma posição para a série.\rInforme a "
         "série com um caractere (modelo 57: série de 0 a 9)."},
        {"modelo 57 sem número",
         [] {
             QString n;
             return TClaCTRC::ChecaNumero("57", n);
         },
         "N° do conhecimento inválido"},
        {"CNPJ de 13", [] { return TClaCTRC::ChecaCNPJ("9988877700010", kCnpjInformante); }, "CNPJ ou CPF inválido!"},
        {"CNPJ com dígito errado", [] { return TClaCTRC::ChecaCNPJ("99888777000101", kCnpjInformante); },
         "CNPJ inválido."},
        {"CPF com dígito errado", [] { return TClaCTRC::ChecaCNPJ("12345678901", kCnpjInformante); }, "CPF inválido."},
        {"UF XX", [] { return TClaCTRC::ChecaUF("XX"); }, "UF Inválida!"},
        {"IE ISENTO sem dígito", [] { return TClaCTRC::ChecaIE("isento", "SP", kIeInformante); }, nullptr},
        {"IE vazia", [] { return TClaCTRC::ChecaIE(" ", "SP", kIeInformante); }, "Inscrição Estadual requerida!"},
        {"IE com símbolo", [] { return TClaCTRC::ChecaIE("11.004", "SP", kIeInformante); }, "Conteúdo inválido!"},
        {"IE PR curta", [] { return TClaCTRC::ChecaIE("PR12345", "SP", kIeInformante); },
         "A Inscrição de Produtor Rural deve estar no formato PRNNNNNNN\r(PR mais sete algarismos)"},
        // PR and seven digits passes the form; the UF's rule then decides.
        {"IE PR + sete em MG", [] { return TClaCTRC::ChecaIE("PR1234567", "MG", kIeInformante); }, nullptr},
        {"IE PR + sete em SP", [] { return TClaCTRC::ChecaIE("PR1234567", "SP", kIeInformante); },
         "Inscrição Estadual inválida."},
        {"IE com dígito errado", [] { return TClaCTRC::ChecaIE("110042490115", "SP", kIeInformante); },
         "Inscrição Estadual inválida."},
        {"data antes de 1995", [] { return TClaCTRC::ChecaData(QDate(1994, 12, 31), "121994", kHoje); },
         "A data deve ser posterior a 01/01/1995 e menor que 15/03/2024"},
        {"data fora do período", [] { return TClaCTRC::ChecaData(QDate(2024, 1, 31), "022024", kHoje); },
         "A data de emissão ou recebimento da nota fiscal: \r31/01/2024 deve estar incluída no Período de "
         "Apuração: 02/2024"},
        {"data vazia", [] { return TClaCTRC::ChecaData(QDate(), "022024", kHoje); }, "Data requerida!"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        const std::optional<TAviso> aviso = k.checa();
        EXPECT_EQ(textos(aviso), k.mensagem ? QStringList{QString::fromUtf8(k.mensagem)} : QStringList{});
        if (aviso) {
            EXPECT_EQ(aviso->tipo, DialogKind::Warning);
        }
    }

    QString numero = QStringLiteral("123");
    EXPECT_EQ(TClaCTRC::ChecaNumero("08", numero), std::nullopt);
    EXPECT_EQ(numero, QStringLiteral("000123"));

    // The informant's own CNPJ or IE is a question with No preselected, answered by its key.
    const struct {
        std::function<std::optional<TAviso>(const TRespostas&)> checa;
        QString chave, texto, campo;
    } perguntas[] = {
        {[](const TRespostas& r) { return TClaCTRC::ChecaCNPJ(kCnpjInformante, kCnpjInformante, r); },
         TClaCTRC::kPerguntaCnpjInformante,
         QStringLiteral("CNPJ do Destinatário / Remetente igual do Informante.\rConfirma a operação?"),
         QStringLiteral("CNPJ")},
        {[](const TRespostas& r) { return TClaCTRC::ChecaIE(kIeInformante, "SP", kIeInformante, r); },
         TClaCTRC::kPerguntaIeInformante,
         QStringLiteral("IE do Destinatário / Remetente igual do Informante.\rConfirma a operação?"),
         QStringLiteral("IE")},
    };
    for (const auto& p : perguntas) {
        const std::optional<TAviso> pergunta = p.checa({});
        ASSERT_TRUE(pergunta.has_value());
        EXPECT_EQ(pergunta->tipo, DialogKind::ConfirmNo);
        EXPECT_EQ(pergunta->texto, p.texto);
        EXPECT_EQ(pergunta->chave, p.chave);
        EXPECT_EQ(pergunta->campo, p.campo);
        EXPECT_EQ(p.checa({p.chave}), std::nullopt);
    }
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join('|'));
}

TEST(TransporteChecks, ValidaFormEVerificaCabecalho) {
    ScriptedDialogs dialogs;
    const struct {
        const char* caso;
        std::function<void(TCtrc&, TValoresCtrcTexto&)> muda;
        TClaCTRC::Campo campo;
        const char* mensagem;
    } casos[] = {
        {"completo", [](TCtrc&, TValoresCtrcTexto&) {}, TClaCTRC::Campo::Nenhum, nullptr},
        {"sem período", [](TCtrc& d, TValoresCtrcTexto&) { d.MesAno.clear(); }, TClaCTRC::Campo::Periodo,
         "Apuração requerida!"},
        {"modelo 57 série U", [](TCtrc& d, TValoresCtrcTexto&) { d.Modelo = "57"; }, TClaCTRC::Campo::Serie,
         "Série inválida para este modelo\rNo modelo 57 a série tem só algarismos."},
        {"modelo 57 com subsérie",
         [](TCtrc& d, TValoresCtrcTexto&) {
             d.Modelo = "57";
             d.Serie = "1";
             d.SubSerie = "1";
         },
         TClaCTRC::Campo::SubSerie,
         "Sub-Série inválida para esta série e modelo\rNo modelo 57 a sub-série fica em branco."},
        {"número de sete", [](TCtrc& d, TValoresCtrcTexto&) { d.NumCtrc = "1234567"; }, TClaCTRC::Campo::Numero,
         "N° do CTRC não pode ser maior que 6 digitos"},
        {"número zerado", [](TCtrc& d, TValoresCtrcTexto&) { d.NumCtrc = "0000"; }, TClaCTRC::Campo::Numero,
         "N° do CTRC não pode ser zerado"},
        {"valor com letra", [](TCtrc&, TValoresCtrcTexto& v) { v.Outra = "1,x"; }, TClaCTRC::Campo::Outra,
         "Valor outros está incorreto!"},
        {"sem frete", [](TCtrc& d, TValoresCtrcTexto&) { d.TipoFrete.clear(); }, TClaCTRC::Campo::Frete,
         "Escolha o tipo de frete!"},
        {"sem situação", [](TCtrc& d, TValoresCtrcTexto&) { d.Situacao.clear(); }, TClaCTRC::Campo::Situacao,
         "Escolha o tipo de situação!"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TCtrc d = documento();
        TValoresCtrcTexto v = kValores;
        k.muda(d, v);
        const std::optional<TAviso> falha = TClaCTRC::ValidaForm(d, v, true);
        EXPECT_EQ(falha ? TClaCTRC::CampoDoAviso(*falha) : TClaCTRC::Campo::Nenhum, k.campo);
        if (k.mensagem) {
            EXPECT_EQ(textos(falha), QStringList{QString::fromUtf8(k.mensagem)});
        } else {
            EXPECT_EQ(d.VlrBC, 100000);
            EXPECT_EQ(d.VlrIcms, 12000);
            EXPECT_EQ(d.VlrOutra, 50);
            EXPECT_EQ(d.VlrTotal, 100050);
        }
    }

    // Eleven ones: refused unless abroad; zeros only with ISENTO (refused without a word otherwise).
    const struct {
        const char *cnpj, *uf, *ie;
        bool recusa;
        QStringList mensagens;
    } cabecalhos[] = {{"11111111111", "SP", "ISENTO", true, {"CNPJ ou CPF inválido!"}},
                      {"11111111111", "EX", "ISENTO", false, {}},
                      {"00000000000000", "SP", "ISENTO", false, {}},
                      {"00000000000000", "SP", "110042490114", true, {""}},
                      {"99888777000100", "SP", "110042490114", false, {}}};
    for (const auto& k : cabecalhos) {
        SCOPED_TRACE(k.cnpj + std::string(" ") + k.uf);
        TCtrc d = documento();
        d.CNPJ = k.cnpj;
        d.UF = k.uf;
        d.IE = k.ie;
        const std::optional<TAviso> falha = TClaCTRC::VerificaCabecalho(d);
        EXPECT_EQ(falha.has_value(), k.recusa);
        EXPECT_EQ(textos(falha), k.mensagens);
        if (falha) {
            EXPECT_EQ(TClaCTRC::CampoDoAviso(*falha), TClaCTRC::Campo::CNPJ);
        }
    }
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join('|'));
}

TEST(TransporteGravacao, IncluiAlteraExcluiERegistraParticipante) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    TCtrc d = documento();
    ASSERT_EQ(TClaCTRC::ValidaForm(d, kValores, true), std::nullopt);
    ASSERT_TRUE(TClaCTRC::Grava(banco.db(), d));
    EXPECT_EQ(lista(banco, "select NUMCTRC || '|' || CNPJ || '|' || VLRTOTAL || '|' || TIPOFRETE from TBCTRC"),
              QStringList{"000123|99888777000100|1000.50|1"});
    EXPECT_EQ(lista(banco, "select CNPJ || '|' || IE || '|' || UF from TBPART"),
              QStringList{"99888777000100|110042490114|SP"});

    const int id = banco.scalar("select max(ID) from TBCTRC").toInt();
    auto lido = TClaCTRC::Carrega(banco.db(), id);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->NumCtrc, QStringLiteral("000123"));
    EXPECT_EQ(lido->VlrOutra, 50);
    lido->Situacao = QStringLiteral("2");
    ASSERT_TRUE(TClaCTRC::Grava(banco.db(), *lido));
    EXPECT_EQ(lista(banco, "select SITUACAO from TBCTRC"), QStringList{"2"});
    EXPECT_EQ(banco.scalar("select count(*) from TBPART").toInt(), 1);

    EXPECT_TRUE(TClaCTRC::Exclui(banco.db(), id));
    EXPECT_EQ(banco.scalar("select count(*) from TBCTRC").toInt(), 0);
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join('|'));

    // A failed statement comes back as the runner's error, and the transaction leaves nothing behind.
    TCtrc longo = documento();
    longo.Serie = QString(40, QLatin1Char('U'));
    const TResultado falha = TClaCTRC::Grava(banco.db(), longo);
    ASSERT_FALSE(falha);
    EXPECT_EQ(falha.Aviso().tipo, DialogKind::Error);
    EXPECT_TRUE(falha.Texto().startsWith(QStringLiteral("Erro DSQL: \rinsert into tbctrc")))
        << qPrintable(falha.Texto());
    EXPECT_EQ(banco.scalar("select count(*) from TBCTRC").toInt(), 0);
}

TEST(Gnre, ValidaNaOrdem) {
    ScriptedDialogs dialogs;
    TGnre base;
    base.IE = QStringLiteral("ISENTO");
    base.UFFavo = QStringLiteral("MG");
    base.Banco = QStringLiteral("001");
    base.Agencia = QStringLiteral("1234");
    base.Numero = QStringLiteral("AB12");
    base.MesAno = QStringLiteral("022024");
    base.Conven = QStringLiteral("PROT 41/08");
    base.DtGnre = QDate(2024, 2, 10);
    base.DtVenc = QDate(2024, 2, 9);
    base.Valor = 123456;
    const struct {
        const char* caso;
        std::function<void(TGnre&)> muda;
        TClaGnre::Campo campo;
        QStringList mensagens;
    } casos[] = {
        {"ISENTO para qualquer UF", [](TGnre&) {}, TClaGnre::Campo::Nenhum, {}},
        {"IE de SP certa", [](TGnre& g) { g.UFFavo = "SP", g.IE = "110042490114"; }, TClaGnre::Campo::Nenhum, {}},
        {"IE de SP com dígito errado",
         [](TGnre& g) { g.UFFavo = "SP", g.IE = "110042490115"; },
         TClaGnre::Campo::IE,
         {"Inscrição Estadual inválida."}},
        {"data sem valor",
         [](TGnre& g) { g.DtVenc = QDate(); },
         TClaGnre::Campo::DataVencimento,
         {"Data com formato inválido!"}},
        {"valor zero",
         [](TGnre& g) { g.Valor = 0; },
         TClaGnre::Campo::Valor,
         {"Valor da GNRE não pode ser igual a zero!"}},
        {"mês futuro",
         [](TGnre& g) { g.MesAno = "042024"; },
         TClaGnre::Campo::MesAno,
         {" Período de apuração invalido!\r Período de apuração é maior que a data atual!"}},
        {"mês 13",
         [](TGnre& g) { g.MesAno = "132024"; },
         TClaGnre::Campo::MesAno,
         {"Mês inválido: 13", "Mês ano inválido!"}},
        {"banco com letra",
         [](TGnre& g) { g.Banco = "0A1"; },
         TClaGnre::Campo::Banco,
         {"Banco do GNRE deve conter somente algarismos!"}},
        {"sem convênio",
         [](TGnre& g) { g.Conven = " "; },
         TClaGnre::Campo::Convenio,
         {"Número do Convênio não pode ficar vazio!"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TGnre g = base;
        k.muda(g);
        const QList<TAviso> falhas = TClaGnre::Valida(g, kHoje);
        EXPECT_EQ(falhas.isEmpty() ? TClaGnre::Campo::Nenhum : TClaGnre::CampoDoAviso(falhas.last()), k.campo);
        EXPECT_EQ(textos(falhas), k.mensagens);
    }
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join('|'));
}

TEST(Gnre, GravaLocalizaEExclui) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    TGnre g;
    g.IE = QStringLiteral("isento");
    g.UFFavo = QStringLiteral("mg");
    g.Banco = QStringLiteral("001");
    g.Agencia = QStringLiteral("1234");
    g.Numero = QStringLiteral("AB12");
    g.MesAno = QStringLiteral("022024");
    g.Conven = QStringLiteral("PROT");
    g.DtGnre = QDate(2024, 2, 10);
    g.DtVenc = QDate(2024, 2, 9);
    g.Valor = 123456;
    ASSERT_TRUE(TClaGnre::Grava(banco.db(), g, kCnpjInformante, QStringLiteral("SP")));
    ASSERT_TRUE(TClaGnre::Grava(banco.db(), g, kCnpjInformante, QStringLiteral("SP"))); // same number again
    EXPECT_EQ(lista(banco, "select CNPJ || '|' || IE || '|' || UFSUBS || '|' || UFFAVO || '|' || VALOR from TBGNRE"),
              (QStringList{"11222333000181|ISENTO|SP|MG|1234.56", "11222333000181|ISENTO|SP|MG|1234.56"}));

    EXPECT_EQ(TClaGnre::Localiza({"XY", "ab12", "AB12"}, QStringLiteral(" ab ")), 1);
    EXPECT_EQ(TClaGnre::Localiza({"XY", "ab12"}, QStringLiteral("B")), -1);

    g.Id = banco.scalar("select min(ID) from TBGNRE").toInt();
    EXPECT_EQ(TClaGnre::PerguntaExclusao(g),
              QStringLiteral("GNRE........: AB12\r\rVencimento..: 09/02/2024\r\rData GNRE...: 10/02/2024\r\rTem "
                             "certeza da exclusão deste produto?"));
    EXPECT_TRUE(TClaGnre::Exclui(banco.db(), g));
    EXPECT_EQ(banco.scalar("select count(*) from TBGNRE").toInt(), 1);
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join('|'));
}

TEST(Inventario, CabecalhoLinhasEExclusao) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;

    const std::optional<TAviso> periodo = TClaInventario::ValidaCabecalho(true, QStringLiteral("  /    "));
    const std::optional<TAviso> data = TClaInventario::ValidaCabecalho(false, QStringLiteral("02/2024"));
    ASSERT_TRUE(periodo && data);
    EXPECT_EQ(periodo->texto + QLatin1Char('|') + periodo->campo,
              QStringLiteral("Periodo de apuração não pode ficar vazio|DESCRICAO"));
    EXPECT_EQ(data->texto + QLatin1Char('|') + data->campo, QStringLiteral("Data com formato inválido|DTINVENT"));
    EXPECT_EQ(periodo->tipo, DialogKind::Error);
    // Month 13 is stored as shown.
    EXPECT_EQ(TClaInventario::ValidaCabecalho(true, QStringLiteral("13/2024")), std::nullopt);

    int id = 0;
    ASSERT_TRUE(TClaInventario::Inclui(banco.db(), QStringLiteral("02/2024"), QDate(2024, 1, 31), id));
    EXPECT_EQ(id, 1);
    ASSERT_TRUE(TClaInventario::Inclui(banco.db(), QStringLiteral("13/2024"), QDate(2024, 1, 31), id));
    EXPECT_EQ(id, 2);
    EXPECT_TRUE(TClaInventario::Altera(banco.db(), 2, QStringLiteral("03/2024"), QDate(2024, 2, 29)));
    EXPECT_EQ(lista(banco, "select ID || '|' || DESCRICAO || '|' || DTINVENT from TBPRINV order by ID"),
              (QStringList{"1|02/2024|2024-01-31", "2|03/2024|2024-02-29"}));

    // Possession 2 or 3 needs UF, document and IE: every missing one is named, the first gets the focus.
    TLinhaInventario l;
    l.Produto = QStringLiteral("P1");
    const QList<TAviso> possuidor = TClaInventario::ValidaLinha(l, 1);
    EXPECT_EQ(textos(possuidor),
              (QStringList{"UF do possuidor requerido", "CNPJ do possuidor requerido", "IE do possuidor requerido"}));
    EXPECT_EQ(possuidor.value(0).campo, QStringLiteral("UFPOSSE"));
    const QList<TAviso> produto = TClaInventario::ValidaLinha(TLinhaInventario{}, 0);
    EXPECT_EQ(textos(produto), QStringList{"Código do produto requerido"});
    EXPECT_EQ(produto.value(0).campo, QStringLiteral("PRODUTO"));
    EXPECT_TRUE(TClaInventario::ValidaLinha(l, 0).isEmpty());

    ASSERT_EQ(banco.exec("INSERT INTO TBPR (PRODUTO, DESCRICAO) VALUES ('P1', 'CADERNO')"), QString());
    l.CodPosse = TClaInventario::CodigoPosse(0);
    l.CNPJ = QString(14, QLatin1Char('0'));
    l.Qtd = 250;
    l.Valor = 1999;
    ASSERT_TRUE(TClaInventario::GravaLinha(banco.db(), 1, l));
    TLinhaInventario p2 = l;
    p2.Produto = QStringLiteral("P2");
    ASSERT_TRUE(TClaInventario::GravaLinha(banco.db(), 1, p2));
    ASSERT_TRUE(TClaInventario::GravaLinha(banco.db(), 2, l));
    // Saving P1 again replaces its line and keeps its item number.
    l.CodPosse = TClaInventario::CodigoPosse(2);
    l.CNPJ = kParte;
    l.IE = kIeInformante;
    l.UF = QStringLiteral("SP");
    l.Qtd = 300;
    ASSERT_TRUE(TClaInventario::GravaLinha(banco.db(), 1, l));
    EXPECT_EQ(lista(banco, "select IDINV || '|' || IDITEM || '|' || PRODUTO || '|' || QTD || '|' || CODPOSSE || '|' "
                           "|| CNPJPOSSE || '|' || IEPOSSE || '|' || UFPOSSE from TBPRINVITEM order by IDINV, IDITEM"),
              (QStringList{"1|1|P1|3.00|3|99888777000100|110042490114|SP", "1|2|P2|2.50|1|00000000000000||",
                           "2|1|P1|2.50|1|00000000000000||"}));

    auto lida = TClaInventario::CarregaLinha(banco.db(), 1, QStringLiteral("P1"));
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->Descricao, QStringLiteral("CADERNO"));
    EXPECT_EQ(TClaInventario::EntradaPosse(lida->CodPosse), 2);
    // A line whose product is not registered is stored but not shown.
    EXPECT_FALSE(TClaInventario::CarregaLinha(banco.db(), 1, QStringLiteral("P2")).has_value());

    ASSERT_TRUE(TClaInventario::RegistraPossuidor(banco.db(), kParte, kIeInformante, QStringLiteral("SP")));
    ASSERT_TRUE(TClaInventario::RegistraPossuidor(banco.db(), kParte, kIeInformante, QStringLiteral("SP")));
    EXPECT_EQ(banco.scalar("select count(*) from TBPART").toInt(), 1);

    EXPECT_TRUE(TClaInventario::ExcluiLinha(banco.db(), 1, QStringLiteral("P2")));

    // The inventory goes with its lines; the other stays whole.
    EXPECT_TRUE(TClaInventario::Exclui(banco.db(), 1));
    EXPECT_EQ(lista(banco, "select ID from TBPRINV"), QStringList{"2"});
    EXPECT_EQ(lista(banco, "select IDINV || '|' || PRODUTO from TBPRINVITEM"), QStringList{"2|P1"});
    ASSERT_TRUE(TClaInventario::Inclui(banco.db(), QStringLiteral("04/2024"), QDate(2024, 4, 30), id));
    EXPECT_EQ(id, 3);
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join('|'));
}
