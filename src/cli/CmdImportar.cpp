// zep-cli importar: the informant's own NF-e/NFC-e files into its database, by the same run as the
// import screen. One line per XML file, then a summary.
#include "cli/CliCommand.h"
#include "common/ZepDialogs.h"
#include "common/ZepInterrupcao.h"
#include "db/TDMZep.h"
#include "db/ZepCriTab.h"
#include "db/ZepTBID.h"
#include "importacao/TClaImportaNFe.h"

#include <QFileInfo>
#include <cstdio>

namespace {

constexpr const char* kUso = "uso: zep-cli importar --banco ARQUIVO.FDB ARQUIVO_OU_PASTA...\n";

int uso() {
    std::fputs(kUso, stderr);
    return 2;
}

int CmdImportar(const QStringList& args) {
    QString banco;
    QStringList nomes;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--banco")) {
            if (i + 1 >= args.size())
                return uso();
            banco = args.at(++i);
        } else if (args.at(i).startsWith(QLatin1String("--"))) {
            return uso();
        } else {
            nomes << args.at(i);
        }
    }
    if (banco.isEmpty() || nomes.isEmpty())
        return uso();
    // Opening a missing file would create an empty database; a typing mistake must not do that.
    const QFileInfo arquivoBanco(banco);
    if (!arquivoBanco.isFile()) {
        std::fprintf(stderr, "Banco de dados não encontrado: %s\n", qUtf8Printable(banco));
        return 2;
    }
    const QString nomeBanco = arquivoBanco.absoluteFilePath();
    if (!Sucesso(ZepCriTab::Executa(nomeBanco)))
        return 2;
    TDMZep dm;
    if (!Sucesso(dm.ConectaBanco(nomeBanco)))
        return 2;
    TDadosInformante dados;
    TAviso falha;
    if (const TLeituraTBID leitura = LeTBID(dm.IBCConnection(), {}, dados, &falha); leitura != TLeituraTBID::Lida) {
        if (leitura == TLeituraTBID::Falhou)
            MostraAviso(falha);
        std::fprintf(stderr, "O banco de dados não tem a identificação do informante: %s\n", qUtf8Printable(nomeBanco));
        dm.Desconecta();
        return 2;
    }
    const TDadosInformante inf = dados.Aparado();

    InstalaInterrupcao();
    std::fputs("Importando... (Ctrl+C para no próximo documento)\n", stderr);
    std::fflush(stderr);
    QList<TResultadoArquivo> resultados;
    {
        TClaImportaNFe importacao(dm.IBCConnection(), {inf.CNPJ, inf.IE, inf.UF});
        resultados = importacao.Importa(nomes);
    }
    dm.Desconecta();

    for (const TResultadoArquivo& r : std::as_const(resultados))
        std::printf("%s: %s\n", qUtf8Printable(r.Arquivo.Nome), qUtf8Printable(TextoResultado(r)));
    const TResumoImportacao resumo = TResumoImportacao::De(resultados);
    std::printf("%s\n", qUtf8Printable(resumo.Texto()));
    if (const int sinal = SinalRecebido()) {
        std::fprintf(stderr, "Importação interrompida (sinal %d): os arquivos acima foram lidos; os demais, não.\n",
                     sinal);
        return 128 + sinal;
    }
    return resumo.naoImportados == 0 && !resultados.isEmpty() ? 0 : 1;
}

} // namespace

ZEP_CLI_COMMAND(importar, "importar",
                "importar --banco ARQUIVO.FDB ARQUIVO_OU_PASTA...   importa os XML de NF-e/NFC-e de emissão própria",
                CmdImportar);
