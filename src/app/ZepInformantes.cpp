/*
 * Validates, reads, saves, lists, opens and deletes informants, each kept in its own database
 * file. Field checks come in two layers: ChecaSaidaCampoID gives every message for one field as it
 * is left, and ChecaGravacaoID runs its own save rules, then every exit check again in tab order,
 * then digit-only checks. GravaInformante and AbreInformante work on the shared connection and the
 * in-memory informant list, and on success write the informant's trimmed CNPJ, IE, UF, name and
 * city into GlobalState. ExcluiInformante locates the list row to drop from that state, so the
 * state must describe the informant whose file is removed.
 */
#include "app/ZepInformantes.h"

#include "ZepBuildInfo.h"
#include "common/GlobalState.h"
#include "common/TClaFileFinder.h"
#include "common/TClaPath.h"
#include "common/ZepUtil.h"
#include "db/ClaApiFdb.h"
#include "db/TClaConst.h"
#include "db/TClaMemTable.h"
#include "db/TClaTransacao.h"
#include "db/TDMZep.h"
#include "db/ZepCriTab.h"
#include "db/ZepSql.h"
#include "documents/LocalizaParticipante.h"
#include "validation/ZepDigito.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kNaoConectou = QStringLiteral("Não consegui conectar com Banco de Dados.");

// Finds the column by name through TColunas and trims the value, so list entries read from disk
// match the trimmed values GravaInformante appends.
QString campoTexto(const QSqlQuery& query, const ZepSql::TColunas& colunas, const char* nome) {
    return query.value(colunas[nome]).toString().trimmed();
}

// Opens a taxpayer database on the given connection (a copy of the handle is the same connection).
TResultado conecta(const QSqlDatabase& conexao, const QString& arquivo) {
    QSqlDatabase db(conexao);
    const TClaConst& constantes = TClaConst::Instance();
    // User and password come from the TClaConst singleton; a successful connect leaves conexao
    // pointing at arquivo.
    return ClaApiFdb::ConectaBanco(db, arquivo, constantes.GetUserBcoFDB(), constantes.GetPassBcoFDB());
}

// Empty text passes, so emptiness must be checked separately, as ChecaGravacaoID does first.
bool soDigitos(const QString& texto) {
    for (QChar c : texto)
        if (!IsDigitChar(c))
            return false;
    return true;
}

} // namespace

QString HomeUF() {
    return QStringLiteral(ZEP_HOME_UF);
}

// Collects every message that applies to the field instead of stopping at the first; an empty list
// means the field may be left. Messages can pile up: a blank CNPJ gets both the required and the
// invalid-length message.
QStringList ChecaSaidaCampoID(TCampoID campo, const TDadosInformante& d) {
    QStringList m;
    switch (campo) {
    case TCampoID::CGC: {
        const QString cgc = d.CNPJ.trimmed();
        if (IsBlank(cgc))
            m << QStringLiteral("CNPJ ou CPF requerido!");
        // Length 14 is treated as a CNPJ and 11 as a CPF; only a text of one of those lengths
        // reaches its check-digit test.
        if (cgc.size() != 14 && cgc.size() != 11)
            m << QStringLiteral("CNPJ ou CPF inválido!");
        if (cgc.size() == 14 && !ChkCNPJ(cgc))
            m << QStringLiteral("CNPJ inválido.");
        if (cgc.size() == 11 && !ChkCPF(cgc))
            m << QStringLiteral("CPF inválido.");
        break;
    }
    case TCampoID::UF:
        if (IsBlank(d.UF))
            m << QStringLiteral("UF Requerida");
        if (!IsValidUF(d.UF))
            m << QStringLiteral("UF inválida!");
        // A UF can be valid and still refused: any UF other than HomeUF() gets this message, since
        // an installation serves only its home state.
        if (d.UF != HomeUF())
            m << QStringLiteral("UF inválida!\rEsta instalação atende informantes de ") + HomeUF() +
                     QStringLiteral(": informe ") + HomeUF() + QStringLiteral(".");
        break;
    case TCampoID::IE:
        if (IsBlank(d.IE))
            m << QStringLiteral("Inscrição Estadual requerida!");
        // The IE is checked against the UF entered, so its result depends on the UF field.
        if (!ChkIE(d.IE.trimmed(), d.UF))
            m << QStringLiteral("Inscrição Estadual inválida.");
        break;
    case TCampoID::RazSocial:
        if (IsBlank(d.RazSocial))
            m << QStringLiteral("Razão Social requerida!");
        break;
    case TCampoID::Logradouro:
        if (IsBlank(d.Logradouro))
            m << QStringLiteral("Endereço requerido!");
        break;
    case TCampoID::Numero:
        if (IsBlank(d.Numero))
            m << QStringLiteral("Número requerido!");
        if (!IsNumericText(d.Numero))
            m << QStringLiteral("Este campo só pode conter números.");
        break;
    case TCampoID::Municipio:
        if (IsBlank(d.Municipio))
            m << QStringLiteral("Município requerido!");
        break;
    case TCampoID::Cep:
        if (IsBlank(d.Cep))
            m << QStringLiteral("CEP requerido!");
        // A numeric CEP of the wrong length gets the length message, while a non-numeric one gets
        // only the numeric message.
        if (IsNumericText(d.Cep) && d.Cep.size() != 8)
            m << QStringLiteral("CEP deve ter 8 posições numéricas.");
        if (!IsNumericText(d.Cep))
            m << QStringLiteral("CEP deve ser numérico!");
        break;
    case TCampoID::Contato:
        if (IsBlank(d.Contato))
            m << QStringLiteral("Nome para contato requerido!");
        break;
    case TCampoID::Fax:
        // Fax and Fone are only checked for numeric text when leaving the field; being required
        // and having 10 characters are enforced only when saving.
        if (!IsNumericText(d.Fax))
            m << QStringLiteral("FAX deve ser numérico!");
        break;
    case TCampoID::Fone:
        if (!IsNumericText(d.Fone))
            m << QStringLiteral("Telefone deve ser numérico!");
        break;
    case TCampoID::Complemento:
    case TCampoID::Bairro:
        break;
    }
    return m;
}

// IE is the only field the caller clears after a failed exit check.
bool CampoIDLimpaNaFalha(TCampoID campo) {
    return campo == TCampoID::IE;
}

// Returns the first failure together with the field to focus, or nullopt when the save may go
// ahead. Because the checks run in this order, a record with both a blank IE and a blank CNPJ
// reports the IE.
std::optional<TFalhaID> ChecaGravacaoID(const TDadosInformante& d) {
    auto falha = [](TCampoID campo, const char* texto) {
        return std::optional<TFalhaID>(TFalhaID{campo, QString::fromUtf8(texto)});
    };
    if (IsBlank(d.IE))
        return falha(TCampoID::IE, "Inscrição Estadual requerida!");
    if (IsBlank(d.CNPJ))
        return falha(TCampoID::CGC, "CNPJ requerido!");
    if (IsBlank(d.RazSocial))
        return falha(TCampoID::RazSocial, "Razão Social requerida!");
    // Any UF other than HomeUF() is rejected here, before the address checks.
    if (d.UF != HomeUF())
        return TFalhaID{TCampoID::UF,
                        QStringLiteral("UF do contribuinte tem que ser ") + HomeUF() + QStringLiteral("!")};
    if (IsBlank(d.Logradouro))
        return falha(TCampoID::Logradouro, "Endereço requerido!");
    if (IsBlank(d.Bairro))
        return falha(TCampoID::Bairro, "Bairro requerido!");
    if (IsBlank(d.Municipio))
        return falha(TCampoID::Municipio, "Municipio requerido!");
    if (IsBlank(d.Cep))
        return falha(TCampoID::Cep, "Cep requerido!");
    if (IsBlank(d.Fax))
        return falha(TCampoID::Fax, "Fax requerido!");
    if (IsBlank(d.Fone))
        return falha(TCampoID::Fone, "Fone requerido!");
    if (!IsNumericText(d.Fax))
        return falha(TCampoID::Fax, "Fax deve ser numérico!");
    // Fax and Fone must be exactly 10 characters.
    if (d.Fax.size() != 10)
        return falha(TCampoID::Fax, "Fax deve ter 10 posições numéricas.");
    if (!IsNumericText(d.Fone))
        return falha(TCampoID::Fone, "Fone deve ser numérico!");
    if (d.Fone.size() != 10)
        return falha(TCampoID::Fone, "Fone deve ter 10 posições numéricas.");

    // OK reached without leaving the field (a mnemonic, or a click whose focus-out check was
    // refused) must not save what leaving the field refuses: every exit check again, in tab order.
    for (TCampoID campo : kOrdemCamposID) {
        // Only the first message of the first failing field is reported.
        const QStringList mensagens = ChecaSaidaCampoID(campo, d);
        if (!mensagens.isEmpty())
            return TFalhaID{campo, mensagens.first()};
    }
    // These go into fixed-width numeric fields of the SINTEGRA file, where the separators the exit
    // checks let through would break the record.
    if (!soDigitos(d.Numero))
        return falha(TCampoID::Numero, "Este campo só pode conter números.");
    if (!soDigitos(d.Cep))
        return falha(TCampoID::Cep, "CEP deve ter 8 posições numéricas.");
    if (!soDigitos(d.Fax))
        return falha(TCampoID::Fax, "Fax deve ser numérico!");
    if (!soDigitos(d.Fone))
        return falha(TCampoID::Fone, "Fone deve ser numérico!");
    return std::nullopt;
}

// d is overwritten, trimmed, only when the row was read; Ausente returns a Warning with empty
// text, and Falhou returns the warning LeTBID filled in.
TResultado LeInformante(const QSqlDatabase& conexao, const QString& cnpj, const QString& ie, const QString& uf,
                        TDadosInformante& d) {
    TDadosInformante lido;
    TAviso falha;
    switch (LeTBID(conexao, {cnpj, ie, uf}, lido, &falha)) {
    case TLeituraTBID::Lida:
        d = lido.Aparado();
        return {};
    case TLeituraTBID::Ausente:
        return TResultado::Falha(DialogKind::Warning, QString());
    case TLeituraTBID::Falhou:
        break;
    }
    return falha;
}

TResultado GravaInformante(const QSqlDatabase& conexao, TClaMemTable& lista, const TDadosInformante& dados,
                           bool ativo) {
    const TDadosInformante d = dados.Aparado();
    // The file name is derived from UF, CNPJ and IE, so saving the same informant again reaches
    // the same file.
    const QString fileName = TClaPath::Instance()->NomeBancoInformante(d.UF, d.CNPJ, d.IE);

    // When the informant is not the active one, its database is created or completed and the
    // connection is switched to it before anything is queried; otherwise the current connection is
    // used as it is.
    if (!ativo) {
        // An existing file of the same informant is reused: the schema routine only adds what is missing.
        if (TResultado r = ZepCriTab::Executa(fileName); !r)
            return r;
        if (TResultado r = conecta(conexao, fileName); !r)
            return r;
    }

    // existe decides between update and insert and whether a new list row is added. The query
    // lives in its own block, so it is gone before the transaction starts.
    bool existe = false;
    {
        QSqlQuery query;
        if (TResultado r = ZepSql::Executa(
                conexao, query, QStringLiteral("select CNPJ FROM TBID WHERE CNPJ=:CNPJ AND IE=:IE AND UF=:UF"),
                {{QStringLiteral(":CNPJ"), d.CNPJ}, {QStringLiteral(":IE"), d.IE}, {QStringLiteral(":UF"), d.UF}});
            !r)
            return r;
        existe = query.next();
    }

    // The TBID row and the informant's participant row are saved together or not at all.
    TClaTransacao transacao(conexao);
    // Without a transaction nothing is written.
    if (!transacao.Ativa())
        return TResultado::Erro(transacao.Erro());

    const QVariantMap params{{QStringLiteral(":cnpj"), d.CNPJ},
                             {QStringLiteral(":ie"), d.IE},
                             {QStringLiteral(":razsocial"), d.RazSocial},
                             {QStringLiteral(":logradouro"), d.Logradouro},
                             {QStringLiteral(":numero"), d.Numero},
                             {QStringLiteral(":completo"), d.Complemento},
                             {QStringLiteral(":bairro"), d.Bairro},
                             {QStringLiteral(":municipio"), d.Municipio},
                             {QStringLiteral(":uf"), d.UF},
                             {QStringLiteral(":fax"), d.Fax},
                             {QStringLiteral(":cep"), d.Cep},
                             {QStringLiteral(":contato"), d.Contato},
                             {QStringLiteral(":fone"), d.Fone},
                             {QStringLiteral(":contipi"), d.ContIPI ? QStringLiteral("S") : QStringLiteral("N")}};
    // The update keeps cnpj, ie and uf as the row's key, so those parameters are used only in its
    // where clause.
    const QString sql =
        existe ? QStringLiteral("update tbid set razsocial=:razsocial,logradouro=:logradouro, numero=:numero,"
                                "completo=:completo,bairro=:bairro,municipio=:municipio, fax=:fax,cep=:cep,"
                                "contato=:contato,fone=:fone,contipi=:contipi where cnpj=:cnpj and ie=:ie and uf=:uf")
               : QStringLiteral("insert into tbid (cnpj, ie, razsocial, logradouro, numero, completo, bairro, "
                                "municipio, uf, fax, cep, contato, fone ,contipi) values (:cnpj, :ie, :razsocial, "
                                ":logradouro, :numero, :completo, :bairro, :municipio, :uf, :fax, :cep, :contato, "
                                ":fone, :contipi)");
    // The early returns here and below skip Commit, so, as stated above, neither row is kept.
    if (TResultado r = ZepSql::Executa(conexao, sql, params); !r)
        return r;

    // The informant is also a participant of its own documents: by CPF or by CNPJ and IE.
    const TResultado registrou = d.CNPJ.size() == 11 ? LocalizaParticipante(conexao, QString(), d.CNPJ, d.IE, d.UF)
                                                     : LocalizaParticipante(conexao, d.CNPJ, QString(), d.IE, d.UF);
    if (!registrou)
        return registrou;
    if (!transacao.Commit())
        return TResultado::Erro(transacao.Erro());

    // Only a newly inserted informant gets a list row; an update leaves the existing row's name
    // and city unchanged. The list is then re-sorted by name.
    if (!existe) {
        lista.append({{QStringLiteral("CNPJ"), d.CNPJ},
                      {QStringLiteral("IE"), d.IE},
                      {QStringLiteral("UF"), d.UF},
                      {QStringLiteral("RAZSOCIAL"), d.RazSocial},
                      {QStringLiteral("MUNICIPIO"), d.Municipio},
                      {QStringLiteral("FILENAME"), fileName}});
        lista.sortBy(QStringLiteral("RAZSOCIAL"));
    }

    // The session changes only once the informant is really saved, so a failed save leaves the
    // current informant as it was. Values are kept trimmed, as in TBID and in the list, so that
    // the list row of the session's informant can always be found again.
    auto& g = GlobalState();
    g.CNPJ = d.CNPJ;
    g.IE = d.IE;
    g.RazSocial = d.RazSocial;
    g.UF = d.UF;
    g.Municipio = d.Municipio;
    // TemIPI is set only when ContIPI holds; otherwise it keeps its previous value.
    if (d.ContIPI)
        g.TemIPI = true;

    return {};
}

// Rebuilds the informant list from scratch, so a missing folder leaves it empty. Each database
// that fails to connect adds its warning to the result and is skipped.
QList<TAviso> CreateClienteDataSet(TDMZep& dm, const QString& dadosPath) {
    TClaMemTable& lista = dm.CDSINF();
    lista.clear();
    QList<TAviso> falhas;
    // The finder keeps its current folder when asked for one that does not exist; never search there.
    if (!QFileInfo(dadosPath).isDir())
        return falhas;

    TClaFileFinder finder;
    // Read-only, hidden, system and archive files are included, subfolders are searched, and
    // results come back sorted.
    finder.FileAttr = {TFileAttr::ffaReadOnly, TFileAttr::ffaHidden, TFileAttr::ffaSysFile, TFileAttr::ffaArchive};
    finder.InSubFolders = true;
    finder.FileMask = {QStringLiteral("*.fdb")};
    finder.Sorted = true;
    finder.SetPath(dadosPath);
    // Entries are plain paths (no extra fields), so a folder name with a comma cannot cut a path short.
    const QStringList arquivos = finder.SearchForFiles();

    for (const QString& arquivo : arquivos) {
        if (!QFileInfo(arquivo).isFile())
            continue;
        // Each file is connected, read and disconnected before the next, so only one database is
        // open through dm at a time; a file that fails to connect is not disconnected.
        if (TResultado r = dm.ConectaBanco(arquivo); !r) {
            falhas << r.Aviso();
            continue;
        }
        {
            QSqlQuery query = dm.IBCQuery();
            query.setForwardOnly(true);
            // A database without the table has no informant to list.
            if (query.exec(QStringLiteral("SELECT * FROM TBID ORDER BY RAZSOCIAL")) && query.next()) {
                const ZepSql::TColunas c(query);
                lista.append({{QStringLiteral("CNPJ"), campoTexto(query, c, "CNPJ")},
                              {QStringLiteral("IE"), campoTexto(query, c, "IE")},
                              {QStringLiteral("UF"), campoTexto(query, c, "UF")},
                              {QStringLiteral("RAZSOCIAL"), campoTexto(query, c, "RAZSOCIAL")},
                              {QStringLiteral("MUNICIPIO"), campoTexto(query, c, "MUNICIPIO")},
                              {QStringLiteral("FILENAME"), arquivo}});
            }
        }
        dm.Desconecta();
    }
    // The final sort by name orders entries across all files.
    lista.sortBy(QStringLiteral("RAZSOCIAL"));
    return falhas;
}

TResultado AbreInformante(const QSqlDatabase& conexao, const TClaMemTable& lista, int row) {
    // An out-of-range row gives a Warning with empty text.
    if (row < 0 || row >= lista.count())
        return TResultado::Falha(DialogKind::Warning, QString());
    const QString fileName = lista.text(row, QStringLiteral("FILENAME"));
    // Opening a missing file would create an empty database in its place.
    if (!QFileInfo(fileName).isFile())
        return TResultado::Falha(DialogKind::PlainMessage, fileName + QStringLiteral("\r\r") + kNaoConectou +
                                                               QStringLiteral("\r") +
                                                               QStringLiteral("Arquivo não encontrado."));
    if (TResultado r = conecta(conexao, fileName); !r)
        return r;

    QSqlQuery query;
    // CONTIPI is looked up by CNPJ alone; TemIPI becomes true only when the first row's value,
    // trimmed, is "S", and false when no row is found.
    if (TResultado r = ZepSql::Executa(conexao, query, QStringLiteral("select CONTIPI from TBID where CNPJ=:cgc"),
                                       {{QStringLiteral(":cgc"), lista.text(row, QStringLiteral("CNPJ"))}});
        !r)
        return r;
    // GlobalState changes only after both the connection and the query have succeeded.
    auto& g = GlobalState();
    g.CNPJ = lista.text(row, QStringLiteral("CNPJ"));
    g.IE = lista.text(row, QStringLiteral("IE"));
    g.RazSocial = lista.text(row, QStringLiteral("RAZSOCIAL"));
    g.UF = lista.text(row, QStringLiteral("UF"));
    g.Municipio = lista.text(row, QStringLiteral("MUNICIPIO"));
    g.TemIPI = query.next() && ZepSql::Texto(query, 0).trimmed() == QLatin1String("S");
    return {};
}

TResultado ExcluiInformante(const QSqlDatabase& conexao, TClaMemTable& lista, const QString& fileName) {
    // Closes the shared connection before the file is removed, so the database is no longer open
    // through it.
    QSqlDatabase(conexao).close();
    const auto& g = GlobalState();
    // The row is located by the session's UF, CNPJ and IE, not by fileName, and is removed even if
    // deleting the file fails afterwards.
    const int row =
        lista.locate({QStringLiteral("UF"), QStringLiteral("CNPJ"), QStringLiteral("IE")}, {g.UF, g.CNPJ, g.IE});
    if (row >= 0)
        lista.remove(row);
    // A file that is already gone is not an error.
    if (QFileInfo::exists(fileName) && !QFile::remove(fileName))
        return TResultado::Erro(QStringLiteral("Não foi possível excluir o arquivo ") + fileName);
    return {};
}
