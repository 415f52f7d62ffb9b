#pragma once
// The problems a run of the file checker finds: every one counted per type and severity, the
// first ones by line kept for the report, and the text of the report.

#include "sintegra/TClaConferenteSintegra.h"
#include "sintegra/ZepLayoutSintegra.h"

#include <array>

// "1 erro, 0 avisos": the counts of a report line, each word in the singular for one.
QString ContagemProblemas(qint64 erros, qint64 avisos);
// "... e mais 2 problemas não listados" ("1 problema não listado").
QString ProblemasNaoListados(qint64 quantos);

class TClaProblemasSintegra {
public:
    static constexpr int kMaxListados = 100000;

    void Reinicia();

    // A problem found during the pass over the lines. The pass finds them in the order of the
    // report (by line, and on a line in the order of its checks), so the first kMaxListados are
    // the ones kept. A problem of register 90 is always of the file's making.
    void Poe(qint64 linha, int tipo, const QString& campo, int ini, int fim, TGravidadeSintegra gravidade,
             const QString& mensagem, bool estrutura);

    // The problems found once every line was read, run after run (each run in line order); they
    // take their place among the others by line, after those already on their line.
    void NovaFonte();
    void PoeFinal(qint64 linha, int tipo, const QString& campo, int ini, int fim, TGravidadeSintegra gravidade,
                  const QString& mensagem);
    // Puts the final problems in their place; the list is then complete.
    void Fecha();

    const QList<TProblemaSintegra>& Lista() const { return lista_; }
    qint64 Erros() const { return erros_; }
    qint64 Avisos() const { return avisos_; }
    // "50: 1 erro, 0 avisos" for every type with lines (`linhasPorTipo`) or problems, the file's
    // own first.
    QStringList Resumo(const std::array<qint64, NRegistrosSintegra>& linhasPorTipo) const;
    QString Relatorio(const QString& nomeArquivo, qint64 linhas, const QStringList& resumo) const;

private:
    void conta(int tipo, TGravidadeSintegra gravidade);
    TProblemaSintegra novo(qint64 linha, int tipo, const QString& campo, int ini, int fim, TGravidadeSintegra gravidade,
                           const QString& mensagem, bool estrutura);

    QList<TProblemaSintegra> lista_;
    QList<TProblemaSintegra> finais_;
    qsizetype nestaFonte_ = 0;
    qint64 erros_ = 0, avisos_ = 0;
    // Per type; the problems of no type (RegDesconhecido) are the file's.
    std::array<qint64, NRegistrosSintegra> errosTipo_{}, avisosTipo_{};
};
