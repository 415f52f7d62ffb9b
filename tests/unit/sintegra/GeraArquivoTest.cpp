// The generation run against a real taxpayer database: the empty month byte for byte, the order
// and conditions of the writers, the counts, the 88 rules, and every way a run stops without
// writing a file.
#include "GeraRegistros.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "TestSupport.h"
#include "common/GlobalState.h"
#include "sintegra/TClaArquivoSintegra.h"
#include "sintegra/TClaGeraArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <map>

namespace {

// The stand-in writers build records of the right width only; the file checker has its own tests.
bool aceitaConferencia(const QString&, QString&) {
    // Accepting every file lets runs that use test writers reach the write step, and the report is
    // left untouched.
    return true;
}

const QString kCnpj = QStringLiteral("11222333000181");
const QString kIe = QStringLiteral("110042490114");
// The file a February 2024 run should write: CNPJ, IE, and the first and last day of the period
// set in Cenario, joined by underscores.
const QString kNome = QStringLiteral("11222333000181_110042490114_20240201_20240229.txt");

// Like the other inserts here, it returns the error text of the statement; callers compare it with
// an empty QString to mean success.
QString insereInformante(TempDatabase& banco) {
    return banco.exec(
        QStringLiteral(
            "INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, LOGRADOURO, NUMERO, COMPLETO, BAIRRO, MUNICIPIO, UF, FAX, "
            "CEP, CONTATO, FONE, CONTIPI) VALUES (:CNPJ, :IE, :RAZ, :LOG, :NUM, '', :BAI, :MUN, 'SP', '', "
            ":CEP, :CON, :FONE, 'N')"),
        {{QStringLiteral(":CNPJ"), kCnpj},
         {QStringLiteral(":IE"), kIe},
         {QStringLiteral(":RAZ"), QStringLiteral("PAPELARIA SÃO JOÃO LTDA")},
         {QStringLiteral(":LOG"), QStringLiteral("RUA DAS FLORES")},
         {QStringLiteral(":NUM"), QStringLiteral("123")},
         {QStringLiteral(":BAI"), QStringLiteral("CENTRO")},
         {QStringLiteral(":MUN"), QStringLiteral("SÃO PAULO")},
         {QStringLiteral(":CEP"), QStringLiteral("01001000")},
         {QStringLiteral(":CON"), QStringLiteral("MARIA")},
         {QStringLiteral(":FONE"), QStringLiteral("1133335555")}});
}

// One TBNF row for the period given as MMYYYY in MESANOAPU. Every call uses the same participant
// and number, and the model defaults to 55.
QString insereNota(TempDatabase& banco, const QString& mesano, const QString& modelo = QStringLiteral("55")) {
    return banco.exec(QStringLiteral("INSERT INTO TBNF (ID, CNPJ, NUMNF, MODELO, SERIE, MESANOAPU) VALUES "
                                     "(0, '99888777000100', '000000001', :MOD, '1', :MES)"),
                      {{QStringLiteral(":MOD"), modelo}, {QStringLiteral(":MES"), mesano}});
}

// One consumer-note row in TBNF61, matched to a period by its own MESANOAPU column.
QString insereNotaConsumidor(TempDatabase& banco, const QString& mesano) {
    return banco.exec(QStringLiteral("INSERT INTO TBNF61 (ID, MODELO, SERIE, NUMNF, MESANOAPU) VALUES "
                                     "(0, '02', 'D', '000101', :MES)"),
                      {{QStringLiteral(":MES"), mesano}});
}

// A file that cannot be opened reads as an empty array rather than failing the test here.
QByteArray leArquivo(const QString& nome) {
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One informant's database with the shared connection open on it, and the inputs of a run into
// its folder. One scenario at a time (the shared connection is one).
struct Cenario {
    // The informant row and the global CNPJ/IE carry the same values, so the run finds its
    // identification. The parameters give a valid February 2024 run that writes into the
    // database's own folder.
    Cenario() {
        EXPECT_TRUE(banco.ok());
        EXPECT_EQ(insereInformante(banco), QString());
        auto& g = GlobalState();
        g.CNPJ = kCnpj;
        g.IE = kIe;
        parametros.periodo = QStringLiteral("022024");
        parametros.natureza = 3;
        parametros.finalidade = 1;
        parametros.pasta = banco.dirPath();
    }
    // The identity lives in shared global state, so it is cleared for the next scenario.
    ~Cenario() {
        GlobalState().CNPJ.clear();
        GlobalState().IE.clear();
    }
    QString arquivo() const { return banco.dirPath() + QLatin1Char('/') + kNome; }

    TempDatabase banco;
    ScriptedDialogs dialogs;
    TParametrosGeracao parametros;
    // Left empty unless a case in ParaSemGravarArquivo fills it; an empty factory means the run
    // keeps its own writers and check.
    TClaGeraArquivo::FabricaGeradores fabrica;
};

// A writer for the driver tests: appends the records it was given and notes that it ran.
class GeradorDeTeste : public TClaGeradorRegistro {
public:
    // chamados may be null when call order does not matter; resultado becomes the return of Gera,
    // so false makes this writer report a failure.
    GeradorDeTeste(QString registro, QStringList registros, QStringList* chamados, bool resultado = true)
        : registro_(std::move(registro)), registros_(std::move(registros)), chamados_(chamados), resultado_(resultado) {
    }
    // It notes its register name, appends its records and returns the preset result. It does not
    // set ctx.falha, so a failing run shows no writer message.
    bool Gera(TContextoSintegra& ctx) override {
        if (chamados_)
            *chamados_ << registro_;
        ctx.registros << registros_;
        // As the real writers of 50 and 70 do, from the CFOP of the records they write.
        if (registro_ == QLatin1String("50") || registro_ == QLatin1String("70"))
            for (const QString& r : std::as_const(registros_))
                MarcaMovimento(ctx, r.mid(51, 4));
        return resultado_;
    }

private:
    QString registro_;
    QStringList registros_;
    QStringList* chamados_;
    bool resultado_;
};

// A 50 record with the CFOP in positions 52-55.
QString registro50(const QString& cfop) {
    // "50" is padded with '0' to 51 characters, the CFOP is appended, and the whole is
    // space-padded to 126. For "5102" that gives 49 zeros, 5102, then 71 spaces.
    return (QStringLiteral("50").leftJustified(51, QLatin1Char('0')) + cfop).leftJustified(126);
}

// Writers for every register: those in `registros` append the given records, the others nothing.
TClaGeraArquivo::FabricaGeradores fabrica(std::map<QString, QStringList> registros, QStringList* chamados) {
    // Every register the run asks for gets a writer, with an empty list when the map has no entry.
    // So this factory never causes a missing-writer stop.
    return [registros, chamados](const QString& r) -> std::unique_ptr<TClaGeradorRegistro> {
        auto it = registros.find(r);
        return std::make_unique<GeradorDeTeste>(r, it == registros.end() ? QStringList() : it->second, chamados);
    };
}

} // namespace

// Records what a screen would show of the run's progress.
struct Progresso : TClaAcompanhamentoGeracao {
    // passos counts Avanca calls, status keeps each Status text in order, and concluido counts
    // Conclui calls.
    int passos = 0;
    QStringList status;
    int concluido = 0;
    void Avanca() override { ++passos; }
    void Status(const QString& texto) override { status << texto; }
    void Conclui() override { ++concluido; }
};

TEST(GeraArquivo, MesVazioGeraOsCincoRegistros) {
    Cenario c;
    auto& banco = c.banco;
    auto& dialogs = c.dialogs;
    auto& parametros = c.parametros;
    TClaGeraArquivo g(banco.db());
    Progresso progresso;
    g.SetAcompanhamento(&progresso);
    // On failure, the dialog texts are printed to show why the run stopped.
    ASSERT_TRUE(GeraEMostra(g, parametros)) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    EXPECT_EQ(g.NomeArquivo(), c.arquivo());
    // The empty month must match the stored fixture byte for byte, including line ends.
    EXPECT_EQ(leArquivo(c.arquivo()), leArquivo(FixturePath(QStringLiteral("sintegra/mes_vazio_022024.txt"))));
    // With no 50 records at all, both the missing-entries and missing-exits notices appear before
    // success, all as information.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Não há registros de entradas. Será gerado o registro 88SME"),
                           QStringLiteral("Não há registros de saídas. Será gerado o registro 88SMS"),
                           QStringLiteral("Operação realizada com sucesso!")}));
    for (const auto& e : dialogs.events)
        EXPECT_EQ(e.kind, DialogKind::Information);
    // Each step of the run advances once, and only the final step reports a status text.
    EXPECT_EQ(progresso.passos, TClaGeraArquivo::kPassos);
    EXPECT_EQ(progresso.status, QStringList{QStringLiteral("Gerando arquivo final")});
    EXPECT_EQ(progresso.concluido, 1);

    // A second run with the earlier file in the folder field lands on the same file and replaces it.
    parametros.pasta = g.NomeArquivo();
    parametros.finalidade = 2;
    TClaGeraArquivo g2(banco.db());
    ASSERT_TRUE(GeraEMostra(g2, parametros));
    EXPECT_EQ(g2.NomeArquivo(), c.arquivo());
    const QByteArray segundo = leArquivo(c.arquivo());
    // Five records (10, 11, 88SME, 88SMS, 90), each 126 characters plus CR LF, make 128 bytes
    // each.
    EXPECT_EQ(segundo.size(), 5 * 128);
    // Offset 125 is the last character of record 10; it follows the finalidade, which is now 2.
    EXPECT_EQ(segundo.mid(125, 1), QByteArray("2"));
}

// The table name is matched case-insensitively ("tbnf"). TBNF61 follows its own period and not
// TBNF's. TBPRINV matches either the month of DTINVENT (2024-05-31 gives 052024) or a DESCRICAO of
// MM/YYYY. TBID never reports movement.
TEST(GeraArquivo, ExisteMovimentoPorTabela) {
    Cenario c;
    auto& banco = c.banco;
    auto& dialogs = c.dialogs;
    ASSERT_EQ(insereNota(banco, QStringLiteral("022024")), QString());
    ASSERT_EQ(insereNotaConsumidor(banco, QStringLiteral("032024")), QString());
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBCTRC (ID, MESANO) VALUES (0, '022024')")), QString());
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBGNRE (ID, MESANO) VALUES (0, '042024')")), QString());
    ASSERT_EQ(banco.exec(QStringLiteral(
                  "INSERT INTO TBPRINV (ID, DESCRICAO, DTINVENT) VALUES (1, 'BALANCO', DATE '2024-05-31')")),
              QString());
    ASSERT_EQ(banco.exec(QStringLiteral(
                  "INSERT INTO TBPRINV (ID, DESCRICAO, DTINVENT) VALUES (2, '06/2024', DATE '2023-12-31')")),
              QString());
    const struct {
        const char* tabela;
        const char* periodo;
        bool esperado;
    } casos[] = {{"TBNF", "022024", true},    {"tbnf", "022024", true},    {"TBNF", "032024", false},
                 {"TBNF61", "032024", true},  {"TBNF61", "022024", false}, {"TBCTRC", "022024", true},
                 {"TBCTRC", "122024", false}, {"TBGNRE", "042024", true},  {"TBPRINV", "052024", true},
                 {"TBPRINV", "062024", true}, {"TBPRINV", "122023", true}, {"TBPRINV", "072024", false},
                 {"TBID", "022024", false}};
    for (const auto& k : casos) {
        // The result starts as an error, so it only passes as Ok if ExisteMovimento writes a
        // success into it.
        TResultado erro = TResultado::Erro(QStringLiteral("não tocado"));
        EXPECT_EQ(TClaGeraArquivo::ExisteMovimento(banco.db(), QLatin1String(k.tabela),
                                                   TClaPeriodoSintegra(QLatin1String(k.periodo)), &erro),
                  k.esperado)
            << k.tabela << " " << k.periodo;
        EXPECT_TRUE(erro.Ok());
    }
    // Checking movement shows no dialog of its own.
    EXPECT_TRUE(dialogs.events.isEmpty());
}

TEST(GeraArquivo, OrdemDosGeradoresEContagem) {
    Cenario c;
    auto& banco = c.banco;
    auto& dialogs = c.dialogs;
    auto& parametros = c.parametros;
    ASSERT_EQ(insereNota(banco, QStringLiteral("022024")), QString());
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBCTRC (ID, MESANO) VALUES (0, '022024')")), QString());
    // An inventory marked by DESCRICAO 02/2024, together with the note and the CTRC, gives the run
    // movement in several tables.
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBPRINV (ID, DESCRICAO) VALUES (1, '02/2024')")), QString());
    QStringList chamados;
    const QString r54 = QStringLiteral("54").leftJustified(126, QLatin1Char('X'));
    const QString r61 = QStringLiteral("61").leftJustified(126);
    const QString r61R = QStringLiteral("61R").leftJustified(126);
    const QString r75 = QStringLiteral("75").leftJustified(126, QLatin1Char('0'));
    TClaGeraArquivo g(banco.db());
    // The 50 records carry an entry CFOP (1102) and an exit CFOP (5102), so both flags are set and
    // no 88 record is due.
    g.SetFabrica(
        fabrica({{QStringLiteral("50"), {registro50(QStringLiteral("1102")), registro50(QStringLiteral("5102"))}},
                 {QStringLiteral("54"), {r54, r54, r54}},
                 {QStringLiteral("61"), {r61}},
                 {QStringLiteral("61R"), {r61R, r61R}},
                 {QStringLiteral("75"), {r75}}},
                &chamados));
    g.SetConferencia(aceitaConferencia);
    ASSERT_TRUE(GeraEMostra(g, parametros)) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    // Each writer is called exactly once and in the published order, even those with nothing to
    // write (51, 53, 55, 70, 74).
    EXPECT_EQ(chamados, TClaGeraArquivo::OrdemRegistros());
    EXPECT_EQ(TClaGeraArquivo::OrdemRegistros(),
              (QStringList{"50", "51", "53", "54", "55", "61", "61R", "70", "74", "75"}));
    EXPECT_TRUE(g.HasEntradas());
    EXPECT_TRUE(g.HasSaidas());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});

    const QStringList& r = g.Registros();
    // Records 10 and 11, two 50s, three 54s, one 61, two 61Rs, one 75 and the 90 make 12.
    ASSERT_EQ(r.size(), 2 + 2 + 3 + 1 + 2 + 1 + 1);
    EXPECT_TRUE(r[0].startsWith(QLatin1String("10")));
    EXPECT_TRUE(r[1].startsWith(QLatin1String("11")));
    // Indices follow the writer order: 0-1 are 10/11, 2-3 are 50, 4-6 are 54, 7 is 61, 8-9 are
    // 61R, 10 is 75 and 11 is 90.
    EXPECT_EQ(r[4], r54);
    EXPECT_EQ(r[7], r61);
    EXPECT_EQ(r[8], r61R);
    EXPECT_EQ(r[10], r75);
    // The 90 lists only the types with records, as type plus an 8-digit count. 61 and 61R count
    // together (1 + 2 = 3), and 99 holds the total of 12, the 90 included. The record is padded to
    // 125 characters and ends in '1'.
    EXPECT_EQ(r[11], (QStringLiteral("90") + kCnpj + kIe + QStringLiteral("  ") + QStringLiteral("5000000002") +
                      QStringLiteral("5400000003") + QStringLiteral("6100000003") + QStringLiteral("7500000001") +
                      QStringLiteral("9900000012"))
                             .leftJustified(125) +
                         QLatin1Char('1'));
    // The run keeps its own count per register type; no 88 record was added here.
    EXPECT_EQ(g.VTRegistros().Quantidade(QStringLiteral("88")), 0);
    EXPECT_EQ(leArquivo(c.arquivo()).size(), 12 * 128);
}

// Per the table, 88SME is due whenever no 50 record has an entry CFOP (1xxx/2xxx). No case yields
// 88SMS, because each case has a TBNF or TBNF61 row in the period. The last case's notes produce
// no 50 record at all.
TEST(GeraArquivo, RegrasDo88) {
    const struct {
        const char* caso;
        QStringList cfops; // of the 50 records
        bool notas;
        bool consumidor;
        QStringList registros88;
    } casos[] = {
        {"só entradas", {"1102", "2102"}, true, false, {}},
        {"só saídas", {"5102", "6108"}, true, false, {"88SME"}},
        {"entradas e saídas", {"5102", "1202"}, true, false, {}},
        {"só notas de consumidor", {}, false, true, {"88SME"}},
        {"notas sem registro 50 (modelo 65)", {}, true, false, {"88SME"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        Cenario c;
        if (k.notas) {
            ASSERT_EQ(insereNota(c.banco, QStringLiteral("022024")), QString());
        }
        if (k.consumidor) {
            ASSERT_EQ(insereNotaConsumidor(c.banco, QStringLiteral("022024")), QString());
        }
        QStringList r50;
        for (const QString& cfop : k.cfops)
            r50 << registro50(cfop);
        TClaGeraArquivo g(c.banco.db());
        g.SetFabrica(fabrica({{QStringLiteral("50"), r50}}, nullptr));
        g.SetConferencia(aceitaConferencia);
        ASSERT_TRUE(GeraEMostra(g, c.parametros)) << qPrintable(c.dialogs.texts().join(QLatin1Char('|')));
        QStringList tipos88;
        for (const QString& r : g.Registros())
            if (r.startsWith(QLatin1String("88")))
                tipos88 << r.left(5);
        EXPECT_EQ(tipos88, k.registros88);
        EXPECT_EQ(g.VTRegistros().Quantidade(QStringLiteral("88")), k.registros88.size());
        EXPECT_EQ(g.VTRegistros().Quantidade(QStringLiteral("50")), k.cfops.size());
    }
}

// Each case breaks one thing in an otherwise valid scenario. The run must then return false, leave
// no file name and no .txt file, and never report success.
TEST(GeraArquivo, ParaSemGravarArquivo) {
    const QString r50 = registro50(QStringLiteral("5102"));
    struct Caso {
        const char* caso;
        std::function<void(Cenario&)> prepara;
        QString mensagem; // start of the last message; empty when the writer showed its own
    };
    const Caso casos[] = {
        {"período que não é um mês", [](Cenario& c) { c.parametros.periodo = QStringLiteral("132020"); },
         QStringLiteral("Período de apuração inválido: 13/2020")},
        {"ano zero", [](Cenario& c) { c.parametros.periodo = QStringLiteral("02/0000"); },
         QStringLiteral("Período de apuração inválido: 02/0000")},
        {"sem identificação",
         [](Cenario& c) { EXPECT_EQ(c.banco.exec(QStringLiteral("DELETE FROM TBID")), QString()); },
         QStringLiteral("Identificação do informante não encontrada.")},
        {"gerador ausente",
         [](Cenario& c) {
             EXPECT_EQ(insereNota(c.banco, QStringLiteral("022024")), QString());
             // Only the 50 writer is missing while a note needs it; every other register gets its
             // real writer.
             c.fabrica = [](const QString& r) { return r == QLatin1String("50") ? nullptr : CriaGeradorRegistro(r); };
         },
         QStringLiteral("Esta versão do programa ainda não gera o registro 50, necessário para o período 02/2024.")},
        {"GNRE sem gerador do 55",
         [](Cenario& c) {
             EXPECT_EQ(c.banco.exec(QStringLiteral("INSERT INTO TBGNRE (ID, MESANO) VALUES (0, '022024')")), QString());
             // A GNRE row in the period makes register 55 necessary, and its writer is missing.
             c.fabrica = [](const QString& r) { return r == QLatin1String("55") ? nullptr : CriaGeradorRegistro(r); };
         },
         QStringLiteral("Esta versão do programa ainda não gera o registro 55")},
        {"registro curto",
         [r50](Cenario& c) {
             EXPECT_EQ(insereNota(c.banco, QStringLiteral("022024")), QString());
             // The second 50 record is one character short. Counted from the file's start (10, 11,
             // 50, then it), it is record 4.
             c.fabrica = fabrica({{QStringLiteral("50"), {r50, r50.left(125)}}}, nullptr);
         },
         QStringLiteral("O registro 4 do arquivo (tipo 50) tem 125 caracteres; todo registro deve ter 126.")},
        {"falha num gerador",
         [](Cenario& c) {
             EXPECT_EQ(insereNota(c.banco, QStringLiteral("022024")), QString());
             c.fabrica = [](const QString& r) -> std::unique_ptr<TClaGeradorRegistro> {
                 // Only the 53 writer fails. GeradorDeTeste sets no message, so the case expects
                 // no particular last dialog.
                 return std::make_unique<GeradorDeTeste>(r, QStringList(), nullptr, r != QLatin1String("53"));
             };
         },
         QString()},
        {"pasta que não existe", [](Cenario& c) { c.parametros.pasta = c.banco.path(QStringLiteral("nao/existe")); },
         QStringLiteral("Erro gravando o arquivo ")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        Cenario c;
        k.prepara(c);
        TClaGeraArquivo g(c.banco.db());
        // Only cases that installed a factory also replace the check; the others run the real
        // writers and the real check.
        if (c.fabrica) {
            g.SetFabrica(c.fabrica);
            g.SetConferencia(aceitaConferencia);
        }
        EXPECT_FALSE(GeraEMostra(g, c.parametros));
        EXPECT_TRUE(g.NomeArquivo().isEmpty());
        // No .txt file may be left in the folder, whether complete or partial.
        EXPECT_TRUE(QDir(c.banco.dirPath()).entryList({QStringLiteral("*.txt")}, QDir::Files).isEmpty());
        EXPECT_FALSE(c.dialogs.texts().contains(QStringLiteral("Operação realizada com sucesso!")));
        if (!k.mensagem.isEmpty()) {
            ASSERT_FALSE(c.dialogs.events.isEmpty());
            // The message is checked only by its start, so details after it, such as the file
            // path, can vary.
            EXPECT_TRUE(c.dialogs.events.last().text.startsWith(k.mensagem)) << qPrintable(c.dialogs.lastText());
            EXPECT_EQ(c.dialogs.events.last().kind, DialogKind::Error);
        }
    }
}

// Each case fills the fields before the one under test, proving the order: period, natureza,
// finalidade, pasta. A period of only mask characters and a folder of one space both count as
// empty.
TEST(GeraArquivo, ValidaParametrosNaOrdem) {
    const struct {
        TParametrosGeracao p;
        TCampoGeracao campo;
        const char* mensagem;
    } casos[] = {
        {{QStringLiteral("  /    "), 0, 0, QString()}, TCampoGeracao::Periodo, "Entre com o período de apuração"},
        {{QStringLiteral("022024"), 0, 0, QString()},
         TCampoGeracao::Natureza,
         "Escolha o tipo de natureza das operações"},
        {{QStringLiteral("022024"), 3, 0, QString()}, TCampoGeracao::Finalidade, "Escolha a finalidade do arquivo"},
        {{QStringLiteral("022024"), 3, 1, QStringLiteral(" ")},
         TCampoGeracao::Pasta,
         "Entre com o local onde será salvo o arquivo"},
    };
    for (const auto& k : casos) {
        TAviso aviso;
        EXPECT_EQ(TClaGeraArquivo::ValidaParametros(k.p, &aviso), k.campo);
        EXPECT_EQ(aviso.tipo, DialogKind::Warning);
        EXPECT_EQ(aviso.texto, QString::fromUtf8(k.mensagem));
    }
    TAviso nenhum;
    // With every field set, the result is Nenhum and the warning stays empty.
    EXPECT_EQ(TClaGeraArquivo::ValidaParametros({QStringLiteral("022024"), 1, 2, QStringLiteral("/tmp")}, &nenhum),
              TCampoGeracao::Nenhum);
    EXPECT_TRUE(nenhum.texto.isEmpty());
}

// The company name carries Greek letters and Ő, and the 55 record carries Ș and a character
// outside the BMP. Each record must keep 126 characters, with the replaced lines reported and the
// database left as it was.
TEST(GeraArquivo, TextoQueOArquivoNaoComportaEDobradoEAvisado) {
    Cenario c;
    const QString razao = QString::fromUtf8("PAPELARIA ΜΑΡΙΑ ŐRS");
    ASSERT_EQ(c.banco.exec(QStringLiteral("UPDATE TBID SET RAZSOCIAL = :R"), {{QStringLiteral(":R"), razao}}),
              QString());
    // The 55 record is padded to 126 UTF-16 units; the emoji takes two of them.
    const QString r55 = (QStringLiteral("55") + QString::fromUtf8("GUIA Ș😀")).leftJustified(126, QLatin1Char('0'));
    TClaGeraArquivo g(c.banco.db());
    g.SetFabrica(fabrica({{QStringLiteral("55"), {r55}}}, nullptr));
    g.SetConferencia(aceitaConferencia);
    ASSERT_TRUE(GeraEMostra(g, c.parametros)) << qPrintable(c.dialogs.texts().join(QLatin1Char('|')));

    EXPECT_EQ(g.RegistrosDobrados(), (QList<TRegistroDobrado>{{1, QStringLiteral("10")}, {3, QStringLiteral("55")}}));
    const QList<QByteArray> linhas = leArquivo(c.arquivo()).split('\n');
    ASSERT_EQ(linhas.size(), 7); // six records and the empty tail after the last CR LF
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(linhas.at(i).size(), 127) << i; // 126 and the CR
    // Positions 31-65 hold the name: the five Greek letters become spaces and Ő loses its accent,
    // for "PAPELARIA" plus seven spaces plus "ORS".
    EXPECT_EQ(linhas.at(0).mid(30, 35), QByteArray("PAPELARIA       ORS").leftJustified(35));
    // Ș becomes S and the emoji's two UTF-16 units become two spaces, so the trailing zeros stay
    // in place.
    EXPECT_EQ(linhas.at(2).left(12), QByteArray("55GUIA S  00"));

    // The events are the two 88 notices, this warning at index 2, and the success message.
    ASSERT_EQ(c.dialogs.events.size(), 4);
    EXPECT_EQ(c.dialogs.events.at(2).kind, DialogKind::Warning);
    EXPECT_EQ(c.dialogs.events.at(2).text,
              QStringLiteral("Alguns caracteres não podem ser gravados no arquivo e foram trocados pelo mais próximo "
                             "(acentos retirados, outros símbolos trocados por espaço) nos registros abaixo. Os dados "
                             "cadastrados não foram alterados.\rLinha 1 (registro 10)\rLinha 3 (registro 55)"));
    EXPECT_EQ(c.dialogs.lastText(), QStringLiteral("Operação realizada com sucesso!"));
    // What is stored stays as it was typed.
    EXPECT_EQ(c.banco.scalar(QStringLiteral("SELECT RAZSOCIAL FROM TBID")).toString(), razao);

    // The list is capped at kMaxLinhasAviso lines; the three beyond it are only counted in a
    // closing line.
    QList<TRegistroDobrado> muitos;
    for (int i = 1; i <= TClaGeraArquivo::kMaxLinhasAviso + 3; ++i)
        muitos.append({i, QStringLiteral("50")});
    const QString aviso = TClaGeraArquivo::TextoAvisoDobrados(muitos);
    EXPECT_EQ(aviso.count(QStringLiteral("\rLinha ")), TClaGeraArquivo::kMaxLinhasAviso);
    EXPECT_TRUE(aviso.endsWith(QStringLiteral("\re mais 3 registro(s).")));
}

// A check set on the run sees the complete file under its temporary name, before it replaces the
// target; a refusal stops the run with its report, leaving an earlier file as it was and no
// temporary file behind.
TEST(GeraArquivo, ConferenciaAntesDeGravar) {
    Cenario c;
    // A first run with the real check leaves a finalidade 1 file, which the refusal case must not
    // disturb.
    TClaGeraArquivo primeira(c.banco.db());
    ASSERT_TRUE(GeraEMostra(primeira, c.parametros));
    const QByteArray anterior = leArquivo(c.arquivo());
    ASSERT_EQ(anterior.mid(125, 1), QByteArray("1"));

    // Refusal runs first, while the finalidade 1 file is still the one in place.
    for (const bool aceita : {false, true}) {
        SCOPED_TRACE(aceita ? "aceita" : "recusa");
        // Clearing the dialogs makes lastText refer to this run only.
        c.dialogs.clear();
        c.parametros.finalidade = 2;
        QString visto;
        QByteArray conteudo;
        TClaGeraArquivo g(c.banco.db());
        g.SetConferencia([&](const QString& caminho, QString& relatorio) {
            visto = caminho;
            conteudo = leArquivo(caminho);
            relatorio = QStringLiteral("Linha 1: finalidade recusada pela conferência.");
            return aceita;
        });
        EXPECT_EQ(GeraEMostra(g, c.parametros), aceita);
        // The check receives a temporary path in the target's folder, never the target itself.
        EXPECT_NE(visto, c.arquivo());
        EXPECT_EQ(QFileInfo(visto).absolutePath(), QFileInfo(c.arquivo()).absolutePath());
        // The temporary file is already complete: five records with finalidade 2.
        ASSERT_EQ(conteudo.size(), 5 * 128);
        EXPECT_EQ(conteudo.mid(125, 1), QByteArray("2"));
        // Accepted or refused, the temporary file is gone after the run and nothing named kNome
        // plus a suffix remains.
        EXPECT_FALSE(QFile::exists(visto));
        const QStringList sobras = QDir(c.banco.dirPath()).entryList({kNome + QStringLiteral(".*")}, QDir::Files);
        EXPECT_TRUE(sobras.isEmpty()) << qPrintable(sobras.join(QLatin1Char(' ')));
        if (aceita) {
            EXPECT_EQ(leArquivo(c.arquivo()), conteudo);
            EXPECT_EQ(c.dialogs.lastText(), QStringLiteral("Operação realizada com sucesso!"));
        } else {
            // A refusal leaves the earlier file byte for byte and shows the check's report as an
            // error.
            EXPECT_EQ(leArquivo(c.arquivo()), anterior);
            EXPECT_TRUE(g.NomeArquivo().isEmpty());
            ASSERT_FALSE(c.dialogs.events.isEmpty());
            EXPECT_EQ(c.dialogs.events.last().kind, DialogKind::Error);
            EXPECT_EQ(c.dialogs.lastText(), QStringLiteral("Linha 1: finalidade recusada pela conferência."));
        }
    }
}
