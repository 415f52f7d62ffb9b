// Measures the import of a year of own NF-e files against a floor: the same files parsed with
// pugixml and the same rows inserted, one transaction per file, with nothing else done.
//
//   zep_bench_importacao [files, default 10000] [folder, default /tmp]
//
// The files are made from one real authorised NF-e of the project's fixtures (four items, freight
// spread over them), renumbered so that each is a note of its own; the folder, the files and both
// databases are removed at the end.

#include "common/ZepDialogs.h"
#include "db/TClaTransacaoRetida.h"
#include "db/TDMZep.h"
#include "db/ZepCriTab.h"
#include "db/ZepDinheiro.h"
#include "importacao/TClaImportaNFe.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <pugixml.hpp>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// The access key of the sample note, searched for verbatim in its text.
const QString kChave = QStringLiteral("42211275277525000178550030000276771368212013");

// CPU time of the whole process in milliseconds, from the per-process clock.
double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The sample with note number n: its number, and the number inside its access key.
QByteArray Renumera(const QByteArray& amostra, int n) {
    // Nine digits, zero-padded: n = 42 gives "000000042".
    const QString numero = QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0'));
    // Keeps the first 25 and last 10 characters of kChave and puts the nine-digit number in the
    // nine characters between them, so the key keeps its length of 44.
    const QString chave = kChave.left(25) + numero + kChave.mid(34);
    QByteArray xml = amostra;
    // QByteArray::replace changes every occurrence, so each place the key appears in the sample is
    // renumbered the same way.
    xml.replace(kChave.toLatin1(), chave.toLatin1());
    // The visible note number is written without padding, as a plain decimal.
    xml.replace("<nNF>27677</nNF>", "<nNF>" + QByteArray::number(n) + "</nNF>");
    return xml;
}

// Creates the schema in the file, connects, and adds the company row. The row has the same CNPJ,
// IE and UF that main gives the import, so both databases start from the same state.
bool criaBanco(TDMZep& dm, const QString& arquivo) {
    if (!ZepCriTab::Executa(arquivo) || !dm.ConectaBanco(arquivo))
        return false;
    QSqlQuery q(dm.IBCConnection());
    return q.exec(QStringLiteral("INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, UF) VALUES ('75277525000178', '250745615', "
                                 "'FORNOS LTDA', 'SC')"));
}

// pugixml returns an empty node for a missing path and an empty string for its text, so an absent
// element gives an empty QString rather than an error.
QString texto(pugi::xml_node no, const char* caminho) {
    return QString::fromUtf8(no.first_element_by_path(caminho).text().get());
}

// Reads the text at the path through LeEscalado with two decimals.
qint64 centavos(pugi::xml_node no, const char* caminho) {
    return LeEscalado(QVariant(texto(no, caminho)), 2);
}

// Binds every map entry by placeholder name, then runs the prepared statement; on failure the
// driver's error goes to stderr.
bool executa(QSqlQuery& q, const QVariantMap& p) {
    for (auto it = p.constBegin(); it != p.constEnd(); ++it)
        q.bindValue(it.key(), it.value());
    if (q.exec())
        return true;
    std::fprintf(stderr, "piso: %s\n", qPrintable(q.lastError().text()));
    return false;
}

// The floor: parse, then insert the rows the import leaves (participants and products once,
// the header and its items), in one transaction per file. The transactions follow one another
// under one handle, as the import's do, so each statement is prepared once. No look-up, no
// replacement, no apportionment.
bool piso(const QSqlDatabase& db, const QStringList& arquivos) {
    // Keys carry a prefix ("CPF", "CNPJ", "PR"), so a CPF, a CNPJ and a product code with the same
    // digits count as different rows.
    QSet<QString> gravados; // participants and products already inserted
    TClaTransacaoRetida t(db);
    QSqlQuery part(db), nf(db), pr(db), it(db);
    // All four statements are prepared before the first file, once for the whole run, and only
    // rebound per row.
    if (!t.Ativa() ||
        !part.prepare(QStringLiteral("INSERT INTO TBPART (IDPART, CNPJ, CPF, IE, UF, NOME) VALUES (0, :CNPJ, :CPF, "
                                     ":IE, :UF, :NOME)")) ||
        !nf.prepare(QStringLiteral(
            "INSERT INTO TBNF (ID, CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, DTSAIENT, IE, UF, CFOP, VLRBC, VLRICMS, "
            "VLRPROD, VLRFRETE, VLRIPI, VLRTOTAL, TIPOFRETE, SITUACAO, MESANOAPU, TIPOEMISSAO, CHAVENFE, TIPO) VALUES "
            "(0, :CNPJ, :NUMNF, :MODELO, :SERIE, :DT, :DT, :IE, :UF, :CFOP, :BC, :ICMS, :PROD, :FRETE, :IPI, :TOTAL, "
            "'1', '1', :MES, 'P', :CHAVE, 'NFE')")) ||
        !pr.prepare(QStringLiteral(
            "INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE, NCM) VALUES (:PRODUTO, :DESCRICAO, :UNIDADE, :NCM)")) ||
        !it.prepare(QStringLiteral(
            "INSERT INTO TBITNF (ID, CNPJ, IE, UF, NUMNF, MODELO, SERIE, DTEMISSAO, NUMITEM, PRODUTO, CFOP, CST, QTD, "
            "VLRPROD, ALIQICMS, VLRIPI, VLRBC, VLRFRETE) VALUES (0, :CNPJ, :IE, :UF, :NUMNF, :MODELO, :SERIE, :DT, "
            ":NUMITEM, :PRODUTO, :CFOP, :CST, :QTD, :VLRPROD, :ALIQ, :IPI, :BC, :FRETE)"))) {
        std::fprintf(stderr, "piso: %s\n", qPrintable(t.Ativa() ? t.Erro() : part.lastError().text()));
        return false;
    }
    for (const QString& arquivo : arquivos) {
        QFile f(arquivo);
        // A file that cannot be opened or parsed ends the floor with false and no message.
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = f.readAll();
        pugi::xml_document doc;
        if (!doc.load_buffer(bytes.constData(), size_t(bytes.size())))
            return false;
        // Every path below is relative to infNFe, except the key, which sits under protNFe and is
        // read from the document root.
        const pugi::xml_node inf = doc.child("nfeProc").child("NFe").child("infNFe");
        const pugi::xml_node tot = inf.child("total").child("ICMSTot");
        const QString cpf = texto(inf, "dest/CPF");
        const QString ufDest = texto(inf, "dest/enderDest/UF");
        // The first ten characters of dhEmi are its date part, parsed as an ISO date.
        const QDate emissao = QDate::fromString(texto(inf, "ide/dhEmi").left(10), Qt::ISODate);
        const QString numero = texto(inf, "ide/nNF").rightJustified(9, QLatin1Char('0'));
        // Novelty is tested before the keys are added. The set lasts for the whole run, so each
        // party is inserted once across all files.
        const bool novoDest = !gravados.contains(QStringLiteral("CPF") + cpf);
        const QString cnpjEmit = texto(inf, "emit/CNPJ");
        const bool novoEmit = !gravados.contains(QStringLiteral("CNPJ") + cnpjEmit);
        gravados << QStringLiteral("CPF") + cpf << QStringLiteral("CNPJ") + cnpjEmit;
        // Inserts run in short-circuit order: recipient, then issuer, then header, and the first
        // failing insert stops the run. The header is keyed by the recipient's CPF and takes its
        // CFOP from the first det element.
        if ((novoDest && !executa(part, {{":CNPJ", QString()},
                                         {":CPF", cpf},
                                         {":IE", QString()},
                                         {":UF", ufDest},
                                         {":NOME", texto(inf, "dest/xNome")}})) ||
            (novoEmit && !executa(part, {{":CNPJ", cnpjEmit},
                                         {":CPF", QString()},
                                         {":IE", texto(inf, "emit/IE")},
                                         {":UF", texto(inf, "emit/enderEmit/UF")},
                                         {":NOME", texto(inf, "emit/xNome")}})) ||
            !executa(nf, {{":CNPJ", cpf},
                          {":NUMNF", numero},
                          {":MODELO", texto(inf, "ide/mod")},
                          {":SERIE", texto(inf, "ide/serie")},
                          {":DT", emissao},
                          {":IE", QString()},
                          {":UF", ufDest},
                          {":CFOP", texto(inf, "det/prod/CFOP")},
                          {":BC", ParamCentavos(centavos(tot, "vBC"))},
                          {":ICMS", ParamCentavos(centavos(tot, "vICMS"))},
                          {":PROD", ParamCentavos(centavos(tot, "vProd"))},
                          {":FRETE", ParamCentavos(centavos(tot, "vFrete"))},
                          {":IPI", ParamCentavos(centavos(tot, "vIPI"))},
                          {":TOTAL", ParamCentavos(centavos(tot, "vNF"))},
                          {":MES", emissao.toString(QStringLiteral("MMyyyy"))},
                          {":CHAVE", texto(doc, "nfeProc/protNFe/infProt/chNFe")}}))
            return false;
        // Item numbers restart at 1 for each note and follow the document order of the det
        // elements.
        int item = 0;
        for (pugi::xml_node det = inf.child("det"); det; det = det.next_sibling("det")) {
            const pugi::xml_node prod = det.child("prod");
            // The ICMS group's first child, whatever its element name, is where orig, CST, pICMS
            // and vBC are read from.
            const pugi::xml_node icms = det.child("imposto").child("ICMS").first_child();
            // Products are inserted once across all files, by cProd.
            const bool novoProduto = !gravados.contains(QStringLiteral("PR") + texto(prod, "cProd"));
            gravados << QStringLiteral("PR") + texto(prod, "cProd");
            // Items take the emission as a date-time at the start of the day, while the header
            // took the plain date. The item's CST is orig followed by CST.
            if ((novoProduto && !executa(pr, {{":PRODUTO", texto(prod, "cProd")},
                                              {":DESCRICAO", texto(prod, "xProd").left(53)},
                                              {":UNIDADE", texto(prod, "uCom")},
                                              {":NCM", texto(prod, "NCM")}})) ||
                !executa(it, {{":CNPJ", cpf},
                              {":IE", QString()},
                              {":UF", ufDest},
                              {":NUMNF", numero},
                              {":MODELO", texto(inf, "ide/mod")},
                              {":SERIE", texto(inf, "ide/serie")},
                              {":DT", emissao.startOfDay()},
                              {":NUMITEM", ++item},
                              {":PRODUTO", texto(prod, "cProd")},
                              {":CFOP", texto(prod, "CFOP")},
                              {":CST", texto(icms, "orig") + texto(icms, "CST")},
                              {":QTD", ParamCentavos(centavos(prod, "qCom"))},
                              {":VLRPROD", ParamCentavos(centavos(prod, "vProd"))},
                              {":ALIQ", ParamCentavos(centavos(icms, "pICMS"))},
                              {":IPI", ParamCentavos(centavos(det, "imposto/IPI/IPITrib/vIPI"))},
                              {":BC", ParamCentavos(centavos(icms, "vBC"))},
                              {":FRETE", ParamCentavos(centavos(prod, "vFrete"))}}))
                return false;
        }
        // Commits this file's rows; a failed commit ends the run with false.
        if (!t.Commit())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SetDialogHandler(&TerminalDialogHandler());
    const QStringList args = app.arguments();
    // toInt gives 0 for a non-numeric count, which the check below rejects with status 2.
    const int total = args.size() > 1 ? args[1].toInt() : 10000;
    const QString pasta = args.size() > 2 ? args[2] : QStringLiteral("/tmp");
    if (total <= 0) {
        std::fprintf(stderr, "uso: zep_bench_importacao [arquivos] [pasta]\n");
        return 2;
    }
    QFile amostra(QStringLiteral(ZEP_BENCH_AMOSTRA_NFE));
    if (!amostra.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "amostra não encontrada: %s\n", ZEP_BENCH_AMOSTRA_NFE);
        return 1;
    }
    const QByteArray modelo = amostra.readAll();
    // The folder is named by process id, so concurrent runs do not clash. It is removed at the end
    // together with both databases.
    const QString dir = QDir(pasta).filePath(QStringLiteral("zep_bench_importacao_%1").arg(app.applicationPid()));
    const QString xml = QDir(dir).filePath(QStringLiteral("xml"));
    QDir().mkpath(xml);
    QStringList arquivos;
    for (int n = 1; n <= total; ++n) {
        // Files are named nfe000001.xml onward, padded to six digits; beyond 999,999 the names
        // widen.
        const QString nome = QDir(xml).filePath(QStringLiteral("nfe%1.xml").arg(n, 6, 10, QLatin1Char('0')));
        QFile f(nome);
        // An open or write error ends the run with status 1.
        if (!f.open(QIODevice::WriteOnly) || f.write(Renumera(modelo, n)) < 0)
            return 1;
        arquivos << nome;
    }
    // The files just written are still in the page cache waiting to go to disk; flushed now,
    // they do not compete with the first phase's synchronous writes.
    ::sync();
    std::printf("%d arquivos gerados em %s\n", total, qPrintable(xml));
    std::fflush(stdout);

    int status = 1;
    {
        // dm lives inside the block, which ends before the folder is removed.
        TDMZep dm;
        double importacaoMs = 0, importacaoCpu = 0, pisoMs = 0, pisoCpu = 0;
        int importados = 0;
        bool ok = criaBanco(dm, QDir(dir).filePath(QStringLiteral("IMPORTA.FDB")));
        if (ok) {
            QElapsedTimer t;
            // Timing starts before the importer is built, so its construction counts too.
            t.start();
            const double cpu = cpuMs();
            TClaImportaNFe importacao(dm.IBCConnection(), {QStringLiteral("75277525000178"),
                                                           QStringLiteral("250745615"), QStringLiteral("SC")});
            // Importa is given the folder, not the list of files; only files that come back as
            // Importado are counted.
            for (const TResultadoArquivo& r : importacao.Importa({xml}))
                importados += r.Situacao == TSituacaoArquivo::Importado ? 1 : 0;
            importacaoMs = double(t.nsecsElapsed()) / 1e6;
            importacaoCpu = cpuMs() - cpu;
            dm.Desconecta();
        }
        // The floor runs only if every file was imported, so both databases receive the same
        // notes. It uses a second, fresh database, so neither run finds rows left by the other.
        ok = ok && importados == total && criaBanco(dm, QDir(dir).filePath(QStringLiteral("PISO.FDB")));
        if (ok) {
            QElapsedTimer t;
            t.start();
            const double cpu = cpuMs();
            ok = piso(dm.IBCConnection(), arquivos);
            pisoMs = double(t.nsecsElapsed()) / 1e6;
            pisoCpu = cpuMs() - cpu;
            dm.Desconecta();
        }
        if (ok) {
            std::printf("Importação (%d notas): %.0f ms (CPU %.0f ms)\n", importados, importacaoMs, importacaoCpu);
            std::printf("Piso (pugixml + as mesmas inserções, uma transação por arquivo): %.0f ms (CPU %.0f ms)\n",
                        pisoMs, pisoCpu);
            // A ratio above 1 means the import costs more than the floor.
            std::printf("Razão importação / piso: %.2f (CPU %.2f)\n", importacaoMs / pisoMs, importacaoCpu / pisoCpu);
            status = 0;
        } else {
            std::fprintf(stderr, "falhou (importados: %d de %d)\n", importados, total);
        }
    }
    QDir(dir).removeRecursively();
    return status;
}
