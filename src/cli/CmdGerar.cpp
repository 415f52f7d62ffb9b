// zep-cli gerar: the SINTEGRA file of one month, by the same run as the generation screen. Exit 0:
// written; 3: written, with problems in the stored data (listed on the standard output); 1: not
// written; 2: usage.
#include "cli/CliCommand.h"
#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "common/ZepDialogs.h"
#include "common/ZepInterrupcao.h"
#include "db/TDMZep.h"
#include "db/ZepCriTab.h"
#include "sintegra/TClaGeraArquivo.h"
#include "sintegra/ZepProblemasGerados.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

constexpr const char* kUso =
    "uso: zep-cli gerar --banco ARQUIVO.FDB --periodo MM/AAAA [--natureza 1|2|3] [--finalidade 1|2] [--pasta PASTA]\n"
    "sai com 0 (arquivo gravado), 3 (arquivo gravado, com problemas nos dados, listados na saída), 1 (arquivo não\n"
    "gravado) ou 2 (erro de uso)\n";

int uso() {
    std::fputs(kUso, stderr);
    return 2;
}

int CmdGerar(const QStringList& args) {
    QString banco, periodo, pasta;
    QString natureza = QStringLiteral("3");
    QString finalidade = QStringLiteral("1");
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (i + 1 >= args.size())
            return uso();
        const QString valor = args.at(++i);
        if (a == QLatin1String("--banco"))
            banco = valor;
        else if (a == QLatin1String("--periodo"))
            periodo = valor;
        else if (a == QLatin1String("--natureza"))
            natureza = valor;
        else if (a == QLatin1String("--finalidade"))
            finalidade = valor;
        else if (a == QLatin1String("--pasta"))
            pasta = valor;
        else
            return uso();
    }
    if (banco.isEmpty() || periodo.isEmpty())
        return uso();
    const QStringList naturezas = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    const QStringList finalidades = {QStringLiteral("1"), QStringLiteral("2")};
    if (!naturezas.contains(natureza) || !finalidades.contains(finalidade))
        return uso();

    // Opening a missing file would create an empty database; a typing mistake must not do that.
    const QFileInfo arquivoBanco(banco);
    if (!arquivoBanco.isFile()) {
        std::fprintf(stderr, "Banco de dados não encontrado: %s\n", qUtf8Printable(banco));
        return 1;
    }
    const QString nomeBanco = arquivoBanco.absoluteFilePath();

    TClaPath path(QCoreApplication::applicationDirPath());
    if (pasta.isEmpty())
        pasta = path.GeradosPath;

    if (!Sucesso(ZepCriTab::Executa(nomeBanco)))
        return 1;
    TDMZep dm;
    if (!Sucesso(dm.ConectaBanco(nomeBanco)))
        return 1;

    // The file is named after the informant of the open workspace, as on the screen.
    TDadosInformante informante;
    if (TResultado r = TClaGeraArquivo::LeInformante(dm.IBCConnection(), informante); !r) {
        MostraAviso(r.Aviso());
        return 1;
    }
    auto& g = GlobalState();
    g.CNPJ = informante.CNPJ.trimmed();
    g.IE = informante.IE.trimmed();
    g.UF = informante.UF.trimmed();
    g.RazSocial = informante.RazSocial.trimmed();
    g.Municipio = informante.Municipio.trimmed();
    g.Ativo = true;

    TParametrosGeracao p;
    p.periodo = periodo;
    p.natureza = natureza.toInt();
    p.finalidade = finalidade.toInt();
    p.pasta = pasta;
    TClaGeraArquivo gerador(dm.IBCConnection());
    InstalaInterrupcao();
    const bool ok = gerador.GeraArquivo(p);
    dm.Desconecta();
    MostraAvisos(gerador.Mensagens());
    if (const int sinal = SinalRecebido(); sinal && !ok)
        return 128 + sinal;
    if (!ok)
        return 1;
    std::printf("%s\n", qUtf8Printable(gerador.NomeArquivo()));
    // Scripts rerun a month over its file: it is replaced, and the user told so.
    if (gerador.Substituiu())
        std::fprintf(stderr, "O arquivo existente foi substituído: %s\n", qUtf8Printable(gerador.NomeArquivo()));
    if (gerador.ProblemasDados().isEmpty())
        return 0;
    // Written, with problems in the data: each one with its document, then the count.
    std::printf("%s", qUtf8Printable(RelatorioProblemas(gerador.NomeArquivo(), gerador.ProblemasDados())));
    return 3;
}

} // namespace

ZEP_CLI_COMMAND(gerar, "gerar",
                "gerar --banco ARQUIVO.FDB --periodo MM/AAAA [--natureza 1|2|3] [--finalidade 1|2] [--pasta PASTA]"
                "   gera o arquivo Sintegra do mês",
                CmdGerar);
