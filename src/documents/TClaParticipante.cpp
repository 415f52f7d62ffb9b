/*
 * Checks, duplicate look-up, saving and list search for participants, which are TBPART rows keyed
 * by CPF, CNPJ, IE, UF and name. Each warning is a TAviso tagged with a column name by aviso and
 * nomeCampo, and CampoDoAviso maps that name back to the field so a screen can move the focus.
 * Valida runs the CPF, CNPJ and UF checks of ChecaCampo again before its own save rules. Grava
 * refuses a new participant that ConfereNovo finds already stored, then locates the row by its
 * keys and either updates it or inserts a new one. Seleciona fills a TClaMemTable built by
 * CriaLista from a prefix search.
 */
#include "documents/TClaParticipante.h"

#include "common/ZepUtil.h"
#include "db/TClaMemTable.h"
#include "db/ZepSql.h"
#include "documents/LocalizaParticipante.h"
#include "validation/ZepDigito.h"

using namespace ZepSql;

namespace {

// The UF is trimmed and upper-cased before the comparison, so " ex " also counts as foreign.
bool ehEstrangeiro(const QString& uf) {
    return uf.trimmed().toUpper() == QLatin1String("EX");
}

// The field a warning names: its column (NOME for the name).
QString nomeCampo(TClaParticipante::Campo campo) {
    // Campo::Nome, and any value outside the enum, leave the switch and get NOME.
    switch (campo) {
    case TClaParticipante::Campo::CPF:
        return QStringLiteral("CPF");
    case TClaParticipante::Campo::CNPJ:
        return QStringLiteral("CNPJ");
    case TClaParticipante::Campo::IE:
        return QStringLiteral("IE");
    case TClaParticipante::Campo::UF:
        return QStringLiteral("UF");
    case TClaParticipante::Campo::Nome:
        break;
    }
    return QStringLiteral("NOME");
}

// Every warning here is a Warning dialog whose campo holds the field's column name, which
// CampoDoAviso reads back.
TAviso aviso(const QString& texto, TClaParticipante::Campo campo) {
    return Mensagem(DialogKind::Warning, texto, nomeCampo(campo));
}

} // namespace

std::optional<TAviso> TClaParticipante::ChecaCampo(Campo campo, const QString& texto) {
    switch (campo) {
    // A blank CPF or CNPJ passes, because either document may be left empty; Valida decides
    // whether one of them is required.
    case Campo::CPF:
        if (!texto.trimmed().isEmpty() && !ChkCPF(texto))
            return aviso(QStringLiteral("CPF inválido"), Campo::CPF);
        break;
    case Campo::CNPJ:
        if (!texto.trimmed().isEmpty() && !ChkCNPJ(texto))
            return aviso(QStringLiteral("CNPJ inválido"), Campo::CNPJ);
        break;
    case Campo::UF:
        // The UF is checked trimmed: a blank one is refused first, then anything IsValidUF
        // rejects.
        if (texto.trimmed().isEmpty())
            return aviso(QStringLiteral("UF requerida"), Campo::UF);
        if (!IsValidUF(texto.trimmed()))
            return aviso(QStringLiteral("UF inválida!\rInforme a sigla de um estado ou EX para o exterior."),
                         Campo::UF);
        break;
    // The IE depends on the UF and is checked only by Valida; the name has no exit check.
    case Campo::IE:
    case Campo::Nome:
        break;
    }
    return std::nullopt;
}

QList<TAviso> TClaParticipante::Valida(const TParticipanteEdicao& dados) {
    // The checks of leaving the CPF and CNPJ boxes run again: a click on OK must not save what
    // leaving the box would have refused.
    for (const auto& [campo, texto] : {std::pair{Campo::CPF, dados.CPF}, std::pair{Campo::CNPJ, dados.CNPJ}})
        if (std::optional<TAviso> falha = ChecaCampo(campo, texto))
            return {*falha};

    // For UF EX none of the checks below runs: the IE is never checked and no CPF or CNPJ is
    // demanded.
    if (ehEstrangeiro(dados.UF)) {
        // Without CPF or CNPJ a foreign participant is kept by its name, which is then required.
        if (dados.CPF.trimmed().isEmpty() && dados.CNPJ.trimmed().isEmpty() && dados.Nome.trimmed().isEmpty())
            return {aviso(QStringLiteral("Para cadastrar empresa do exterior sem CPF ou CNPJ é necessária a "
                                         "Razão Social"),
                          Campo::Nome)};
        return {};
    }

    // The missing documents are told first; a later failure is told too and takes the focus.
    QList<TAviso> avisos;
    // This warning does not stop the checks, so with no documents and a bad UF both warnings come
    // back, the UF one last.
    if (dados.CPF.trimmed().isEmpty() && dados.CNPJ.trimmed().isEmpty())
        avisos << aviso(QStringLiteral("Para cadastrar a empresa é necessário CPF ou CNPJ"), Campo::CNPJ);
    // A blank UF ends the checks here with its own text, so ChecaCampo below only ever reports an
    // unknown UF.
    if (dados.UF.trimmed().isEmpty())
        return avisos << aviso(QStringLiteral("UF requerido."), Campo::UF);
    if (std::optional<TAviso> falha = ChecaCampo(Campo::UF, dados.UF))
        return avisos << *falha;
    // Only the trimmed text ISENTO, in exactly these capitals, skips the IE check; ChkIE receives
    // the IE as typed and the UF trimmed.
    if (dados.IE.trimmed() == QLatin1String("ISENTO"))
        return avisos;
    if (!ChkIE(dados.IE, dados.UF.trimmed())) {
        // A person without a state registration is registered as exempt.
        const bool pessoaSemIE = !dados.CPF.trimmed().isEmpty() && dados.IE.trimmed().isEmpty();
        avisos << aviso(pessoaSemIE ? QStringLiteral("Inscrição Estadual inválida.\rSem inscrição, informe ISENTO.")
                                    : QStringLiteral("Inscrição Estadual inválida."),
                        Campo::IE);
    }
    return avisos;
}

std::optional<TAviso> TClaParticipante::ConfereNovo(const QSqlDatabase& conexao, const TParticipanteEdicao& dados,
                                                    TResultado* falha) {
    // Every edited key, the name included, goes to the search; when it finds nothing there is no
    // question to ask.
    const std::optional<TParticipante> achado =
        BuscaParticipante(conexao, dados.CNPJ, dados.CPF, dados.IE, dados.UF, dados.Nome, falha);
    if (!achado)
        return std::nullopt;
    // The question names the first non-blank key, CPF before CNPJ, and names the name field when
    // both are blank.
    const Campo campo = !dados.CPF.trimmed().isEmpty()    ? Campo::CPF
                        : !dados.CNPJ.trimmed().isEmpty() ? Campo::CNPJ
                                                          : Campo::Nome;
    return Pergunta(DialogKind::ConfirmYes, QStringLiteral("participante-cadastrado"),
                    QStringLiteral("Participante já cadastrado!\r\rDeseja abri-lo para alteração?"), nomeCampo(campo));
}

// A campo that matches none of the five column names falls back to CNPJ.
TClaParticipante::Campo TClaParticipante::CampoDoAviso(const TAviso& aviso) {
    for (Campo campo : {Campo::CPF, Campo::CNPJ, Campo::IE, Campo::UF, Campo::Nome})
        if (aviso.campo == nomeCampo(campo))
            return campo;
    return Campo::CNPJ;
}

TResultado TClaParticipante::Grava(const QSqlDatabase& conexao, const TParticipanteEdicao& dados, int& idParticipante,
                                   bool novo) {
    if (novo) {
        // A new participant never takes the place of a stored one: that one is changed through "Alterar".
        TResultado leitura;
        // The refusal copies the question's field, so the focus goes to the key that is already
        // stored; idParticipante is reset to 0.
        if (const std::optional<TAviso> existe = ConfereNovo(conexao, dados, &leitura)) {
            idParticipante = 0;
            return TResultado::Falha(DialogKind::Warning, QStringLiteral("Participante já cadastrado!"), existe->campo);
        }
        // A look-up error met during the duplicate check is returned before anything is written.
        if (!leitura)
            return leitura;
    }
    // The name goes to the look-up too: it is the key of a foreign participant without documents.
    const TResultado localizado =
        LocalizaParticipanteID(conexao, dados.CNPJ, dados.CPF, dados.IE, dados.UF, dados.Nome, idParticipante);
    // Without a key to look the participant up by, it is registered as a new row.
    if (!localizado && !localizado.Texto().isEmpty())
        return localizado;
    QVariantMap params{{QStringLiteral(":NOME"), dados.Nome}, {QStringLiteral(":CNPJ"), dados.CNPJ},
                       {QStringLiteral(":CPF"), dados.CPF},   {QStringLiteral(":IE"), dados.IE},
                       {QStringLiteral(":UF"), dados.UF},     {QStringLiteral(":IDPART"), idParticipante}};
    // A zero id means no row was located, and the insert binds IDPART as 0 with the edited values;
    // any other id updates every column of that row.
    if (idParticipante == 0)
        return Executa(conexao,
                       QStringLiteral(" INSERT INTO TBPART (IDPART,NOME,CNPJ,CPF,IE,UF) VALUES (:IDPART,:NOME, "
                                      ":CNPJ, :CPF, :IE, :UF)"),
                       params);
    return Executa(conexao,
                   QStringLiteral(" UPDATE TBPART SET NOME = :NOME, CNPJ = :CNPJ, CPF = :CPF, IE = :IE, UF = "
                                  ":UF WHERE IDPART = :IDPART"),
                   params);
}

TClaMemTable* TClaParticipante::CriaLista() {
    // The field names are the selected columns, and ORIGEM holds the constant 'CD' that Seleciona
    // selects.
    return new TClaMemTable({{QStringLiteral("CNPJ"), 14},
                             {QStringLiteral("IE"), 14},
                             {QStringLiteral("CPF"), 11},
                             {QStringLiteral("UF"), 2},
                             {QStringLiteral("NOME"), 100},
                             {QStringLiteral("ORIGEM"), 2}});
}

TResultado TClaParticipante::Seleciona(const QSqlDatabase& conexao, Busca busca, const QString& texto,
                                       TClaMemTable& lista) {
    lista.clear();
    // DISTINCT keeps rows that are identical in all six columns from showing twice.
    QString sql = QStringLiteral(" SELECT DISTINCT N.CPF, N.CNPJ, N.IE, N.UF, 'CD' AS ORIGEM, N.NOME FROM TBPART N");
    QVariantMap params;
    if (!texto.trimmed().isEmpty()) {
        // The pattern is bound; its cast keeps a pattern longer than the column from failing.
        const QString padrao = QStringLiteral("CAST(:PADRAO AS VARCHAR(500))");
        // The pattern is a prefix: texto followed by %, so "123" matches every value that begins
        // with 123. The texto is tested for blankness but is not trimmed.
        params.insert(QStringLiteral(":PADRAO"), texto + QLatin1Char('%'));
        switch (busca) {
        case Busca::CnpjCpf:
            // The CNPJ comparison has its own placeholder, bound to the same pattern.
            params.insert(QStringLiteral(":PADRAO2"), texto + QLatin1Char('%'));
            sql += QStringLiteral(" WHERE (N.CPF LIKE ") + padrao + QStringLiteral(") OR (N.CNPJ LIKE ") +
                   QStringLiteral("CAST(:PADRAO2 AS VARCHAR(500))") + QStringLiteral(")");
            break;
        case Busca::IE:
            sql += QStringLiteral(" WHERE (N.IE LIKE ") + padrao + QStringLiteral(")");
            break;
        case Busca::RazaoSocial:
            sql += QStringLiteral(" WHERE (N.NOME LIKE ") + padrao + QStringLiteral(")");
            break;
        }
    }
    QSqlQuery query;
    if (TResultado r = Executa(conexao, query, sql, params); !r)
        return r;
    // Column positions are looked up once by each list field's name, and then every row copies
    // those columns as text under the same names.
    const TColunas c(query);
    QList<int> colunas;
    for (const auto& campo : lista.campos())
        colunas << c[campo.nome];
    while (query.next()) {
        QVariantMap linha;
        for (int i = 0; i < colunas.size(); ++i)
            linha.insert(lista.campos().at(i).nome, Texto(query, colunas.at(i)));
        lista.append(linha);
    }
    return {};
}
