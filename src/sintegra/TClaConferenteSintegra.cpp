#include "sintegra/TClaConferenteSintegra.h"

#include "sintegra/ZepBytesSintegra.h"
#include "sintegra/ZepCamposSintegra.h"
#include "sintegra/ZepLayoutSintegra.h"
#include "sintegra/ZepOrdemSintegra.h"
#include "sintegra/ZepProblemasSintegra.h"
#include "sintegra/ZepVinculosSintegra.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

// A run of this many bytes without a line end is reported as one line and dropped.
constexpr qint64 kMaiorLinha = 4 << 20;
constexpr qint64 kLeitura = 1 << 20;
// How far ahead (in lines of the usual width) the note a 50 will look for is fetched.
constexpr qint64 kAdiante = 4 * (kLarguraSintegra + 2);
// How often the progress is told, in bytes read.
constexpr qint64 kPassoProgresso = 16 << 20;

// What a 90 declares for a two-digit type, and where.
struct Declarado90 {
    qint64 total = 0;
    qint64 linha = 0;
    int ini = 0;
};

// The key fields of each type that keeps an order within the type.
const std::array<TChaveOrdemSintegra, NRegistrosSintegra> kChavesOrdem = [] {
    std::array<TChaveOrdemSintegra, NRegistrosSintegra> chaves{};
    for (int t = 0; t < NRegistrosSintegra; ++t)
        chaves[std::size_t(t)] = ChaveOrdemSintegra(NomeDoRegistro(t));
    return chaves;
}();

} // namespace

struct TClaConferenteSintegra::Estado {
    explicit Estado(const QString& tabPath) : campos(tabPath) {}

    TClaCamposSintegra campos;
    TClaNotasConferidas notas;
    TClaProdutosConferidos produtos;
    TClaProblemasSintegra problemas;
    Progresso progresso;
    QString erroLeitura;
    bool cancelado = false;

    qint64 linha = 0; // the line being checked; at the end, the lines of the file
    std::array<qint64, NRegistrosSintegra> linhasPorTipo{};
    std::array<qint64, 100> porCodigo{}; // lines per two-digit code, known type or not
    TContexto10 ctx;

    // The order of the types.
    int ultimaOrdem = -1;
    bool ordemAvisada = false;
    qint64 linhaPrimeiro90 = 0;
    bool posterior90Avisado = false;
    // The order within each type: the key of its last line, until the first break is found.
    std::array<std::array<char, 40>, NRegistrosSintegra> chaveAnterior{};
    std::array<bool, NRegistrosSintegra> temChaveAnterior{}, ordemQuebrada{};

    // Register 90.
    std::vector<std::pair<qint64, int>> linhas90; // line, and the count at position 126 (-1: not a digit)
    std::map<int, Declarado90> declarados;
    qint64 total99 = -1, linha99 = 0, ultimaLinha90 = 0;
    int ini99 = 0;

    void reinicia();
    bool percorre(QIODevice& dispositivo);
    void confereLinha(const char* p, int n, const char* fimDeLinhaErrado);
    void confereRegistro(int tipo, const char* p);
    void estrutura(int tipo);
    void ordemInterna(int tipo, const char* p);
    void confere90(const char* p);
    void finaliza();
    void totais90();

    void problemaDaLinha(int tipo, const QString& campo, int ini, int fim, TGravidadeSintegra gravidade,
                         const QString& mensagem) {
        problemas.Poe(linha, tipo, campo, ini, fim, gravidade, mensagem, true);
    }
    void erroDaLinha(int tipo, const QString& mensagem) {
        problemaDaLinha(tipo, QString(), 0, 0, TGravidadeSintegra::Erro, mensagem);
    }
    void erro90(const QString& campo, int ini, int fim, const QString& mensagem) {
        problemaDaLinha(Reg90, campo, ini, fim, TGravidadeSintegra::Erro, mensagem);
    }
    void erroFinal(qint64 lin, int tipo, const QString& campo, int ini, int fim, const QString& mensagem) {
        problemas.PoeFinal(lin, tipo, campo, ini, fim, TGravidadeSintegra::Erro, mensagem);
    }
};

void TClaConferenteSintegra::Estado::reinicia() {
    campos.Reinicia();
    notas.Reinicia();
    produtos.Reinicia();
    problemas.Reinicia();
    erroLeitura.clear();
    cancelado = false;
    linha = 0;
    linhasPorTipo.fill(0);
    porCodigo.fill(0);
    ctx = TContexto10();
    ultimaOrdem = -1;
    ordemAvisada = posterior90Avisado = false;
    linhaPrimeiro90 = 0;
    temChaveAnterior.fill(false);
    ordemQuebrada.fill(false);
    linhas90.clear();
    declarados.clear();
    total99 = -1;
    linha99 = ultimaLinha90 = 0;
    ini99 = 0;
}

// The place of the line in the file: registers 10 and 11 first, the types in ascending order,
// nothing after the 90s.
void TClaConferenteSintegra::Estado::estrutura(int tipo) {
    if (linha == 1 && tipo != Reg10)
        erroDaLinha(tipo, QStringLiteral("a primeira linha deve ser o registro 10"));
    if (linha == 2 && tipo != Reg11)
        erroDaLinha(tipo, QStringLiteral("a segunda linha deve ser o registro 11"));
    if (tipo == Reg10 && linha != 1)
        erroDaLinha(tipo, QStringLiteral("registro 10 fora da primeira linha"));
    if (tipo == Reg11 && linha != 2)
        erroDaLinha(tipo, QStringLiteral("registro 11 fora da segunda linha"));
    if (tipo == RegDesconhecido)
        return;
    const int ordem = OrdemDoRegistro(tipo);
    if (linhaPrimeiro90 && tipo != Reg90) {
        if (!posterior90Avisado)
            erroDaLinha(tipo, QStringLiteral("registro depois do registro 90"));
        posterior90Avisado = true;
    } else if (ordem < ultimaOrdem && tipo != Reg10 && tipo != Reg11) {
        if (!ordemAvisada)
            erroDaLinha(tipo, QStringLiteral("registro fora da ordem crescente dos tipos (só a primeira ocorrência "
                                             "é apontada)"));
        ordemAvisada = true;
    }
    ultimaOrdem = std::max(ultimaOrdem, ordem);
}

// The key fields of the line against those of the last line of its type.
void TClaConferenteSintegra::Estado::ordemInterna(int tipo, const char* p) {
    const std::size_t t = std::size_t(tipo);
    const TChaveOrdemSintegra& c = kChavesOrdem[t];
    if (!c.n || ordemQuebrada[t])
        return;
    std::array<char, 40> chave{};
    int n = 0;
    for (int i = 0; i < c.n; ++i) {
        const auto [ini, w] = c.trechos[std::size_t(i)];
        std::memcpy(chave.data() + n, p + ini, std::size_t(w));
        n += w;
    }
    if (temChaveAnterior[t] && std::memcmp(chave.data(), chaveAnterior[t].data(), std::size_t(n)) < 0) {
        ordemQuebrada[t] = true;
        problemaDaLinha(tipo, QString(), 0, 0, TGravidadeSintegra::Aviso,
                        QStringLiteral("registro fora da ordem dentro do tipo (só a primeira ocorrência é apontada)"));
    }
    chaveAnterior[t] = chave;
    temChaveAnterior[t] = true;
}

// A 90: the informant of register 10, and its pairs of type and total (99, the whole file, last).
void TClaConferenteSintegra::Estado::confere90(const char* p) {
    if (!linhaPrimeiro90)
        linhaPrimeiro90 = linha;
    ultimaLinha90 = linha;
    if (ctx.viu10) {
        if (std::memcmp(p + 2, ctx.cnpj.constData(), 14) != 0)
            erro90(QStringLiteral("CNPJ"), 3, 16, QStringLiteral("CNPJ diferente do registro 10"));
        if (std::memcmp(p + 16, ctx.ie.constData(), 14) != 0)
            erro90(QStringLiteral("Inscrição estadual"), 17, 30,
                   QStringLiteral("inscrição estadual diferente do registro 10"));
    }
    if (total99 >= 0)
        erro90(QString(), 0, 0, QStringLiteral("registro 90 depois do que traz o total geral (tipo 99)"));
    const QString tipoATotalizar = QStringLiteral("Tipo a ser totalizado");
    bool depoisDeBrancos = false;
    for (int k = 0; k < 9; ++k) {
        const char* par = p + 30 + 10 * k;
        const int ini = 31 + 10 * k;
        if (SoBrancos(par, 10)) {
            depoisDeBrancos = true;
            continue;
        }
        if (depoisDeBrancos || !SoDigitos(par, 10)) {
            erro90(QStringLiteral("Tipo a ser totalizado/Total de registros"), ini, ini + 9,
                   depoisDeBrancos ? QStringLiteral("par de totalização depois de posições em branco")
                                   : QStringLiteral("par de totalização com caractere que não é dígito"));
            continue;
        }
        const int t = int(ValorDigitos(par, 2));
        const qint64 total = ValorDigitos(par + 2, 8);
        if (t == 99) {
            total99 = total;
            linha99 = linha;
            ini99 = ini;
            if (k < 8 && !SoBrancos(par + 10, 120 - (ini + 9)))
                erro90(tipoATotalizar, ini, ini + 1, QStringLiteral("o total geral (tipo 99) deve ser o último par"));
            break;
        }
        if (t == 10 || t == 11 || t == 90) {
            erro90(tipoATotalizar, ini, ini + 1, QStringLiteral("o tipo %1 não é totalizado no registro 90").arg(t));
            continue;
        }
        if (declarados.count(t)) {
            erro90(tipoATotalizar, ini, ini + 1,
                   QStringLiteral("tipo %1 totalizado mais de uma vez").arg(t, 2, 10, QLatin1Char('0')));
            continue;
        }
        declarados[t] = Declarado90{total, linha, ini};
    }
    if (!SoBrancos(p + 120, 5))
        problemaDaLinha(Reg90, QStringLiteral("Brancos"), 121, 125, TGravidadeSintegra::Aviso,
                        QStringLiteral("posições reservadas a brancos com conteúdo"));
    linhas90.emplace_back(linha, EhDigito(p[125]) ? p[125] - '0' : -1);
}

// A record of full width with no bad byte: its fields, its place within its type, the checks of
// its type, and its links to other records, in that order.
void TClaConferenteSintegra::Estado::confereRegistro(int tipo, const char* p) {
    if (tipo == Reg88Outro) {
        problemas.Poe(
            linha, tipo, QStringLiteral("Subtipo"), 3, 3, TGravidadeSintegra::Aviso,
            QStringLiteral("subtipo de registro 88 não conferido: \"%1\"").arg(TextoDosBytes(p + 2, 6).trimmed()),
            false);
        return;
    }
    campos.Linha(linha, problemas, produtos);
    if (tipo == Reg10)
        campos.Le10(p, ctx);
    campos.ConfereCampos(tipo, p, ctx);
    ordemInterna(tipo, p);
    campos.ConfereRegistro(tipo, p, ctx);
    switch (tipo) {
    case Reg90:
        confere90(p);
        break;
    case Reg50:
        notas.Nota50(p, linha, problemas);
        break;
    case Reg51:
        notas.Registro51(p, linha, problemas);
        break;
    case Reg53:
        notas.Registro53(p, linha, problemas);
        break;
    case Reg54:
        notas.Item54(p, linha, problemas);
        break;
    default:
        break;
    }
}

// One line of `n` bytes, its line end left out; `fimDeLinhaErrado` says what is wrong with its
// line end, if anything.
void TClaConferenteSintegra::Estado::confereLinha(const char* p, int n, const char* fimDeLinhaErrado) {
    ++linha;
    const int tipo = RegistroDaLinha(p, n);
    estrutura(tipo);
    if (tipo == RegDesconhecido)
        problemaDaLinha(
            tipo, QString(), n > 0 ? 1 : 0, std::min(n, 2), TGravidadeSintegra::Erro,
            QStringLiteral("tipo de registro desconhecido: \"%1\"").arg(TextoDosBytes(p, std::min(n, 3)).trimmed()));
    else
        ++linhasPorTipo[std::size_t(tipo)];
    if (n >= 2 && EhDigito(p[0]) && EhDigito(p[1]))
        ++porCodigo[std::size_t((p[0] - '0') * 10 + (p[1] - '0'))];
    if (n != kLarguraSintegra) {
        erroDaLinha(tipo, QStringLiteral("linha com %1 caracteres; o registro tem 126").arg(n));
    } else {
        const char* ruim = p + n;
        if (!SoAsciiVisivel(p, n))
            ruim = std::find_if(p, p + n, [](char c) { return ByteInvalido(static_cast<unsigned char>(c)); });
        if (ruim != p + n) {
            const int c = static_cast<unsigned char>(*ruim);
            const int pos = int(ruim - p) + 1;
            problemaDaLinha(tipo, QString(), pos, pos, TGravidadeSintegra::Erro,
                            c < 0x20 || c == 0x7F
                                ? QStringLiteral("caractere de controle (código %1)").arg(c)
                                : QStringLiteral("caractere que não existe em Windows-1252 (código %1)").arg(c));
        } else if (tipo != RegDesconhecido) {
            confereRegistro(tipo, p);
        }
    }
    if (fimDeLinhaErrado)
        erroDaLinha(tipo, QString::fromUtf8(fimDeLinhaErrado));
}

bool TClaConferenteSintegra::Estado::percorre(QIODevice& dispositivo) {
    reinicia();
    const qint64 tamanho = dispositivo.isSequential() ? 0 : dispositivo.size();
    auto avisoArquivo = [this](const QString& mensagem) {
        problemas.Poe(0, RegDesconhecido, QString(), 0, 0, TGravidadeSintegra::Aviso, mensagem, true);
    };
    if (!campos.TemTabelaCfop())
        avisoArquivo(QStringLiteral("tabela de CFOP não encontrada; os CFOP não foram conferidos com ela"));
    if (!campos.TemTabelaModelos())
        avisoArquivo(QStringLiteral("tabela de modelos não encontrada; os modelos não foram conferidos com ela"));

    // The bytes not yet checked are buf[ini, fim): whole lines are checked as they come, the rest
    // moved to the start before the next read.
    std::vector<char> buf(std::size_t(kMaiorLinha + kLeitura));
    qint64 ini = 0, fim = 0, lidos = 0, proximoAviso = 0;
    bool fimDoArquivo = false;
    // Within a line longer than kMaiorLinha, already reported: its bytes up to its line end are
    // skipped, whatever they hold, and it stays one line.
    bool descartando = false;
    auto falha = [this](const QString& mensagem) {
        erroLeitura = mensagem;
        problemas.Reinicia();
        return false;
    };
    for (;;) {
        for (;;) {
            const char* p = buf.data() + ini;
            if (descartando) {
                const auto* lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(fim - ini)));
                ini = lf ? ini + (lf - p) + 1 : fim;
                descartando = !lf;
                if (!lf)
                    break;
                continue;
            }
            // The notes are looked up at random in a set far bigger than the cache: the line some
            // way ahead (where it is when the records have the usual width) says which to fetch.
            if (fim - ini > kAdiante + kLarguraSintegra && p[kAdiante - 1] == '\n')
                notas.Antecipa(p + kAdiante);
            const auto* lf =
                static_cast<const char*>(std::memchr(p, '\n', std::size_t(std::min(fim - ini, kMaiorLinha))));
            if (lf) {
                const bool cr = lf > p && lf[-1] == '\r';
                confereLinha(p, int(lf - p) - (cr ? 1 : 0),
                             cr ? nullptr : "linha terminada só com LF; o fim de linha deve ser CR LF");
                ini += lf - p + 1;
            } else if (fim - ini >= kMaiorLinha) {
                ++linha;
                erroDaLinha(RegDesconhecido, QStringLiteral("linha com 4 MiB ou mais; o registro tem 126 caracteres"));
                ini += kMaiorLinha;
                descartando = true;
            } else {
                break;
            }
        }
        if (fimDoArquivo)
            break;
        std::memmove(buf.data(), buf.data() + ini, std::size_t(fim - ini));
        fim -= ini;
        ini = 0;
        const qint64 lido = dispositivo.read(buf.data() + fim, kLeitura);
        if (lido < 0)
            return falha(QStringLiteral("Erro ao ler o arquivo: %1").arg(dispositivo.errorString()));
        fimDoArquivo = lido == 0;
        fim += lido;
        lidos += lido;
        if (progresso && lidos >= proximoAviso) {
            proximoAviso = lidos + kPassoProgresso;
            if (!progresso(lidos, tamanho)) {
                cancelado = true;
                return falha(QStringLiteral("Conferência cancelada."));
            }
        }
    }
    if (descartando)
        erroDaLinha(RegDesconhecido, QStringLiteral("última linha sem CR LF"));
    // After the last line end only the end-of-file mark may come.
    const qint64 sobra = fim - ini;
    if (sobra > 0 && (sobra != 1 || buf[std::size_t(ini)] != '\x1A')) {
        const bool cr = buf[std::size_t(fim - 1)] == '\r';
        confereLinha(buf.data() + ini, int(sobra) - (cr ? 1 : 0), "última linha sem CR LF");
    }
    finaliza();
    if (progresso)
        progresso(lidos, tamanho);
    return true;
}

// The totals of register 90 against the lines of the file.
void TClaConferenteSintegra::Estado::totais90() {
    for (int t = 0; t < 100; ++t) {
        if (t == 10 || t == 11 || t == 90)
            continue;
        const qint64 real = porCodigo[std::size_t(t)];
        const QString nome = QStringLiteral("%1").arg(t, 2, 10, QLatin1Char('0'));
        const auto it = declarados.find(t);
        if (it == declarados.end()) {
            if (real > 0)
                erroFinal(ultimaLinha90, Reg90, QStringLiteral("Tipo a ser totalizado"), 0, 0,
                          QStringLiteral("o tipo %1 tem %2 registros e não está totalizado no registro 90")
                              .arg(nome)
                              .arg(real));
        } else if (it->second.total != real) {
            erroFinal(it->second.linha, Reg90, QStringLiteral("Total de registros"), it->second.ini + 2,
                      it->second.ini + 9,
                      QStringLiteral("total do tipo %1: o registro 90 informa %2, o arquivo tem %3")
                          .arg(nome)
                          .arg(it->second.total)
                          .arg(real));
        }
    }
    if (total99 < 0)
        erroFinal(ultimaLinha90, Reg90, QStringLiteral("Tipo a ser totalizado"), 0, 0,
                  QStringLiteral("falta o total geral (tipo 99) no último registro 90"));
    else if (total99 != linha)
        erroFinal(linha99, Reg90, QStringLiteral("Total de registros"), ini99 + 2, ini99 + 9,
                  QStringLiteral("total geral (tipo 99): o registro 90 informa %1, o arquivo tem %2 linhas")
                      .arg(total99)
                      .arg(linha));
    const int n90 = int(linhas90.size());
    problemas.NovaFonte();
    for (const auto& [lin, v] : linhas90)
        if (v != n90)
            erroFinal(lin, Reg90, QStringLiteral("Número de registros tipo 90"), 126, 126,
                      QStringLiteral("a posição 126 informa %1 registros 90; o arquivo tem %2")
                          .arg(v < 0 ? QStringLiteral("?") : QString::number(v))
                          .arg(n90));
}

// What only the whole file tells: registers 10, 11 and 90 as a whole, the totals, the notes and
// the product codes.
void TClaConferenteSintegra::Estado::finaliza() {
    problemas.NovaFonte();
    if (linha == 0) {
        erroFinal(0, RegDesconhecido, QString(), 0, 0, QStringLiteral("arquivo vazio"));
        problemas.Fecha();
        return;
    }
    if (linhasPorTipo[Reg10] == 0)
        erroFinal(0, RegDesconhecido, QString(), 0, 0, QStringLiteral("arquivo sem registro 10"));
    if (linhasPorTipo[Reg11] == 0)
        erroFinal(0, RegDesconhecido, QString(), 0, 0, QStringLiteral("arquivo sem registro 11"));
    if (linhasPorTipo[Reg10] > 1)
        erroFinal(0, Reg10, QString(), 0, 0, QStringLiteral("mais de um registro 10"));
    if (linhasPorTipo[Reg11] > 1)
        erroFinal(0, Reg11, QString(), 0, 0, QStringLiteral("mais de um registro 11"));
    if (linhas90.empty())
        erroFinal(0, RegDesconhecido, QString(), 0, 0, QStringLiteral("arquivo sem registro 90"));
    else
        totais90();
    notas.ConfereFim(problemas);
    produtos.ConfereFim(problemas);
    problemas.Fecha();
}

// ---------------------------------------------------------------------------------------------

TClaConferenteSintegra::TClaConferenteSintegra(const QString& tabPath) : d(std::make_unique<Estado>(tabPath)) {}

TClaConferenteSintegra::~TClaConferenteSintegra() = default;

void TClaConferenteSintegra::SetProgresso(Progresso progresso) {
    d->progresso = std::move(progresso);
}

bool TClaConferenteSintegra::ConfereArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        d->reinicia();
        d->erroLeitura = QStringLiteral("Não consegui abrir o arquivo %1: %2").arg(caminho, f.errorString());
        return false;
    }
    return Confere(f);
}

bool TClaConferenteSintegra::Confere(QIODevice& dispositivo) {
    return d->percorre(dispositivo);
}

QString TClaConferenteSintegra::ErroLeitura() const {
    return d->erroLeitura;
}

bool TClaConferenteSintegra::Cancelado() const {
    return d->cancelado;
}

const QList<TProblemaSintegra>& TClaConferenteSintegra::Problemas() const {
    return d->problemas.Lista();
}

int TClaConferenteSintegra::MaxProblemasListados() {
    return TClaProblemasSintegra::kMaxListados;
}

qint64 TClaConferenteSintegra::Erros() const {
    return d->problemas.Erros();
}

qint64 TClaConferenteSintegra::Avisos() const {
    return d->problemas.Avisos();
}

qint64 TClaConferenteSintegra::Linhas() const {
    return d->linha;
}

QStringList TClaConferenteSintegra::ResumoPorTipo() const {
    return d->problemas.Resumo(d->linhasPorTipo);
}

QString TClaConferenteSintegra::Relatorio(const QString& nomeArquivo) const {
    return d->problemas.Relatorio(nomeArquivo, d->linha, ResumoPorTipo());
}
