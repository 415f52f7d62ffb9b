/*
 * Tests for the informant core: the field-exit checks and the save checks as plain functions, then
 * saving, listing, opening and deleting informant databases under a temporary data folder, and the
 * command-line listing. The fixture gives each test its own path root, registered as the TClaPath
 * instance, and clears the global session and the informant list. It disconnects on teardown, so
 * no test inherits an open database. Database tests build their files from the schema template
 * through the shared fixtures and read results back over the shared connection and the list. Every
 * test that touches the core expects the scripted dialog log to stay empty, since the core returns
 * its warnings instead.
 */
#include "InformantesFixtures.h"
#include "ScriptedDialogs.h"
#include "app/ZepInformantes.h"
#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "db/ClaApiFdb.h"
#include "db/TDMZep.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace informantes_teste;

namespace {

class Informantes : public ::testing::Test {
protected:
    // Declared first, so it is destroyed last, after the path object whose root lies inside it.
    QTemporaryDir tmp;
    std::unique_ptr<TDMZep> dm;
    std::unique_ptr<TClaPath> path;
    ScriptedDialogs dialogs;

    void SetUp() override {
        // A data module is created only when none exists yet, and dm owns only that one; a module
        // made elsewhere stays in use.
        if (!TDMZep::Instance())
            dm = std::make_unique<TDMZep>();
        // Each test gets a fresh root under the temporary directory, so NomeBancoInformante and
        // DadosPath resolve inside it.
        path = std::make_unique<TClaPath>(tmp.path() + QStringLiteral("/ZEP/Bin"));
        // Only the raw pointer is registered; TearDown unregisters it before the unique_ptr
        // destroys the object.
        TClaPath::SetInstance(path.get());
        GlobalState().Clear();
        DMZep().CDSINF().clear();
    }
    void TearDown() override {
        // Closing here comes before the temporary directory is removed, and the next test starts
        // disconnected.
        DMZep().Desconecta();
        DMZep().CDSINF().clear();
        TClaPath::SetInstance(nullptr);
    }
    // DadosPath is joined by plain concatenation, so a name may carry subfolders, as in
    // dados("filial/sub_zep.fdb").
    QString dados(const QString& nome) const { return path->DadosPath + nome; }
};

// Returns a copy with one field replaced. The array is indexed by int(campo), so its order must
// match TCampoID's values: CGC (0) writes CNPJ, which holds a CPF as well, and Contato is index
// 12.
TDadosInformante com(TDadosInformante d, TCampoID campo, const QString& valor) {
    QString* alvo[] = {&d.CNPJ,   &d.UF,        &d.IE,  &d.RazSocial, &d.Logradouro, &d.Numero, &d.Complemento,
                       &d.Bairro, &d.Municipio, &d.Cep, &d.Fax,       &d.Fone,       &d.Contato};
    *alvo[int(campo)] = valor;
    return d;
}

// Another UF whatever the build's home UF is: RJ when home is MG, otherwise MG.
QString outraUF() {
    return HomeUF() == QLatin1String("MG") ? QStringLiteral("RJ") : QStringLiteral("MG");
}

} // namespace

// Each case changes one field of valid data and expects every message of that field's checks in
// order; an empty list means accepted. The checks do not stop at the first failure: an empty CEP
// gives both the required and the length message. An empty UF gives three messages, the last being
// the home-UF one.
TEST(InformantesChecks, LeavingAFieldGivesEveryMessageOfItsChecksInOrder) {
    const TDadosInformante ok = DadosValidos();
    const QString outraCasa = QStringLiteral("UF inválida!\rEsta instalação atende informantes de ") + HomeUF() +
                              QStringLiteral(": informe ") + HomeUF() + QStringLiteral(".");
    const struct {
        TCampoID campo;
        QString valor;
        QStringList mensagens;
    } casos[] = {
        {TCampoID::CGC, kCNPJ, {}},
        {TCampoID::CGC, kCPF, {}},
        {TCampoID::CGC, QString(), {"CNPJ ou CPF requerido!", "CNPJ ou CPF inválido!"}},
        {TCampoID::CGC, "1122233300018", {"CNPJ ou CPF inválido!"}},
        {TCampoID::CGC, "11222333000182", {"CNPJ inválido."}},
        {TCampoID::CGC, "12345678900", {"CPF inválido."}},
        {TCampoID::UF, HomeUF(), {}},
        {TCampoID::UF, QString(), {"UF Requerida", "UF inválida!", outraCasa}},
        {TCampoID::UF, "XX", {"UF inválida!", outraCasa}},
        {TCampoID::UF, outraUF(), {outraCasa}},
        {TCampoID::IE, ok.IE, {}},
        {TCampoID::IE, QString(), {"Inscrição Estadual requerida!", "Inscrição Estadual inválida."}},
        {TCampoID::IE, "1", {"Inscrição Estadual inválida."}},
        {TCampoID::RazSocial, "  ", {"Razão Social requerida!"}},
        {TCampoID::Logradouro, QString(), {"Endereço requerido!"}},
        {TCampoID::Numero, QString(), {"Número requerido!"}},
        {TCampoID::Numero, "12A", {"Este campo só pode conter números."}},
        {TCampoID::Municipio, QString(), {"Município requerido!"}},
        {TCampoID::Cep, QString(), {"CEP requerido!", "CEP deve ter 8 posições numéricas."}},
        {TCampoID::Cep, "1301000", {"CEP deve ter 8 posições numéricas."}},
        {TCampoID::Cep, "13010-00", {"CEP deve ser numérico!"}},
        {TCampoID::Contato, QString(), {"Nome para contato requerido!"}},
        {TCampoID::Fax, "19A", {"FAX deve ser numérico!"}},
        {TCampoID::Fax, "193333444", {}},
        {TCampoID::Fax, QString(), {}},
        {TCampoID::Fone, "19-3333", {"Telefone deve ser numérico!"}},
        {TCampoID::Fone, "193333555", {}},
        {TCampoID::Complemento, QString(), {}},
        {TCampoID::Bairro, QString(), {}},
    };
    // On failure the output shows the field's number and the tried value.
    for (const auto& c : casos)
        EXPECT_EQ(ChecaSaidaCampoID(c.campo, com(ok, c.campo, c.valor)), c.mensagens)
            << int(c.campo) << " [" << qPrintable(c.valor) << "]";
    // A rejected IE is cleared from the field, while a rejected CNPJ/CPF is left as typed.
    EXPECT_TRUE(CampoIDLimpaNaFalha(TCampoID::IE));
    EXPECT_FALSE(CampoIDLimpaNaFalha(TCampoID::CGC));
}

// ChecaGravacaoID returns only the first failure, with its message and field. Each case breaks two
// fields and expects the one checked earlier. This fixes the order IE, CNPJ, RazSocial, UF,
// Logradouro, Bairro, Municipio, Cep, Fax, Fone, then Fax format and length, then Fone format and
// length. Unlike the exit checks, Bairro and Fax are required here, and a 9-digit fax fails.
TEST(InformantesChecks, TheSaveChecksRunInTheirOrderAndStopAtTheFirst) {
    const TDadosInformante ok = DadosValidos();
    EXPECT_FALSE(ChecaGravacaoID(ok).has_value());
    const struct {
        QList<QPair<TCampoID, QString>> mudancas;
        TCampoID campo;
        QString mensagem;
    } casos[] = {
        {{{TCampoID::IE, ""}, {TCampoID::CGC, ""}}, TCampoID::IE, "Inscrição Estadual requerida!"},
        {{{TCampoID::CGC, ""}, {TCampoID::RazSocial, ""}}, TCampoID::CGC, "CNPJ requerido!"},
        {{{TCampoID::RazSocial, ""}, {TCampoID::UF, ""}}, TCampoID::RazSocial, "Razão Social requerida!"},
        {{{TCampoID::UF, outraUF()}, {TCampoID::Logradouro, ""}},
         TCampoID::UF,
         "UF do contribuinte tem que ser " + HomeUF() + "!"},
        {{{TCampoID::Logradouro, ""}, {TCampoID::Bairro, ""}}, TCampoID::Logradouro, "Endereço requerido!"},
        {{{TCampoID::Bairro, ""}, {TCampoID::Municipio, ""}}, TCampoID::Bairro, "Bairro requerido!"},
        {{{TCampoID::Municipio, ""}, {TCampoID::Cep, ""}}, TCampoID::Municipio, "Municipio requerido!"},
        {{{TCampoID::Cep, ""}, {TCampoID::Fax, ""}}, TCampoID::Cep, "Cep requerido!"},
        {{{TCampoID::Fax, ""}, {TCampoID::Fone, ""}}, TCampoID::Fax, "Fax requerido!"},
        {{{TCampoID::Fone, ""}, {TCampoID::Fax, "X"}}, TCampoID::Fone, "Fone requerido!"},
        {{{TCampoID::Fax, "19333A4444"}, {TCampoID::Fone, "X"}}, TCampoID::Fax, "Fax deve ser numérico!"},
        {{{TCampoID::Fax, "193333444"}}, TCampoID::Fax, "Fax deve ter 10 posições numéricas."},
        {{{TCampoID::Fone, "1933X35555"}}, TCampoID::Fone, "Fone deve ser numérico!"},
        {{{TCampoID::Fone, "193333555"}}, TCampoID::Fone, "Fone deve ter 10 posições numéricas."},
    };
    for (const auto& c : casos) {
        TDadosInformante d = ok;
        // Changes apply in order, so a later change to the same field wins.
        for (const auto& [campo, valor] : c.mudancas)
            d = com(d, campo, valor);
        const auto falha = ChecaGravacaoID(d);
        ASSERT_TRUE(falha.has_value()) << qPrintable(c.mensagem);
        EXPECT_EQ(falha->mensagem, c.mensagem);
        EXPECT_EQ(int(falha->campo), int(c.campo)) << qPrintable(c.mensagem);
    }
}

// A first save creates the file named by NomeBancoInformante and leaves the connection open. The
// file gets every schema table, a TBID row with all fields, a CNPJ participant with a positive
// IDPART, one list row and the session fields.
TEST_F(Informantes, SavingANewInformantCreatesItsDatabaseRowParticipantAndListRow) {
    const TDadosInformante d = DadosValidos();
    const QString arquivo = path->NomeBancoInformante(d.UF, d.CNPJ, d.IE);
    ASSERT_TRUE(GravaInformante(DMZep().IBCConnection(), DMZep().CDSINF(), d, false));

    EXPECT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_TRUE(DMZep().Conectado());
    for (const QString& t : ClaApiFdb::TabelasDoEsquema())
        EXPECT_TRUE(ClaApiFdb::TableExists(DMZep().IBCConnection(), t)) << qPrintable(t);
    // Complemento is stored in the COMPLETO column, and CONTIPI is "N" because ContIPI was left
    // false.
    EXPECT_EQ(Linhas("SELECT CNPJ, IE, UF, RAZSOCIAL, LOGRADOURO, NUMERO, COMPLETO, BAIRRO, MUNICIPIO, CEP, FAX, "
                     "FONE, CONTATO, CONTIPI FROM TBID"),
              QList<QStringList>({{d.CNPJ, d.IE, d.UF, d.RazSocial, d.Logradouro, d.Numero, d.Complemento, d.Bairro,
                                   d.Municipio, d.Cep, d.Fax, d.Fone, d.Contato, "N"}}));
    EXPECT_EQ(Linhas("SELECT CNPJ, CPF, IE, UF FROM TBPART"), QList<QStringList>({{d.CNPJ, "", d.IE, d.UF}}));
    EXPECT_GT(Linhas("SELECT IDPART FROM TBPART").value(0).value(0).toInt(), 0);
    EXPECT_EQ(ListaInformantes(), QStringList({QStringList{d.UF, d.CNPJ, d.IE, d.RazSocial, arquivo}.join('|')}));
    const auto& g = GlobalState();
    EXPECT_EQ(QStringList({g.CNPJ, g.IE, g.UF, g.RazSocial, g.Municipio}),
              QStringList({d.CNPJ, d.IE, d.UF, d.RazSocial, d.Municipio}));
    EXPECT_TRUE(dialogs.events.isEmpty()); // the closing information is the screen's

    // The same informant again: the file is reused, the row updated, nothing doubled.
    DMZep().Desconecta();
    TDadosInformante outra = d;
    outra.Logradouro = QStringLiteral("AV BRASIL");
    outra.Numero = QStringLiteral("900");
    ASSERT_TRUE(GravaInformante(DMZep().IBCConnection(), DMZep().CDSINF(), outra, false));
    EXPECT_EQ(Linhas("SELECT LOGRADOURO, NUMERO FROM TBID"), QList<QStringList>({{"AV BRASIL", "900"}}));
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TBPART").value(0).value(0), "1");
    EXPECT_EQ(DMZep().CDSINF().count(), 1);
}

// A CPF still goes into TBID.CNPJ, but the participant row puts it in CPF and leaves CNPJ empty;
// ContIPI true is stored as "S" and sets TemIPI.
TEST_F(Informantes, AnInformantWithACPFIsRegisteredAsACPFParticipant) {
    TDadosInformante d = DadosValidos(kCPF);
    d.ContIPI = true;
    ASSERT_TRUE(GravaInformante(DMZep().IBCConnection(), DMZep().CDSINF(), d, false));
    EXPECT_EQ(Linhas("SELECT CNPJ, CONTIPI FROM TBID"), QList<QStringList>({{kCPF, "S"}}));
    EXPECT_EQ(Linhas("SELECT CNPJ, CPF, IE, UF FROM TBPART"), QList<QStringList>({{"", kCPF, d.IE, d.UF}}));
    EXPECT_TRUE(GlobalState().TemIPI);
    EXPECT_TRUE(QFileInfo::exists(path->NomeBancoInformante(d.UF, kCPF, d.IE)));
}

// In edition mode the TBID look-up runs first; with no connection open it fails before anything
// changes, so the session CNPJ and the empty list stay as they were.
TEST_F(Informantes, AFailedSaveLeavesTheSessionAsItWas) {
    GlobalState().CNPJ = QStringLiteral("ANTERIOR");
    // Edition mode on a connection that is not open: the look-up fails and says so.
    const TResultado r = GravaInformante(DMZep().IBCConnection(), DMZep().CDSINF(), DadosValidos(), true);
    ASSERT_FALSE(r);
    EXPECT_EQ(GlobalState().CNPJ, QStringLiteral("ANTERIOR"));
    EXPECT_TRUE(r.Texto().startsWith(
        QStringLiteral("Erro DSQL: \rselect CNPJ FROM TBID WHERE CNPJ=:CNPJ AND IE=:IE AND UF=:UF\n\r")))
        << qPrintable(r.Texto());
    EXPECT_TRUE(dialogs.events.isEmpty());
    EXPECT_EQ(DMZep().CDSINF().count(), 0);
}

// The scan walks the data folder recursively and accepts .fdb in any letter case, skipping other
// files. It replaces the old list content and orders rows by RAZSOCIAL (ALFA, MEIO, ZETA), not by
// file path. A schema-only file adds no row and no warning. An unreadable one yields one returned
// PlainMessage warning, and the connection is closed at the end.
TEST_F(Informantes, TheListHoldsEveryDatabaseOfTheDataFolderTreeOrderedByName) {
    const QString ie = IEValida(HomeUF());
    CriaBancoInformante(dados("SP_A_ZEP.FDB"), kCNPJ, ie, HomeUF(), "ZETA COMERCIO");
    CriaBancoInformante(dados("filial/sub_zep.fdb"), kCNPJ2, ie, HomeUF(), "ALFA INDUSTRIA");
    CriaBancoInformante(dados("filial/fundo/x.Fdb"), kCPF, ie, HomeUF(), "MEIO SERVICOS");
    // A database without an informant row adds nothing.
    ASSERT_TRUE(QFile::copy(TempDatabase::ArquivoModeloEsquema(), dados("filial/vazio.FDB")));
    // The copied template may be read-only, so owner write permission is added.
    QFile::setPermissions(dados("filial/vazio.FDB"), QFile::permissions(dados("filial/vazio.FDB")) | QFile::WriteOwner);
    // Not a database: its failure is shown and it is skipped.
    {
        QFile lixo(dados("b_quebrado.fdb"));
        ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
        lixo.write("isto não é um banco de dados");
    }
    QFile outro(dados("notas.txt"));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.close();
    DMZep().CDSINF().append({{QStringLiteral("CNPJ"), QStringLiteral("ANTIGO")}});
    // Drops dialog events from the setup, so the check at the end covers only the scan.
    dialogs.clear();

    const QList<TAviso> falhas = CreateClienteDataSet(DMZep(), path->DadosPath);

    EXPECT_EQ(ListaInformantes(),
              QStringList({QStringList{HomeUF(), kCNPJ2, ie, "ALFA INDUSTRIA", dados("filial/sub_zep.fdb")}.join('|'),
                           QStringList{HomeUF(), kCPF, ie, "MEIO SERVICOS", dados("filial/fundo/x.Fdb")}.join('|'),
                           QStringList{HomeUF(), kCNPJ, ie, "ZETA COMERCIO", dados("SP_A_ZEP.FDB")}.join('|')}));
    // Row 0 is ALFA; MUNICIPIO is also read into the list, beyond the five columns
    // ListaInformantes shows.
    EXPECT_EQ(DMZep().CDSINF().text(0, QStringLiteral("MUNICIPIO")), QStringLiteral("CAMPINAS"));
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_EQ(falhas[0].tipo, DialogKind::PlainMessage);
    EXPECT_TRUE(falhas[0].texto.startsWith(dados("b_quebrado.fdb") +
                                           QStringLiteral("\r\rNão consegui conectar com Banco de Dados.\r")))
        << qPrintable(falhas[0].texto);
    EXPECT_TRUE(dialogs.events.isEmpty());
    EXPECT_FALSE(DMZep().Conectado());
}

// Both an empty folder and a folder that does not exist clear the list and give no warnings.
TEST_F(Informantes, AnEmptyDataFolderGivesAnEmptyList) {
    DMZep().CDSINF().append({{QStringLiteral("CNPJ"), QStringLiteral("ANTIGO")}});
    EXPECT_TRUE(CreateClienteDataSet(DMZep(), path->DadosPath).isEmpty());
    EXPECT_EQ(DMZep().CDSINF().count(), 0);
    EXPECT_TRUE(CreateClienteDataSet(DMZep(), path->DadosPath + QStringLiteral("nao_existe/")).isEmpty());
    EXPECT_EQ(DMZep().CDSINF().count(), 0);
    EXPECT_TRUE(dialogs.events.isEmpty());
}

// AbreInformante takes a list row index, connects to that row's file and fills the session, with
// TemIPI from CONTIPI "S". Paths are compared canonically because the stored name and the
// connected name may differ in form.
TEST_F(Informantes, OpeningAListRowMakesItCurrentAndReadsTheIPIFlag) {
    const QString ie = IEValida(HomeUF());
    CriaBancoInformante(dados("sub/A_ZEP.FDB"), kCNPJ, ie, HomeUF(), "ALFA", "S");
    CreateClienteDataSet(DMZep(), path->DadosPath);
    ASSERT_EQ(DMZep().CDSINF().count(), 1);
    ASSERT_TRUE(AbreInformante(DMZep().IBCConnection(), DMZep().CDSINF(), 0));
    const auto& g = GlobalState();
    EXPECT_EQ(QStringList({g.CNPJ, g.IE, g.UF, g.RazSocial, g.Municipio}),
              QStringList({kCNPJ, ie, HomeUF(), "ALFA", "CAMPINAS"}));
    EXPECT_TRUE(g.TemIPI);
    EXPECT_TRUE(DMZep().Conectado());
    EXPECT_EQ(QFileInfo(DMZep().NomeBanco()).canonicalFilePath(),
              QFileInfo(dados("sub/A_ZEP.FDB")).canonicalFilePath());
    // Index 1 is past the single row, so the open fails.
    EXPECT_FALSE(AbreInformante(DMZep().IBCConnection(), DMZep().CDSINF(), 1));

    // A file that disappeared is reported, not recreated empty.
    DMZep().Desconecta();
    ASSERT_TRUE(QFile::remove(dados("sub/A_ZEP.FDB")));
    GlobalState().Clear();
    // The row still points at the removed file; the open fails with the not-found text, does not
    // recreate the file and leaves the session empty.
    const TResultado r = AbreInformante(DMZep().IBCConnection(), DMZep().CDSINF(), 0);
    EXPECT_FALSE(r);
    EXPECT_FALSE(QFileInfo::exists(dados("sub/A_ZEP.FDB")));
    EXPECT_TRUE(GlobalState().CNPJ.isEmpty());
    EXPECT_EQ(r.Aviso().tipo, DialogKind::PlainMessage);
    EXPECT_EQ(r.Texto(), dados("sub/A_ZEP.FDB") + QStringLiteral("\r\rNão consegui conectar com Banco "
                                                                 "de Dados.\rArquivo não encontrado."));
    EXPECT_TRUE(dialogs.events.isEmpty());
}

// The list is ordered ALFA (copia), BETA (top level), GAMA, so row 1 is BETA. Deleting disconnects
// and removes only the given file. The list row removed is the first with the same UF, CNPJ and
// IE, which is ALFA's, while BETA's row stays with the deleted path.
TEST_F(Informantes, DeletingRemovesTheFirstMatchingRowAndTheFileOfTheTopLevelName) {
    const QString ie = IEValida(HomeUF());
    const QString topo = path->NomeBancoInformante(HomeUF(), kCNPJ, ie);
    CriaBancoInformante(topo, kCNPJ, ie, HomeUF(), "BETA");
    CriaBancoInformante(dados("copia/X_ZEP.FDB"), kCNPJ, ie, HomeUF(), "ALFA");
    CriaBancoInformante(dados("Z_ZEP.FDB"), kCNPJ2, ie, HomeUF(), "GAMA");
    CreateClienteDataSet(DMZep(), path->DadosPath);
    ASSERT_EQ(DMZep().CDSINF().count(), 3);
    ASSERT_TRUE(AbreInformante(DMZep().IBCConnection(), DMZep().CDSINF(), 1)); // BETA, the top-level file

    ASSERT_TRUE(ExcluiInformante(DMZep().IBCConnection(), DMZep().CDSINF(), topo));
    EXPECT_FALSE(DMZep().Conectado());
    EXPECT_FALSE(QFileInfo::exists(topo));
    EXPECT_TRUE(QFileInfo::exists(dados("copia/X_ZEP.FDB")));
    // The first row with the same UF, CNPJ and IE goes: here the one of the subfolder.
    EXPECT_EQ(ListaInformantes(),
              QStringList({QStringList{HomeUF(), kCNPJ, ie, "BETA", topo}.join('|'),
                           QStringList{HomeUF(), kCNPJ2, ie, "GAMA", dados("Z_ZEP.FDB")}.join('|')}));
}

// The CLI at ZEP_CLI_PATH prints the same rows in the same RAZSOCIAL order, tab-separated, one per
// line, and exits 0. For a missing folder it exits 1, whereas CreateClienteDataSet just returns an
// empty list.
TEST_F(Informantes, TheCommandLineListsTheSameInformants) {
    const QString ie = IEValida(HomeUF());
    CriaBancoInformante(dados("SP_B_ZEP.FDB"), kCNPJ, ie, HomeUF(), "BETA LTDA");
    CriaBancoInformante(dados("sub/SP_A_ZEP.FDB"), kCPF, ie, HomeUF(), "ALFA ME");
    QProcess p;
    p.start(QStringLiteral(ZEP_CLI_PATH), {QStringLiteral("informantes"), path->DadosPath});
    // Two minutes allowed, since the CLI opens each database in the tree.
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()),
              QStringList({HomeUF(), kCPF, ie, "ALFA ME", dados("sub/SP_A_ZEP.FDB")}).join('\t') + "\n" +
                  QStringList({HomeUF(), kCNPJ, ie, "BETA LTDA", dados("SP_B_ZEP.FDB")}).join('\t') + "\n");

    p.start(QStringLiteral(ZEP_CLI_PATH), {QStringLiteral("informantes"), dados("nao_ha")});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 1);
}
