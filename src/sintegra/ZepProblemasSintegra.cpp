/*
 * Collects the checker's problems, counting each by severity and record type while keeping only a
 * limited number to list. Poe lists problems as found until kMaxListados are held, then only
 * counts them. PoeFinal keeps end-of-source problems apart, under a cap per source that NovaFonte
 * resets. Fecha must run before the report: it merges both lists, orders them by line and cuts to
 * kMaxListados.
 */
#include "sintegra/ZepProblemasSintegra.h"

#include <algorithm>

QString TProblemaSintegra::Texto() const {
    QString s = linha > 0 ? QStringLiteral("Linha %1").arg(linha) : QStringLiteral("Arquivo");
    if (!tipo.isEmpty())
        s += QStringLiteral(", registro ") + tipo;
    if (!campo.isEmpty()) {
        s += QStringLiteral(", campo ") + campo;
        if (inicio > 0)
            s += QStringLiteral(" (%1-%2)").arg(inicio).arg(fim);
    } else if (inicio > 0) {
        s += QStringLiteral(", posições %1-%2").arg(inicio).arg(fim);
    }
    s += gravidade == TGravidadeSintegra::Erro ? QStringLiteral(": erro: ") : QStringLiteral(": aviso: ");
    return s + mensagem;
}

void TClaProblemasSintegra::Reinicia() {
    lista_.clear();
    finais_.clear();
    nestaFonte_ = 0;
    erros_ = avisos_ = 0;
    errosTipo_.fill(0);
    avisosTipo_.fill(0);
}

void TClaProblemasSintegra::conta(int tipo, TGravidadeSintegra gravidade) {
    // `tipo` indexes the per-type arrays, so it must lie from 0 to NRegistrosSintegra - 1;
    // RegDesconhecido gathers problems of the file as a whole.
    const bool erro = gravidade == TGravidadeSintegra::Erro;
    (erro ? erros_ : avisos_)++;
    (erro ? errosTipo_ : avisosTipo_)[std::size_t(tipo)]++;
}

TProblemaSintegra TClaProblemasSintegra::novo(qint64 linha, int tipo, const QString& campo, int ini, int fim,
                                              TGravidadeSintegra gravidade, const QString& mensagem, bool estrutura) {
    conta(tipo, gravidade);
    TProblemaSintegra p;
    p.linha = linha;
    p.tipo = QString::fromLatin1(NomeDoRegistro(tipo));
    p.campo = campo;
    p.inicio = ini;
    p.fim = fim;
    p.gravidade = gravidade;
    p.mensagem = mensagem;
    // A problem in register 90 always counts as one of structure.
    p.estrutura = estrutura || tipo == Reg90;
    return p;
}

void TClaProblemasSintegra::Poe(qint64 linha, int tipo, const QString& campo, int ini, int fim,
                                TGravidadeSintegra gravidade, const QString& mensagem, bool estrutura) {
    if (lista_.size() < kMaxListados) {
        lista_.append(novo(linha, tipo, campo, ini, fim, gravidade, mensagem, estrutura));
        return;
    }
    // Counting happens either way, so the totals include problems beyond the cap.
    conta(tipo, gravidade);
}

void TClaProblemasSintegra::NovaFonte() {
    nestaFonte_ = 0;
}

void TClaProblemasSintegra::PoeFinal(qint64 linha, int tipo, const QString& campo, int ini, int fim,
                                     TGravidadeSintegra gravidade, const QString& mensagem) {
    if (nestaFonte_++ < kMaxListados) {
        finais_.append(novo(linha, tipo, campo, ini, fim, gravidade, mensagem, linha == 0));
        return;
    }
    conta(tipo, gravidade);
}

void TClaProblemasSintegra::Fecha() {
    lista_.append(std::move(finais_));
    finais_.clear();
    std::stable_sort(lista_.begin(), lista_.end(),
                     [](const TProblemaSintegra& a, const TProblemaSintegra& b) { return a.linha < b.linha; });
    if (lista_.size() > kMaxListados)
        lista_.resize(kMaxListados);
}

QString ContagemProblemas(qint64 erros, qint64 avisos) {
    // Singular only at exactly 1: (1, 0) gives "1 erro, 0 avisos".
    return QString::number(erros) + (erros == 1 ? QStringLiteral(" erro, ") : QStringLiteral(" erros, ")) +
           QString::number(avisos) + (avisos == 1 ? QStringLiteral(" aviso") : QStringLiteral(" avisos"));
}

QString ProblemasNaoListados(qint64 quantos) {
    return quantos == 1 ? QStringLiteral("... e mais 1 problema não listado")
                        : QStringLiteral("... e mais %1 problemas não listados").arg(quantos);
}

QStringList TClaProblemasSintegra::Resumo(const std::array<qint64, NRegistrosSintegra>& linhasPorTipo) const {
    QStringList out;
    // RegDesconhecido heads the summary as "arquivo" and the loop stops before it; a type appears
    // when it had lines or problems.
    const std::size_t arquivo = RegDesconhecido;
    if (errosTipo_[arquivo] || avisosTipo_[arquivo])
        out << QStringLiteral("arquivo: ") + ContagemProblemas(errosTipo_[arquivo], avisosTipo_[arquivo]);
    for (std::size_t t = 0; t < arquivo; ++t)
        if (linhasPorTipo[t] || errosTipo_[t] || avisosTipo_[t])
            out << QString::fromLatin1(NomeDoRegistro(int(t))) + QStringLiteral(": ") +
                       ContagemProblemas(errosTipo_[t], avisosTipo_[t]);
    return out;
}

QString TClaProblemasSintegra::Relatorio(const QString& nomeArquivo, qint64 linhas, const QStringList& resumo) const {
    QString r = QStringLiteral("Conferência do arquivo SINTEGRA %1\r\n%2 %3\r\n\r\n")
                    .arg(nomeArquivo)
                    .arg(linhas)
                    .arg(linhas == 1 ? QStringLiteral("linha") : QStringLiteral("linhas"));
    for (const TProblemaSintegra& p : lista_)
        r += p.Texto() + QStringLiteral("\r\n");
    const qint64 todos = erros_ + avisos_;
    // The counters include problems beyond the cap, so 120 counted with 100 listed adds "... e
    // mais 20 problemas não listados".
    if (todos > lista_.size())
        r += ProblemasNaoListados(todos - lista_.size()) + QStringLiteral("\r\n");
    if (todos == 0)
        r += QStringLiteral("Nenhum problema encontrado.\r\n");
    r += QStringLiteral("\r\nResumo por tipo de registro\r\n");
    for (const QString& s : resumo)
        r += QStringLiteral("  ") + s + QStringLiteral("\r\n");
    r += QStringLiteral("Total: ") + ContagemProblemas(erros_, avisos_) + QStringLiteral("\r\n");
    return r;
}
