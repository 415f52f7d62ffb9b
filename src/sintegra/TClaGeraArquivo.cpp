/*
 * Drives one SINTEGRA generation run from checked inputs to a finished file. GeraArquivo resets
 * the previous run's results and validates the inputs and period. It reads the informant and names
 * the target, then has geraRegistros stream every record through a TClaSaidaSintegra into a
 * QTemporaryFile in the target's folder. geraRegistros writes 10 and 11, asks ExisteMovimento
 * which tables hold rows of the month, and calls the writers of kOrdem that apply. It then appends
 * 88 and the 90 totals after cross-checking them. The finished temporary is flushed, given
 * permissions and checked, then renamed over the target, and every step tells the user through
 * mensagens_.
 */
#include "sintegra/TClaGeraArquivo.h"

#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "common/ZepInterrupcao.h"
#include "common/ZepTemporarios.h"
#include "common/ZepUtil.h"
#include "db/ZepSql.h"
#include "sintegra/TClaArquivoSintegra.h"
#include "sintegra/TClaConferenteSintegra.h"
#include "sintegra/ZepConferenciaSintegra.h"
#include "sintegra/ZepSintegraFormato.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QVariant>
#include <filesystem>
#include <system_error>

namespace {

// Which tables hold rows of the period decides which writers run.
enum Condicao { Sempre, ComNotas, ComNotasOuConsumidor, ComTransporte, ComInventario, ComNotasConsumidorOuInventario };

// One entry of the fixed order: the register a writer is asked for, and the table condition under
// which geraRegistros calls it.
struct Passo {
    const char* registro;
    Condicao condicao;
};

// The order of the file. Changing it changes every file the program writes.
constexpr Passo kOrdem[] = {
    {"50", ComNotas},
    {"51", ComNotas},
    {"53", ComNotas},
    {"54", ComNotas},
    {"55", Sempre},
    {"61", ComNotasOuConsumidor},
    {"61R", ComNotasOuConsumidor},
    {"70", ComTransporte},
    {"74", ComInventario},
    {"75", ComNotasConsumidorOuInventario},
};

} // namespace

// Built once, on the first call, from kOrdem's ten entries, so it always lists "61R" as its own
// entry after "61".
const QStringList& TClaGeraArquivo::OrdemRegistros() {
    static const QStringList ordem = [] {
        QStringList l;
        for (const auto& p : kOrdem)
            l << QLatin1String(p.registro);
        return l;
    }();
    return ordem;
}

// The factory starts as CriaGeradorRegistro and no progress object is set, so avanca and the
// Status calls do nothing until SetAcompanhamento is called.
TClaGeraArquivo::TClaGeraArquivo(const QSqlDatabase& conexao) : conexao_(conexao), fabrica_(CriaGeradorRegistro) {}

void TClaGeraArquivo::avanca() {
    if (acompanhamento_)
        acompanhamento_->Avanca();
}

void TClaGeraArquivo::avisa(DialogKind kind, const QString& texto) {
    mensagens_ << Mensagem(kind, texto);
}

// Checks only that each input is present, in the fixed order period, nature, finality, folder, and
// stops at the first failure. A period of "/" loses its slash and becomes empty, so it is refused
// as missing. Whether the month is real is checked later by GeraArquivo.
TCampoGeracao TClaGeraArquivo::ValidaParametros(const TParametrosGeracao& p, TAviso* aviso) {
    auto recusa = [aviso](TCampoGeracao campo, const QString& texto) {
        if (aviso)
            *aviso = Mensagem(DialogKind::Warning, texto);
        return campo;
    };
    QString periodo = p.periodo;
    periodo.remove(QLatin1Char('/'));
    if (periodo.trimmed().isEmpty())
        return recusa(TCampoGeracao::Periodo, QStringLiteral("Entre com o período de apuração"));
    // 0, meaning nothing chosen, is refused the same way as any value outside 1 to 3.
    if (p.natureza < 1 || p.natureza > 3)
        return recusa(TCampoGeracao::Natureza, QStringLiteral("Escolha o tipo de natureza das operações"));
    if (p.finalidade < 1 || p.finalidade > 2)
        return recusa(TCampoGeracao::Finalidade, QStringLiteral("Escolha a finalidade do arquivo"));
    if (p.pasta.trimmed().isEmpty())
        return recusa(TCampoGeracao::Pasta, QStringLiteral("Entre com o local onde será salvo o arquivo"));
    return TCampoGeracao::Nenhum;
}

bool TClaGeraArquivo::ExisteMovimento(const QSqlDatabase& conexao, const QString& tabela,
                                      const TClaPeriodoSintegra& periodo, TResultado* erro) {
    if (erro)
        *erro = TResultado();
    // " tbnf " becomes "TBNF", so the name matches regardless of case and spaces. Only one of the
    // five listed names is ever placed into the statement text.
    const QString nome = tabela.trimmed().toUpper();
    QString sql;
    QVariantMap parametros;
    if (nome == QLatin1String("TBNF") || nome == QLatin1String("TBNF61")) {
        sql = QStringLiteral("SELECT COUNT(*) AS VALOR FROM %1 WHERE MESANOAPU=:MES").arg(nome);
        parametros.insert(QStringLiteral(":MES"), periodo.MesAno());
    } else if (nome == QLatin1String("TBCTRC") || nome == QLatin1String("TBGNRE")) {
        sql = QStringLiteral("SELECT COUNT(*) AS VALOR FROM %1 WHERE MESANO=:MES").arg(nome);
        parametros.insert(QStringLiteral(":MES"), periodo.MesAno());
    } else if (nome == QLatin1String("TBPRINV")) {
        // The inventory counts if its date falls in the month and year, or if its description is
        // the period written MM/YYYY.
        sql = QStringLiteral("SELECT COUNT(*) AS VALOR FROM TBPRINV WHERE (EXTRACT(MONTH FROM DTINVENT) = :MES AND "
                             "EXTRACT(YEAR FROM DTINVENT) = :ANO) OR DESCRICAO = :DESCRICAO");
        parametros.insert(QStringLiteral(":MES"), periodo.Mes());
        parametros.insert(QStringLiteral(":ANO"), periodo.Ano());
        parametros.insert(QStringLiteral(":DESCRICAO"), periodo.MesAnoBarra());
    } else {
        return false;
    }
    QSqlQuery q;
    TResultado r = ZepSql::Executa(conexao, q, sql, parametros);
    if (!r) {
        if (erro)
            *erro = r;
        return false;
    }
    // An empty result and a count of zero both answer false.
    return q.next() && q.value(0).toLongLong() > 0;
}

namespace {

// The file is named after the informant of the open workspace; the database's own row when none.
QString nomeDestino(const QString& pasta, const TDadosInformante& informante, const TClaPeriodoSintegra& periodo) {
    // Both CNPJ and IE come from the informant when the workspace CNPJ is blank. When that CNPJ is
    // filled, the workspace IE is used as it stands, even if it is blank.
    const auto& g = GlobalState();
    const QString cnpj = g.CNPJ.trimmed().isEmpty() ? informante.CNPJ : g.CNPJ;
    const QString ie = g.CNPJ.trimmed().isEmpty() ? informante.IE : g.IE;
    return TClaGeraArquivo::MontaNomeArquivo(pasta, cnpj, ie, periodo);
}

} // namespace

// Reads the informant and builds the same name GeraArquivo would write, without creating anything.
QString TClaGeraArquivo::NomeDestino(const TParametrosGeracao& parametros) const {
    const TClaPeriodoSintegra periodo(parametros.periodo);
    TDadosInformante informante;
    if (!periodo.IsValido() || !LeInformante(conexao_, informante))
        return QString();
    return nomeDestino(parametros.pasta, informante, periodo);
}

QString TClaGeraArquivo::MontaNomeArquivo(const QString& pasta, const QString& cnpj, const QString& ie,
                                          const TClaPeriodoSintegra& periodo) {
    // Worked cases: "/dados" becomes "/dados/". "/dados/saida.txt", which is not a folder, becomes
    // "/dados/". "saida.txt" has no '/', so lastIndexOf gives -1 and left(0) leaves an empty
    // folder, giving a relative name.
    QString dir = pasta.trimmed();
    if (!dir.endsWith(QLatin1Char('/'))) {
        // A folder whose name holds a '.' is still a folder; only a text that names no existing
        // folder and holds a '.' is taken for the file of an earlier run.
        if (!dir.contains(QLatin1Char('.')) || QFileInfo(dir).isDir())
            dir += QLatin1Char('/');
        else
            dir = dir.left(dir.lastIndexOf(QLatin1Char('/')) + 1);
    }
    return dir + cnpj.trimmed() + QLatin1Char('_') + ie.trimmed() + QLatin1Char('_') +
           CampoData(periodo.PrimeiroDia()) + QLatin1Char('_') + CampoData(periodo.UltimoDia()) +
           QStringLiteral(".txt");
}

// Turns the three outcomes of LeTBID into one result. A failed read hands on the warning LeTBID
// filled in.
TResultado TClaGeraArquivo::LeInformante(const QSqlDatabase& conexao, TDadosInformante& inf) {
    TAviso falha;
    switch (LeTBID(conexao, {}, inf, &falha)) {
    case TLeituraTBID::Lida:
        return {};
    case TLeituraTBID::Ausente:
        return TResultado::Erro(QStringLiteral("Identificação do informante não encontrada.\r"
                                               "Preencha a identificação do contribuinte antes de gerar o arquivo."));
    case TLeituraTBID::Falhou:
        break;
    }
    return falha;
}

QString TClaGeraArquivo::TextoAvisoDobrados(const QList<TRegistroDobrado>& dobrados) {
    QString texto = QStringLiteral("Alguns caracteres não podem ser gravados no arquivo e foram trocados pelo mais "
                                   "próximo (acentos retirados, outros símbolos trocados por espaço) nos registros "
                                   "abaixo. Os dados cadastrados não foram alterados.");
    // With 25 folded records, 20 lines are named and "e mais 5 registro(s)." is added. The lines
    // are separated by '\r'.
    const qsizetype mostrados = qMin<qsizetype>(dobrados.size(), kMaxLinhasAviso);
    for (qsizetype i = 0; i < mostrados; ++i)
        texto += QStringLiteral("\rLinha %1 (registro %2)").arg(dobrados.at(i).linha).arg(dobrados.at(i).tipo);
    if (dobrados.size() > mostrados)
        texto += QStringLiteral("\re mais %1 registro(s).").arg(dobrados.size() - mostrados);
    return texto;
}

// `avisos` is written only when there are structural warnings, and `relatorio` only on refusal.
// Otherwise both keep whatever the caller passed in.
bool TClaGeraArquivo::ConfereArquivoGerado(const QString& caminho, QString& relatorio, QString& avisos,
                                           QList<TProblemaSintegra>& problemasDados, const QString& tabelas) {
    problemasDados.clear();
    TClaConferenteSintegra conferente(tabelas);
    if (!conferente.ConfereArquivo(caminho)) {
        relatorio = conferente.ErroLeitura();
        return false;
    }
    // Problems of the file's making: its errors refuse it, its warnings are told; everything else
    // is the data's and goes with the file.
    QList<TProblemaSintegra> erros, avisosEstrutura;
    for (const TProblemaSintegra& p : conferente.Problemas()) {
        if (!p.estrutura)
            problemasDados.append(p);
        else if (p.gravidade == TGravidadeSintegra::Erro)
            erros.append(p);
        else
            avisosEstrutura.append(p);
    }
    // At most kMaxLinhasAviso of them under their heading.
    auto lista = [](const QList<TProblemaSintegra>& problemas, const QString& titulo) {
        QString texto = titulo;
        for (qsizetype i = 0; i < problemas.size() && i < kMaxLinhasAviso; ++i)
            texto += QLatin1Char('\r') + problemas.at(i).Texto();
        if (problemas.size() > kMaxLinhasAviso)
            texto += QStringLiteral("\re mais %1 problema(s).").arg(problemas.size() - kMaxLinhasAviso);
        return texto;
    };
    if (!avisosEstrutura.isEmpty())
        avisos =
            lista(avisosEstrutura,
                  QStringLiteral("A conferência do arquivo gerado encontrou %1 aviso(s):").arg(avisosEstrutura.size()));
    if (erros.isEmpty())
        return true;
    // A refused file carries no data problems, so the caller is left only the structural report.
    problemasDados.clear();
    relatorio = lista(erros, QStringLiteral("O arquivo gerado tem %1 erro(s) e não foi gravado:").arg(erros.size()));
    return false;
}

// The warning count is the total minus the errors: 7 problems of which 2 are errors give 5
// warnings.
QString TClaGeraArquivo::TextoResumoProblemas(const QList<TProblemaGerado>& problemas) {
    const qint64 erros = ContaErros(problemas);
    return QStringLiteral("O arquivo foi gravado, mas a conferência encontrou %1 problema(s) nos dados dos documentos "
                          "(%2 erro(s), %3 aviso(s)).\rCorrija os documentos e gere o arquivo de novo antes de "
                          "enviá-lo; a lista dos problemas, com o documento de cada um, é mostrada a seguir.")
        .arg(problemas.size())
        .arg(erros)
        .arg(problemas.size() - erros);
}

// SetTabelas takes precedence, then the installation paths when TClaPath has an instance, then a
// folder beside the running executable.
QString TClaGeraArquivo::pastaTabelas() const {
    if (!tabelas_.isEmpty())
        return tabelas_;
    if (TClaPath::Instance())
        return TClaPath::Instance()->TabPath;
    // zep-cli: the tables beside the program.
    return TClaPath::AppPathFor(QCoreApplication::applicationDirPath()) + QStringLiteral("Tabelas/");
}

// Reads the written file back from disk, so the list reflects the file as it stands now. It is
// empty after a failed run or when the file cannot be opened.
QStringList TClaGeraArquivo::Registros() const {
    if (nomeArquivo_.isEmpty())
        return {};
    QFile arquivo(nomeArquivo_);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return TClaSaidaSintegra::LeRegistros(arquivo.readAll());
}

// Every result field is reset first, so a failed run never shows the previous run's file, counts
// or problems.
bool TClaGeraArquivo::GeraArquivo(const TParametrosGeracao& parametros) {
    mensagens_.clear();
    campoInvalido_ = TCampoGeracao::Nenhum;
    nomeArquivo_.clear();
    quantidadeRegistros_ = 0;
    vtRegistros_ = TClaContagemRegistros();
    substituiu_ = false;
    hasEntradas_ = false;
    hasSaidas_ = false;
    registrosDobrados_.clear();
    problemasDados_.clear();

    // A run that reaches the end calls avanca 15 times: here twice, once before 10 and 11, once
    // for each of the ten kOrdem entries, once before 88 and once before 90. This matches kPassos.
    avanca();
    TAviso invalido;
    campoInvalido_ = ValidaParametros(parametros, &invalido);
    if (campoInvalido_ != TCampoGeracao::Nenhum) {
        mensagens_ << invalido;
        return false;
    }

    const TClaPeriodoSintegra periodo(parametros.periodo);
    if (!periodo.IsValido()) {
        QString texto = parametros.periodo.trimmed();
        // "132024" is shown as "13/2024" in the error, so the user sees the period in the form
        // they type it.
        if (texto.size() == 6 && !texto.contains(QLatin1Char('/')))
            texto.insert(2, QLatin1Char('/'));
        avisa(DialogKind::Error, QStringLiteral("Período de apuração inválido: ") + texto +
                                     QStringLiteral("\rInforme um mês de 01 a 12 e o ano (mm/aaaa)."));
        campoInvalido_ = TCampoGeracao::Periodo;
        return false;
    }

    TDadosInformante informante;
    if (TResultado r = LeInformante(conexao_, informante); !r) {
        mensagens_ << r.Aviso();
        return false;
    }

    const QString nome = nomeDestino(parametros.pasta, informante, periodo);

    // Built beside the target, so that it replaces an earlier file in one step once complete;
    // any way the run ends before that removes it and leaves the earlier file as it was (a run
    // killed outright leaves it for the next one to remove, with the sort's work files).
    const QFileInfo alvo(nome);
    RemoveTemporariosOrfaos({alvo.fileName()}, alvo.absolutePath());
    RemoveTemporariosOrfaos({QStringLiteral("zep_ordem"), QStringLiteral("zep_registros")});
    // QTemporaryFile deletes its file when destroyed unless auto-removal is turned off. Each
    // return before the rename therefore discards the partial file.
    QTemporaryFile temporario(ModeloTemporario(alvo.fileName(), alvo.absolutePath()));
    // Clears the status line and returns false, so each failure site can simply return its result.
    auto falhaGravacao = [&](const QString& motivo) {
        if (acompanhamento_)
            acompanhamento_->Status(QString());
        avisa(DialogKind::Error, QStringLiteral("Erro gravando o arquivo ") + nome + QStringLiteral("\r") + motivo);
        return false;
    };
    // Opening the temporary, in the target's folder, also tells early whether that folder can be
    // written.
    if (!temporario.open())
        return falhaGravacao(temporario.errorString());
    TClaSaidaSintegra saida(temporario, nome);

    if (!geraRegistros(parametros, periodo, informante, saida))
        return false;

    avanca();
    if (acompanhamento_)
        acompanhamento_->Status(QStringLiteral("Gerando arquivo final"));
    if (!saida.Conclui()) {
        if (acompanhamento_)
            acompanhamento_->Status(QString());
        avisa(DialogKind::Error, saida.Erro());
        return false;
    }
    // Flushing before closing makes a write failure surface here as an error, since close reports
    // nothing.
    if (!temporario.flush())
        return falhaGravacao(temporario.errorString());
    // The taxpayer's month: a new file is its owner's only; a replaced one keeps its permissions.
    const QFileInfo anterior(nome);
    temporario.setPermissions(anterior.exists() ? anterior.permissions()
                                                : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    temporario.close();

    QString relatorio;
    QString avisos;
    QList<TProblemaSintegra> problemas;
    // A check set with SetConferencia fills only the report. With it, `avisos` and `problemas`
    // stay empty, and so does ProblemasDados.
    const bool aprovado =
        conferencia_ ? conferencia_(temporario.fileName(), relatorio)
                     : ConfereArquivoGerado(temporario.fileName(), relatorio, avisos, problemas, pastaTabelas());
    if (!aprovado) {
        if (acompanhamento_)
            acompanhamento_->Status(QString());
        avisa(DialogKind::Error,
              relatorio.isEmpty()
                  ? QStringLiteral("O arquivo gerado não passou na conferência.\rO arquivo não foi gravado.")
                  : relatorio);
        return false;
    }

    std::error_code falha;
    // Read before the rename, since after it the name always exists.
    const bool existia = QFileInfo::exists(nome);
    // Paths are passed as UTF-16 so names with non-ASCII characters survive.
    // std::filesystem::rename replaces an existing target.
    std::filesystem::rename(std::filesystem::path(temporario.fileName().toStdU16String()),
                            std::filesystem::path(nome.toStdU16String()), falha);
    if (falha)
        return falhaGravacao(QString::fromLocal8Bit(falha.message()));
    // Auto-removal is turned off only after a successful rename. Every earlier exit still removes
    // the temporary.
    temporario.setAutoRemove(false);
    nomeArquivo_ = nome;
    substituiu_ = existia;
    quantidadeRegistros_ = saida.Quantidade();
    registrosDobrados_ = saida.Dobrados();
    // The problems are described against the final name, not the temporary one they were found in.
    problemasDados_ = DescreveProblemas(nome, problemas);

    // The folded-record notice and the check's warnings come before the outcome, so the outcome is
    // always the last message.
    if (!registrosDobrados_.isEmpty())
        avisa(DialogKind::Warning, TextoAvisoDobrados(registrosDobrados_));
    if (!avisos.isEmpty())
        avisa(DialogKind::Warning, avisos);
    if (acompanhamento_)
        acompanhamento_->Conclui();
    if (problemasDados_.isEmpty())
        avisa(DialogKind::Information, QStringLiteral("Operação realizada com sucesso!"));
    else
        avisa(DialogKind::Warning, TextoResumoProblemas(problemasDados_));
    return true;
}

// Writes 10 and 11, decides which writers run, calls them in kOrdem order, then appends 88 and 90.
// Any false return leaves the temporary to be discarded by GeraArquivo.
bool TClaGeraArquivo::geraRegistros(const TParametrosGeracao& parametros, const TClaPeriodoSintegra& periodo,
                                    const TDadosInformante& informante, TClaSaidaSintegra& saida) {
    // The first record refused stops the run, naming it.
    auto recusado = [&] {
        if (saida.Ok())
            return false;
        avisa(DialogKind::Error, saida.Erro());
        return true;
    };

    avanca();
    saida << MontaRegistro10(informante, periodo, parametros.natureza, parametros.finalidade);
    saida << MontaRegistro11(informante);
    if (recusado())
        return false;

    TResultado erro;
    // Once one query fails, the remaining calls skip their query and answer false, so only the
    // first database error is reported.
    auto existe = [&](const char* tabela) {
        return erro.Ok() && ExisteMovimento(conexao_, QLatin1String(tabela), periodo, &erro);
    };
    const bool notas = existe("TBNF");
    const bool consumidor = existe("TBNF61");
    const bool transporte = existe("TBCTRC");
    const bool inventario = existe("TBPRINV");
    if (!erro) {
        mensagens_ << erro.Aviso();
        return false;
    }

    // One product set for the whole run: the writers of 54, 61R and 74 fill it before 75 reads it.
    TClaProdutosSintegra produtos;
    TContextoSintegra ctx{conexao_, periodo, informante, saida, produtos};

    // The writers of 50 and 70 mark the entries and exits of the CFOPs they write.
    for (const Passo& passo : kOrdem) {
        // The step is counted before the condition is tested, so skipped writers still advance the
        // bar.
        avanca();
        // Asked to stop from outside: nothing is written, and the work files go with the run.
        if (SinalRecebido()) {
            avisa(DialogKind::Error, QStringLiteral("Geração interrompida: o arquivo não foi gravado."));
            return false;
        }
        const QString registro = QLatin1String(passo.registro);
        bool chama = false;
        switch (passo.condicao) {
        case Sempre:
            chama = true;
            break;
        case ComNotas:
            chama = notas;
            break;
        case ComNotasOuConsumidor:
            chama = notas || consumidor;
            break;
        case ComTransporte:
            chama = transporte;
            break;
        case ComInventario:
            chama = inventario;
            break;
        case ComNotasConsumidorOuInventario:
            chama = notas || consumidor || inventario;
            break;
        }
        if (!chama)
            continue;

        // An empty factory set through SetFabrica is treated the same as a factory that has no
        // writer for this register.
        std::unique_ptr<TClaGeradorRegistro> gerador = fabrica_ ? fabrica_(registro) : nullptr;
        if (!gerador) {
            // A build without this writer must not pass off a file without its records as
            // complete. Register 55 runs every month, so it only matters when there are GNRE.
            // Without the consumer-sale writers only a month with consumer sales loses records.
            const bool necessario = passo.condicao == ComNotasOuConsumidor
                                        ? consumidor || ExisteVendaConsumidor(conexao_, periodo, &erro)
                                        : passo.condicao != Sempre || existe("TBGNRE");
            if (!erro) {
                mensagens_ << erro.Aviso();
                return false;
            }
            if (!necessario) {
                // A skipped 61R still counts as exits, the same as when it runs.
                if (registro == QLatin1String("61R"))
                    ctx.HasSaidas = true;
                continue;
            }
            avisa(DialogKind::Error, QStringLiteral("Esta versão do programa ainda não gera o registro ") + registro +
                                         QStringLiteral(", necessário para o período ") + periodo.MesAnoBarra() +
                                         QStringLiteral(".\rO arquivo não foi gerado."));
            return false;
        }

        // The writer's record count is the growth of the output. left(2) adds 61R into "61": 4
        // records from 61 and 3 from 61R give "61" a total of 7.
        const qint64 antes = saida.Quantidade();
        const bool gerou = gerador->Gera(ctx);
        if (recusado())
            return false;
        // A writer that returns false has put the reason in ctx.falha, which becomes the last
        // message.
        if (!gerou) {
            mensagens_ << ctx.falha;
            return false;
        }
        vtRegistros_.Adiciona(registro.left(2), int(saida.Quantidade() - antes));

        if (registro == QLatin1String("61R")) {
            // Consumer notes and NFC-e are exits, whether or not a record came out of them.
            ctx.HasSaidas = true;
        }
    }
    hasEntradas_ = ctx.HasEntradas;
    hasSaidas_ = ctx.HasSaidas;

    avanca();
    // Zero, one or two 88 records. "88" is added even with zero, so the totals always name it.
    int qtd88 = 0;
    if (!hasEntradas_) {
        avisa(DialogKind::Information, QStringLiteral("Não há registros de entradas. Será gerado o registro 88SME"));
        saida << MontaRegistro88(TTipo88::SemEntradas, informante.CNPJ);
        ++qtd88;
    }
    if (!hasSaidas_) {
        avisa(DialogKind::Information, QStringLiteral("Não há registros de saídas. Será gerado o registro 88SMS"));
        saida << MontaRegistro88(TTipo88::SemSaidas, informante.CNPJ);
        ++qtd88;
    }
    vtRegistros_.Adiciona(QStringLiteral("88"), qtd88);
    if (recusado())
        return false;

    avanca();
    // The 90 records are built from the count before they are written. The check below expects
    // that count plus the 90 lines themselves.
    const QStringList linhas90 =
        MontaRegistros90(informante.CNPJ, informante.IE, vtRegistros_, int(saida.Quantidade()));
    // The totals must agree with what went into the file, counted record by record as it was written.
    QMap<QString, qint64> contados = saida.QuantidadesPorTipo();
    // 10 and 11 are written before any counting and never reach vtRegistros_, so they are left out
    // of the comparison.
    contados.remove(QStringLiteral("10"));
    contados.remove(QStringLiteral("11"));
    const QString divergencia = ConfereTotais90(linhas90, contados, saida.Quantidade() + linhas90.size());
    if (!divergencia.isEmpty()) {
        avisa(DialogKind::Error, divergencia);
        return false;
    }
    saida << linhas90;
    // The 90 records themselves can still be refused by the output, so the run is confirmed only
    // after they are appended.
    return !recusado();
}
