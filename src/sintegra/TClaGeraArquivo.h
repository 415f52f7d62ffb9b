#pragma once
// The generation run of the SINTEGRA file (GeraArquivo): checks the inputs, builds registers 10
// and 11 from TBID, calls the register writers in their fixed order (TClaGeradorRegistro.h),
// counts the records per type, adds 88SME/88SMS and 90, and writes the file. The records go to a
// temporary file beside the target as they are built (TClaSaidaSintegra); it replaces the
// target only once it is complete and, when a check is set, accepted. The one place that
// decides the order of the registers, the counts and the file; screens and zep-cli only gather
// the inputs and show the result.
//
// What the run has to tell the user it hands back in Mensagens(), in order, for the caller to show;
// progress goes through TClaAcompanhamentoGeracao, so the same run works with a screen, from a
// terminal and in tests. Nothing in the database is changed.

#include "common/ZepAviso.h"
#include "sintegra/TClaContagemRegistros.h"
#include "sintegra/TClaGeradorRegistro.h"
#include "sintegra/TClaPeriodoSintegra.h"
#include "sintegra/TClaSaidaSintegra.h"
#include "sintegra/ZepProblemasGerados.h"
#include "sintegra/ZepRegistrosSintegra.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The inputs of a run, as the screen holds them.
struct TParametrosGeracao {
    QString periodo;    // mm/aaaa, with or without the slash
    int natureza = 0;   // 1, 2 or 3: item of the nature-of-operations list; 0 when none chosen
    int finalidade = 0; // 1 (normal) or 2 (total rectification); 0 when none chosen
    QString pasta;      // folder text (a folder, or the file of an earlier run)
};

// Which input ValidaParametros rejected.
enum class TCampoGeracao { Nenhum, Periodo, Natureza, Finalidade, Pasta };

// Progress of a run: the screen's bar and status line; zep-cli and tests may ignore it.
class TClaAcompanhamentoGeracao {
public:
    virtual ~TClaAcompanhamentoGeracao() = default;
    virtual void Avanca() {} // one step done; let the window repaint
    virtual void Status(const QString& texto) { Q_UNUSED(texto); }
    virtual void Conclui() {} // bar full, status line cleared
};

class TClaGeraArquivo {
public:
    using FabricaGeradores = std::function<std::unique_ptr<TClaGeradorRegistro>(const QString& registro)>;
    // A check of the complete file, still under its temporary name; false refuses it, with the
    // user-facing reason in `relatorio`.
    using ConferenciaArquivo = std::function<bool(const QString& caminhoTemporario, QString& relatorio)>;

    // Steps of a run that advance the progress (the screen's bar has this maximum).
    static constexpr int kPassos = 15;

    // The registers between 11 and 88, in the order of the file.
    static const QStringList& OrdemRegistros();

    explicit TClaGeraArquivo(const QSqlDatabase& conexao);

    // Replaces the writers (tests); by default CriaGeradorRegistro.
    void SetFabrica(FabricaGeradores fabrica) { fabrica_ = std::move(fabrica); }
    void SetAcompanhamento(TClaAcompanhamentoGeracao* acompanhamento) { acompanhamento_ = acompanhamento; }
    // Runs before the file replaces the target; a refusal stops the run with its report shown
    // and nothing written. By default the file checker (ConfereArquivoGerado), which refuses only
    // errors of the file's making and hands the problems of the data on with the file.
    void SetConferencia(ConferenciaArquivo conferencia) { conferencia_ = std::move(conferencia); }

    // The default check of a finished file: false when it cannot be read or the checker finds
    // errors of the file's own making (TProblemaSintegra::estrutura: width, order, 10, 11, 90,
    // totals), with the first of them and their count in `relatorio`. Otherwise true, with the
    // warnings of the file's making as one text in `avisos` and the problems of the stored data
    // (errors and warnings) in `problemasDados`.
    static bool ConfereArquivoGerado(const QString& caminho, QString& relatorio, QString& avisos,
                                     QList<TProblemaSintegra>& problemasDados, const QString& tabelas);
    // The notice of a file written with problems in its data.
    static QString TextoResumoProblemas(const QList<TProblemaGerado>& problemas);
    // The folder of the CFOP and model tables the check reads; by default the installation's.
    void SetTabelas(const QString& tabelas) { tabelas_ = tabelas; }

    // The four inputs present, in this order: period, nature, finality, folder. The first one
    // missing is returned, with its warning in `aviso` when given.
    static TCampoGeracao ValidaParametros(const TParametrosGeracao& parametros, TAviso* aviso = nullptr);

    // The whole run. True when the file was written (its path in NomeArquivo()), with the problems
    // the check found in the stored data in ProblemasDados(); false with no file written, the
    // reason last in Mensagens() (invalid input, database error, a record unfit for the file, an
    // error of the file's making found by the check, input/output error). CampoInvalido() tells
    // which input failed ValidaParametros, if any.
    bool GeraArquivo(const TParametrosGeracao& parametros);

    // What the last run has to tell the user, in the order it arose: the months without entries or
    // exits (88SME/88SMS), folded characters, the check's warnings, then the outcome (success, the
    // problems of the data, or what stopped the run).
    const QList<TAviso>& Mensagens() const { return mensagens_; }

    TCampoGeracao CampoInvalido() const { return campoInvalido_; }
    QString NomeArquivo() const { return nomeArquivo_; }
    // Whether the last run replaced a file of the same name.
    bool Substituiu() const { return substituiu_; }
    // The file a run with these inputs writes (what the screen asks about before replacing one);
    // empty when the period is invalid or the informant cannot be read.
    QString NomeDestino(const TParametrosGeracao& parametros) const;
    // The records of the file written by the last run, read back from it (empty when none).
    QStringList Registros() const;
    qint64 QuantidadeRegistros() const { return quantidadeRegistros_; }
    const TClaContagemRegistros& VTRegistros() const { return vtRegistros_; }
    bool HasEntradas() const { return hasEntradas_; }
    bool HasSaidas() const { return hasSaidas_; }
    // What the check found in the data of the file written by the last run, each with its
    // document and what to do (the user is told how many); empty when none.
    const QList<TProblemaGerado>& ProblemasDados() const { return problemasDados_; }
    // Records folded to Windows-1252 in the last run, in file order (also told to the user).
    const QList<TRegistroDobrado>& RegistrosDobrados() const { return registrosDobrados_; }

    // The user-facing notice of folded records; at most `kMaxLinhasAviso` are named.
    static constexpr int kMaxLinhasAviso = 20;
    static QString TextoAvisoDobrados(const QList<TRegistroDobrado>& dobrados);

    // Whether the table holds rows of the period: TBNF and TBNF61 by MESANOAPU, TBCTRC and TBGNRE
    // by MESANO, TBPRINV by the month of DTINVENT or by DESCRICAO = MM/YYYY. Any other table
    // answers false. On a database error puts the failure in *erro and answers false.
    static bool ExisteMovimento(const QSqlDatabase& conexao, const QString& tabela, const TClaPeriodoSintegra& periodo,
                                TResultado* erro = nullptr);

    // The output path: the folder (a text that ends with '/', names an existing folder, or holds
    // no '.' is a folder; otherwise it is the file of an earlier run and its folder is taken),
    // then CNPJ_IE_YYYYMMDD_YYYYMMDD.txt.
    static QString MontaNomeArquivo(const QString& pasta, const QString& cnpj, const QString& ie,
                                    const TClaPeriodoSintegra& periodo);

    // The first row of TBID; a failure when there is none or on a database error.
    static TResultado LeInformante(const QSqlDatabase& conexao, TDadosInformante& informante);

private:
    void avanca();
    void avisa(DialogKind kind, const QString& texto);
    QString pastaTabelas() const;
    bool geraRegistros(const TParametrosGeracao& parametros, const TClaPeriodoSintegra& periodo,
                       const TDadosInformante& informante, TClaSaidaSintegra& saida);

    QSqlDatabase conexao_;
    FabricaGeradores fabrica_;
    TClaAcompanhamentoGeracao* acompanhamento_ = nullptr;
    ConferenciaArquivo conferencia_;
    QString tabelas_;

    TCampoGeracao campoInvalido_ = TCampoGeracao::Nenhum;
    QString nomeArquivo_;
    bool substituiu_ = false;
    qint64 quantidadeRegistros_ = 0;
    QList<TProblemaGerado> problemasDados_;
    TClaContagemRegistros vtRegistros_;
    bool hasEntradas_ = false;
    bool hasSaidas_ = false;
    QList<TRegistroDobrado> registrosDobrados_;
    QList<TAviso> mensagens_;
};
