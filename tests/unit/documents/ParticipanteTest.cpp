/*
 * Exercises participant lookup and registration (LocalizaParticipante, its Dados and ID forms) and
 * the participant editor class TClaParticipante: field validation at save and on exit, saving, the
 * check of a new participant's keys, and the prefix search. Each test builds its own TempDatabase
 * and a ScriptedDialogs, then checks that no dialog event was recorded, so every message has to
 * come back in a result or warning. The tests expect a participant to be keyed by its CPF, or by
 * its CNPJ together with its IE, or by its name when the UF is "EX" and there is no document.
 */
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "db/TClaMemTable.h"
#include "documents/LocalizaParticipante.h"
#include "documents/TClaParticipante.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
// Valid check digits: CPF 111.444.777-35, CNPJ 11.222.333/0001-81; IE valid for SP.
const QString kCPF = QStringLiteral("11144477735");
const QString kCNPJ = QStringLiteral("11222333000181");
const QString kIESP = QStringLiteral("110042490114");

using Linhas = QList<QVariantList>;
// Ordering by IDPART makes the rows come back in insertion order, so whole-table comparisons can
// list the expected rows in the order the calls made them.
const QString kTodos = QStringLiteral("SELECT NOME, CNPJ, CPF, IE, UF FROM TBPART ORDER BY IDPART");

// The IDPART the editor's save form gives (0 when it failed).
int idDe(const QSqlDatabase& db, const QString& CNPJ, const QString& CPF, const QString& IE, const QString& UF,
         const QString& Nome = QString()) {
    // The starting value -1 means neither a success with id > 0 nor a failure that leaves a value
    // the lookup wrote.
    int id = -1;
    const TResultado r = LocalizaParticipanteID(db, CNPJ, CPF, IE, UF, Nome, id);
    // A successful result must come with a positive key, and a failed one with a key that is not
    // positive.
    EXPECT_EQ(r.Ok(), id > 0);
    return id;
}
} // namespace

// A CPF alone identifies a participant; the CNPJ, IE and UF passed with it are written only when
// the row is first inserted.
TEST(LocalizaParticipante, ByCpfIgnoresCnpjAndIeButStoresThem) {
    TempDatabase banco;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(LocalizaParticipante(banco.db(), kCNPJ, kCPF, kIESP, QStringLiteral("SP")));
    // No name was passed, so NOME is stored as an empty string.
    EXPECT_EQ(banco.rows(kTodos), (Linhas{{"", kCNPJ, kCPF, kIESP, "SP"}}));

    // Same CPF, other CNPJ and IE: found, nothing changes.
    ASSERT_TRUE(LocalizaParticipante(banco.db(), QStringLiteral("99888777000100"), kCPF, QStringLiteral("ISENTO"),
                                     QStringLiteral("RJ"), QStringLiteral("OUTRO NOME")));
    // The second call differs in CNPJ, IE, UF and name, yet it matches the first row by CPF and
    // leaves it untouched.
    EXPECT_EQ(banco.rows(kTodos), (Linhas{{"", kCNPJ, kCPF, kIESP, "SP"}}));

    // The editor's form finds the same row; the ID form gives its key.
    const auto achado = LocalizaParticipanteDados(banco.db(), QString(), kCPF, QString(), QString());
    ASSERT_TRUE(achado.has_value());
    EXPECT_EQ(achado->CNPJ, kCNPJ);
    EXPECT_EQ(achado->UF, QStringLiteral("SP"));
    // The key is compared with the table's only row.
    EXPECT_EQ(idDe(banco.db(), QString(), kCPF, QString(), QString()),
              banco.scalar(QStringLiteral("SELECT IDPART FROM TBPART")).toInt());
    EXPECT_TRUE(dialogs.events.isEmpty());
}

// A CNPJ is keyed together with its IE, so one CNPJ can hold several rows, one per IE.
TEST(LocalizaParticipante, SameCnpjWithAnotherIeIsAnotherParticipant) {
    TempDatabase banco;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(LocalizaParticipante(banco.db(), kCNPJ, QString(), kIESP, QStringLiteral("SP")));
    // Repeating the same CNPJ and IE finds the stored row instead of inserting a second one.
    ASSERT_TRUE(LocalizaParticipante(banco.db(), kCNPJ, QString(), kIESP, QStringLiteral("SP")));
    ASSERT_TRUE(LocalizaParticipante(banco.db(), kCNPJ, QString(), QStringLiteral("ISENTO"), QStringLiteral("SP")));
    EXPECT_EQ(banco.rows(kTodos), (Linhas{{"", kCNPJ, "", kIESP, "SP"}, {"", kCNPJ, "", "ISENTO", "SP"}}));
    // The UF is left empty here, and the lookup by CNPJ and IE still succeeds.
    const int primeiro = idDe(banco.db(), kCNPJ, QString(), kIESP, QString());
    const int segundo = idDe(banco.db(), kCNPJ, QString(), QStringLiteral("ISENTO"), QString());
    EXPECT_GT(primeiro, 0);
    // The ISENTO row was inserted after the first one, so its key is larger.
    EXPECT_GT(segundo, primeiro);
}

TEST(LocalizaParticipante, NameIsStoredOnlyForANewParticipantAndKeptIntact) {
    TempDatabase banco;
    ScriptedDialogs dialogs;
    const QString nome = QStringLiteral("O'BRIEN & FILHOS -- LTDA");
    ASSERT_TRUE(LocalizaParticipante(banco.db(), kCNPJ, QString(), kIESP, QStringLiteral("SP"), nome));
    // The key already exists, so "NOVO NOME" is ignored and the first name stays.
    ASSERT_TRUE(
        LocalizaParticipante(banco.db(), kCNPJ, QString(), kIESP, QStringLiteral("SP"), QStringLiteral("NOVO NOME")));
    // A quote in a key is a value like any other.
    ASSERT_TRUE(
        LocalizaParticipante(banco.db(), QString(), QStringLiteral("1' OR '1"), QString(), QStringLiteral("SP"), nome));
    // With no name given, the existing row is found and its stored name is kept.
    ASSERT_TRUE(
        LocalizaParticipante(banco.db(), QString(), QStringLiteral("1' OR '1"), QString(), QStringLiteral("SP")));
    EXPECT_EQ(banco.rows(kTodos), (Linhas{{nome, kCNPJ, "", kIESP, "SP"}, {nome, "", "1' OR '1", "", "SP"}}));
    EXPECT_TRUE(dialogs.events.isEmpty());
}

// With UF "EX" and no documents, the name acts as the key.
TEST(LocalizaParticipante, ForeignParticipantWithoutDocumentsIsKeptByName) {
    TempDatabase banco;
    ScriptedDialogs dialogs;
    const QString ex = QStringLiteral("EX");
    const int acme = idDe(banco.db(), QString(), QString(), QString(), ex, QStringLiteral("ACME INC"));
    EXPECT_GT(acme, 0);
    EXPECT_EQ(idDe(banco.db(), QString(), QString(), QString(), ex, QStringLiteral("ACME INC")), acme);
    // A different name under "EX" gives a new row with a different key.
    EXPECT_NE(idDe(banco.db(), QString(), QString(), QString(), ex, QStringLiteral("ACME GMBH")), acme);
    // A foreign participant with a document is still found by the document.
    ASSERT_TRUE(LocalizaParticipante(banco.db(), QStringLiteral("00000000000000"), QString(), QStringLiteral("ISENTO"),
                                     ex, QStringLiteral("ACME INC")));
    // Three rows now exist: ACME INC, ACME GMBH, and the row keyed by the all-zero CNPJ with
    // ISENTO, which is not matched to ACME INC by name.
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBPART")).toInt(), 3);

    // Without a name, or without UF "EX", there is no key: nothing is looked up or inserted, and
    // there is nothing to tell.
    const TResultado semChave = LocalizaParticipante(banco.db(), QString(), QString(), QString(), ex);
    EXPECT_FALSE(semChave);
    // With no key there is nothing to report, so the failure carries empty text.
    EXPECT_EQ(semChave.Texto(), QString());
    // A name counts as a key only under "EX", so a UF of "SP" with no documents gives key 0.
    EXPECT_EQ(idDe(banco.db(), QString(), QString(), QString(), QStringLiteral("SP"), QStringLiteral("X")), 0);
    // A CNPJ of only blanks counts as no document, so no row is returned.
    EXPECT_FALSE(
        LocalizaParticipanteDados(banco.db(), QStringLiteral("  "), QString(), QString(), QStringLiteral("SP")));
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBPART")).toInt(), 3);
    EXPECT_TRUE(dialogs.events.isEmpty());
}

TEST(LocalizaParticipante, FindsRowsMigratedWithNullDocuments) {
    TempDatabase banco;
    ScriptedDialogs dialogs;
    // exec returns an empty string on success. The row mimics migrated data whose CPF is NULL
    // instead of empty.
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBPART (IDPART, CPF, CNPJ, IE, UF, NOME) VALUES "
                                        "(0, NULL, :C, :I, 'SP', 'ANTIGO')"),
                         {{QStringLiteral(":C"), kCNPJ}, {QStringLiteral(":I"), kIESP}}),
              QString());
    ASSERT_TRUE(
        LocalizaParticipante(banco.db(), kCNPJ, QString(), kIESP, QStringLiteral("SP"), QStringLiteral("NOVO")));
    // The lookup by CNPJ and IE matches the migrated row despite its NULL CPF, so nothing is
    // inserted.
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBPART")).toInt(), 1);
    // A key longer than its column is simply not found (and then refused by the column on insert):
    // the runner's error comes back, nothing is shown.
    const TResultado longo =
        LocalizaParticipante(banco.db(), QString(), QStringLiteral("123456789012345"), QString(), QStringLiteral("SP"));
    EXPECT_FALSE(longo);
    EXPECT_EQ(longo.Aviso().tipo, DialogKind::Error);
    // The expected text begins with the runner's error prefix and then the failed INSERT
    // statement.
    EXPECT_TRUE(longo.Texto().startsWith(QStringLiteral("Erro DSQL: \rINSERT INTO TBPART")))
        << qPrintable(longo.Texto());
    // The error is only returned in the result; no dialog is shown.
    EXPECT_TRUE(dialogs.events.isEmpty());
}

namespace {
// Describes one validation case: a label, the editor input, the messages expected in order, and
// the field expected to get focus.
struct CasoValida {
    const char* nome;
    TParticipanteEdicao dados;
    QStringList mensagens;
    std::optional<TClaParticipante::Campo> foco; // the last message's field
};
} // namespace

// The fields of TParticipanteEdicao are given as CPF, CNPJ, IE, UF and name, the order the saved
// rows confirm. Valida collects every message in order instead of stopping at the first one.
TEST(TClaParticipante, SaveValidationInOrder) {
    using C = TClaParticipante::Campo;
    const QString docs = QStringLiteral("Para cadastrar a empresa é necessário CPF ou CNPJ");
    const QString ie = QStringLiteral("Inscrição Estadual inválida.");
    const QString ieIsento = QStringLiteral("Inscrição Estadual inválida.\rSem inscrição, informe ISENTO.");
    const QString ufInvalida = QStringLiteral("UF inválida!\rInforme a sigla de um estado ou EX para o exterior.");
    // With both documents blank, the "docs" message comes first; an IE check may follow it. Focus
    // goes to the last message's field, so "bad ie" ends on IE, while "isento" ends on CNPJ
    // because only "docs" is reported.
    const CasoValida casos[] = {
        {"cpf ok", {kCPF, "", "ISENTO", "SP", "JOSE"}, {}, std::nullopt},
        {"cnpj and ie ok", {"", kCNPJ, kIESP, "SP", ""}, {}, std::nullopt},
        {"both blank, bad ie", {"", "", "123", "SP", "X"}, {docs, ie}, C::IE},
        {"both blank, isento", {"", "", "ISENTO", "SP", "X"}, {docs}, C::CNPJ},
        {"both blank, no uf", {"", "", "123", "", "X"}, {docs, "UF requerido."}, C::UF},
        {"unknown uf", {kCPF, "", "ISENTO", "ZZ", ""}, {ufInvalida}, C::UF},
        {"blank ie of a person hints ISENTO", {kCPF, "", "", "SP", ""}, {ieIsento}, C::IE},
        {"blank ie of a company", {"", kCNPJ, "", "SP", ""}, {ie}, C::IE},
        {"bad cpf at save", {"11111111112", "", "ISENTO", "SP", ""}, {"CPF inválido"}, C::CPF},
        {"bad cnpj at save", {"", "11222333000180", "ISENTO", "SP", ""}, {"CNPJ inválido"}, C::CNPJ},
        {"foreign, nothing else", {"", "", "QUALQUER", "EX", "ACME"}, {}, std::nullopt},
        {"foreign without name",
         {"", "", "", "EX", " "},
         {"Para cadastrar empresa do exterior sem CPF ou CNPJ é necessária a Razão Social"},
         C::Nome},
    };
    ScriptedDialogs dialogs;
    for (const auto& caso : casos) {
        // The texts and the focus are compared separately: the texts in full, the focus from the
        // last warning only.
        const QList<TAviso> avisos = TClaParticipante::Valida(caso.dados);
        QStringList textos;
        for (const TAviso& a : avisos)
            textos << a.texto;
        EXPECT_EQ(textos, caso.mensagens) << caso.nome;
        const std::optional<TClaParticipante::Campo> foco =
            avisos.isEmpty() ? std::nullopt : std::optional(TClaParticipante::CampoDoAviso(avisos.last()));
        EXPECT_EQ(foco, caso.foco) << caso.nome;
    }
    EXPECT_TRUE(dialogs.events.isEmpty());
}

// ChecaCampo checks one field as it is left. The IE is not checked here ("LIXO" passes), and a
// blank UF gives "UF requerida", worded differently from the save-time "UF requerido.".
TEST(TClaParticipante, ExitChecks) {
    using C = TClaParticipante::Campo;
    const struct {
        C campo;
        const char* texto;
        const char* mensagem; // empty: accepted
    } casos[] = {{C::CPF, "", ""},
                 {C::CPF, "11144477735", ""},
                 {C::CPF, "11144477736", "CPF inválido"},
                 {C::CNPJ, "", ""},
                 {C::CNPJ, "1122233300018", "CNPJ inválido"},
                 {C::UF, "", "UF requerida"},
                 {C::UF, "XX", "UF inválida!\rInforme a sigla de um estado ou EX para o exterior."},
                 {C::UF, "EX", ""},
                 {C::UF, "RS", ""},
                 {C::IE, "LIXO", ""},
                 {C::Nome, "", ""}};
    for (const auto& caso : casos) {
        const std::optional<TAviso> aviso = TClaParticipante::ChecaCampo(caso.campo, QString::fromUtf8(caso.texto));
        EXPECT_EQ(aviso ? aviso->texto : QString(), QString::fromUtf8(caso.mensagem)) << caso.texto;
    }
}

// Grava writes the row of the given keys: it updates a row whose keys are stored and inserts a row
// for new keys, putting the key in id.
TEST(TClaParticipante, SaveUpdatesTheRowOfTheKeysOrRegistersNewKeys) {
    TempDatabase banco;
    ScriptedDialogs dialogs;
    int id = -1;
    ASSERT_TRUE(TClaParticipante::Grava(banco.db(), {kCPF, "", "ISENTO", "SP", "JOSE D'ÁVILA"}, id));
    EXPECT_GT(id, 0);
    // Same CPF with a new UF and name: the one row is updated, not duplicated.
    ASSERT_TRUE(TClaParticipante::Grava(banco.db(), {kCPF, "", "ISENTO", "RJ", "JOSE DA SILVA"}, id));
    EXPECT_EQ(banco.rows(kTodos), (Linhas{{"JOSE DA SILVA", "", kCPF, "ISENTO", "RJ"}}));
    // Changed keys register another participant; the old row stays.
    ASSERT_TRUE(TClaParticipante::Grava(banco.db(), {"", kCNPJ, kIESP, "SP", "EMPRESA"}, id));
    // A foreign participant with no documents is saved by name, with every document column empty.
    ASSERT_TRUE(TClaParticipante::Grava(banco.db(), {"", "", "", "EX", "ACME INC"}, id));
    EXPECT_EQ(banco.rows(kTodos), (Linhas{{"JOSE DA SILVA", "", kCPF, "ISENTO", "RJ"},
                                          {"EMPRESA", kCNPJ, "", kIESP, "SP"},
                                          {"ACME INC", "", "", "", "EX"}}));
    EXPECT_TRUE(dialogs.events.isEmpty());
}

// A new participant never replaces a stored one: its keys (the CPF, or the CNPJ with the IE) being
// stored makes the question that offers the stored one, and the save of a new one refuses them.
TEST(TClaParticipante, ANewParticipantWithStoredKeysIsAskedAboutAndNeverSavedOver) {
    TempDatabase banco;
    ScriptedDialogs dialogs;
    int id = -1;
    // The trailing true is the flag under which the cases below expect Grava to refuse stored
    // keys.
    ASSERT_TRUE(TClaParticipante::Grava(banco.db(), {kCPF, "", "ISENTO", "SP", "JOSE"}, id, true));
    ASSERT_TRUE(TClaParticipante::Grava(banco.db(), {"", kCNPJ, kIESP, "SP", "EMPRESA"}, id, true));
    const struct {
        const char* nome;
        TParticipanteEdicao dados;
        // The name of the field the question points at.
        const char* campo; // empty: the keys are free
    } casos[] = {
        {"same cpf", {kCPF, "", "", "RJ", "OUTRO"}, "CPF"},
        {"same cnpj and ie", {"", kCNPJ, kIESP, "SP", "OUTRA"}, "CNPJ"},
        {"same cnpj, another ie", {"", kCNPJ, "ISENTO", "SP", "FILIAL"}, ""},
        {"another cpf", {"52998224725", "", "ISENTO", "SP", "MARIA"}, ""},
    };
    for (const auto& c : casos) {
        TResultado leitura;
        // ConfereNovo reports a failed read through leitura, separately from the question, so a
        // read can succeed while a question is still returned.
        const std::optional<TAviso> pergunta = TClaParticipante::ConfereNovo(banco.db(), c.dados, &leitura);
        EXPECT_TRUE(leitura.Ok()) << c.nome;
        EXPECT_EQ(pergunta ? pergunta->campo : QString(), QString::fromUtf8(c.campo)) << c.nome;
        if (!pergunta)
            continue;
        EXPECT_TRUE(pergunta->Pergunta()) << c.nome;
        EXPECT_EQ(pergunta->texto, QStringLiteral("Participante já cadastrado!\r\rDeseja abri-lo para alteração?"));
        // Saving with the flag set is refused for the same stored keys, and nothing is written.
        const TResultado gravacao = TClaParticipante::Grava(banco.db(), c.dados, id, true);
        EXPECT_FALSE(gravacao.Ok()) << c.nome;
        EXPECT_EQ(gravacao.Texto(), QStringLiteral("Participante já cadastrado!")) << c.nome;
    }
    EXPECT_EQ(banco.rows(kTodos), (Linhas{{"JOSE", "", kCPF, "ISENTO", "SP"}, {"EMPRESA", kCNPJ, "", kIESP, "SP"}}));
    // The change of a stored participant ("Alterar") still saves over it.
    ASSERT_TRUE(TClaParticipante::Grava(banco.db(), {kCPF, "", "ISENTO", "SP", "JOSE SILVA"}, id));
    EXPECT_EQ(banco.rows(kTodos).first(), (QVariantList{"JOSE SILVA", "", kCPF, "ISENTO", "SP"}));
    EXPECT_TRUE(dialogs.events.isEmpty());
}

// The search tests use three rows. ZETA's CNPJ starts with 0, O'BRIEN's CPF starts with 0, and
// OMEGA's CNPJ starts with 1 while its IE is "0123".
TEST(TClaParticipante, SearchIsAPrefixOfTheChosenColumn) {
    TempDatabase banco;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(LocalizaParticipante(banco.db(), QStringLiteral("01234567000199"), QString(), QStringLiteral("ISENTO"),
                                     QStringLiteral("SP"), QStringLiteral("ZETA")));
    ASSERT_TRUE(LocalizaParticipante(banco.db(), QString(), QStringLiteral("09876543210"), QString(),
                                     QStringLiteral("SP"), QStringLiteral("O'BRIEN")));
    ASSERT_TRUE(LocalizaParticipante(banco.db(), kCNPJ, QString(), QStringLiteral("0123"), QStringLiteral("SP"),
                                     QStringLiteral("OMEGA")));
    // CriaLista hands over a new list, which the unique_ptr deletes at the end.
    std::unique_ptr<TClaMemTable> lista(TClaParticipante::CriaLista());
    using B = TClaParticipante::Busca;
    // Seleciona refills the list on each call. The names are sorted because the tests do not
    // assert the list's order.
    auto nomes = [&](B busca, const QString& texto) {
        EXPECT_TRUE(TClaParticipante::Seleciona(banco.db(), busca, texto, *lista));
        QStringList out;
        for (int r = 0; r < lista->count(); ++r)
            out << lista->text(r, QStringLiteral("NOME"));
        out.sort();
        return out;
    };
    // An empty text matches every row.
    EXPECT_EQ(nomes(B::CnpjCpf, QString()), (QStringList{"O'BRIEN", "OMEGA", "ZETA"}));
    // "0" is a prefix of ZETA's CNPJ and of O'BRIEN's CPF, but not of OMEGA's CNPJ, which starts
    // with 1.
    EXPECT_EQ(nomes(B::CnpjCpf, QStringLiteral("0")), (QStringList{"O'BRIEN", "ZETA"}));
    EXPECT_EQ(nomes(B::CnpjCpf, QStringLiteral("01234567000199")), (QStringList{"ZETA"}));
    // Only OMEGA's IE "0123" starts with 0; ISENTO and the empty IE do not.
    EXPECT_EQ(nomes(B::IE, QStringLiteral("0")), (QStringList{"OMEGA"}));
    EXPECT_EQ(nomes(B::RazaoSocial, QStringLiteral("O'")), (QStringList{"O'BRIEN"}));
    // The name search is case-sensitive, so a lowercase "o" matches none of the upper-case names.
    EXPECT_EQ(nomes(B::RazaoSocial, QStringLiteral("o")), QStringList());
    EXPECT_EQ(nomes(B::RazaoSocial, QStringLiteral("OMEGA")).size(), 1);
    // This reads row 0 left by the last search, OMEGA's.
    EXPECT_EQ(lista->text(0, QStringLiteral("ORIGEM")), QStringLiteral("CD"));
    EXPECT_TRUE(dialogs.events.isEmpty());
}
