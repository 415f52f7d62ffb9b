// The checker of SINTEGRA files: a month the program generated passes, and each kind of fault
// put into it is reported alone, at its line, under its field.
#include "TestSupport.h"
#include "sintegra/TClaConferenteSintegra.h"
#include "sintegra/ZepBytesSintegra.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <tuple>

namespace {

using Linhas = QList<QByteArray>;

// The generated month of the fixture, with a counterpart whose CNPJ is valid and the entry from
// another state under its interstate CFOP, so that nothing in it is wrong.
Linhas mesCorreto() {
    QFile f(FixturePath(QStringLiteral("sintegra/mes_notas_022024.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    bytes.replace("99888777000166", "99888777000100");
    bytes.replace("MG551  0010051102T", "MG551  0010052102T");
    bytes.replace("551  0010051102040001", "551  0010052102040001");
    Linhas linhas = bytes.split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (QByteArray& l : linhas)
        l.chop(1); // the CR
    return linhas;
}

QByteArray juntaCRLF(const Linhas& linhas) {
    QByteArray out;
    for (const QByteArray& l : linhas)
        out += l + "\r\n";
    return out;
}

QByteArray campo(QByteArray linha, int ini, const QByteArray& valor) {
    linha.replace(ini - 1, valor.size(), valor);
    return linha;
}

// Writes the 90 line again after lines were added, so that only the fault under test remains.
void refaz90(Linhas& linhas) {
    linhas.removeLast();
    std::map<QByteArray, int> porTipo;
    for (const QByteArray& l : linhas)
        if (!l.startsWith("10") && !l.startsWith("11"))
            porTipo[l.left(2)]++;
    QByteArray r = "9011222333000181110042490114  ";
    for (const auto& [tipo, n] : porTipo)
        r += tipo + QByteArray::number(n).rightJustified(8, '0');
    r += "99" + QByteArray::number(linhas.size() + 1).rightJustified(8, '0');
    linhas << r.leftJustified(125, ' ') + "1";
}

struct Esperado {
    qint64 linha;
    const char* tipo;
    const char* campo; // "" when the problem is not a field's
    const char* trecho;
    TGravidadeSintegra gravidade = TGravidadeSintegra::Erro;
    bool estrutura = false; // of the file's making, not of the data it reports
};
constexpr auto E = TGravidadeSintegra::Erro;

struct Caso {
    const char* nome;
    std::function<QByteArray(Linhas)> arquivo;
    std::vector<Esperado> esperados;
};

QStringList textos(const QList<TProblemaSintegra>& problemas) {
    QStringList t;
    for (const auto& p : problemas)
        t << p.Texto();
    return t;
}

QList<TProblemaSintegra> confere(const QByteArray& bytes, TClaConferenteSintegra& c) {
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    EXPECT_TRUE(c.Confere(b));
    return c.Problemas();
}

} // namespace

TEST(ConferenteSintegra, MesGeradoNaoTemProblema) {
    const Linhas linhas = mesCorreto();
    ASSERT_EQ(linhas.size(), 16);
    TClaConferenteSintegra c(SourceTabelasPath());
    const auto problemas = confere(juntaCRLF(linhas), c);
    for (const auto& p : problemas)
        ADD_FAILURE() << qPrintable(p.Texto());
    EXPECT_EQ(c.Erros(), 0);
    EXPECT_EQ(c.Linhas(), 16);

    // The month as the program wrote it: the entry from another state under an intrastate CFOP is
    // only suspicious.
    QFile f(FixturePath(QStringLiteral("sintegra/mes_notas_022024.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    confere(f.readAll(), c);
    EXPECT_EQ(c.Erros(), 0);
    EXPECT_EQ(c.Avisos(), 1);
    EXPECT_TRUE(c.ResumoPorTipo().contains(QStringLiteral("50: 0 erros, 1 aviso")));
}

TEST(ConferenteSintegra, CadaFalhaApontadaNaSuaLinha) {
    const std::vector<Caso> casos = {
        {"linha de 127 caracteres",
         [](Linhas l) {
             l[1] += ' ';
             return juntaCRLF(l);
         },
         {{2, "11", "", "linha com 127 caracteres", E, true}}},
        {"fim de linha só LF",
         [](Linhas l) {
             QByteArray b = juntaCRLF(l);
             b.remove(l[0].size() + 2 + l[1].size(), 1); // the CR of line 2
             return b;
         },
         {{2, "11", "", "só com LF", E, true}}},
        {"última linha sem CR LF",
         [](Linhas l) {
             QByteArray b = juntaCRLF(l);
             b.chop(2);
             return b;
         },
         {{16, "90", "", "última linha sem CR LF", E, true}}},
        {"total de um tipo errado no 90",
         [](Linhas l) {
             l[15] = campo(l[15], 33, "00000006");
             return juntaCRLF(l);
         },
         {{16, "90", "Total de registros", "total do tipo 50: o registro 90 informa 6, o arquivo tem 5", E, true}}},
        {"total geral errado",
         [](Linhas l) {
             l[15] = campo(l[15], 83, "00000017");
             return juntaCRLF(l);
         },
         {{16, "90", "Total de registros", "informa 17, o arquivo tem 16 linhas", E, true}}},
        {"posição 126 do 90 errada",
         [](Linhas l) {
             l[15] = campo(l[15], 126, "2");
             return juntaCRLF(l);
         },
         {{16, "90", "Número de registros tipo 90", "informa 2 registros 90; o arquivo tem 1", E, true}}},
        {"CNPJ inválido",
         [](Linhas l) {
             // A note of model 06, which has no items, so the CNPJ is its only fault.
             QByteArray n = campo(campo(l[3], 3, "99888777000199"), 31, "20240208");
             n = campo(campo(campo(n, 39, "SP06"), 46, "000009"), 52, "1253");
             l.insert(7, n);
             refaz90(l);
             return juntaCRLF(l);
         },
         {{8, "50", "CNPJ", "CNPJ ou CPF inválido: 99888777000199"}}},
        {"CNPJ com um só dígito verificador errado; CPF válido",
         [](Linhas l) {
             // Notes of model 06 as above: the second digit wrong, a valid CPF, the first digit wrong.
             for (const char* doc : {"99888777000110", "00011144477735", "99888777000101"}) {
                 QByteArray n = campo(campo(l[3], 3, doc), 31, "20240208");
                 l.insert(7, campo(campo(campo(n, 39, "SP06"), 46, "000009"), 52, "1253"));
             }
             refaz90(l);
             return juntaCRLF(l);
         },
         {{8, "50", "CNPJ", "CNPJ ou CPF inválido: 99888777000101"},
          {10, "50", "CNPJ", "CNPJ ou CPF inválido: 99888777000110"}}},
        {"data fora do período",
         [](Linhas l) {
             l[6] = campo(l[6], 31, "20240308");
             return juntaCRLF(l);
         },
         {{7, "50", "Data de emissão ou recebimento", "fora do período do registro 10: 20240308"}}},
        {"item sem a sua nota",
         [](Linhas l) {
             l.insert(13, campo(l[12], 22, "001009"));
             refaz90(l);
             return juntaCRLF(l);
         },
         {{14, "54", "CNPJ/Modelo/Série/Número/CFOP", "item sem nota fiscal (registro 50)"}}},
        {"produto sem 75",
         [](Linhas l) {
             l[12] = campo(l[12], 38, "D4");
             return juntaCRLF(l);
         },
         {{13, "54", "Código do produto", "produto D4 sem registro 75"}}},
        {"produto com 75 de outra grafia",
         [](Linhas l) {
             l[12] = campo(l[12], 38, "c3");
             return juntaCRLF(l);
         },
         {{13, "54", "Código do produto", "produto c3 com registro 75 escrito com outras maiúsculas e minúsculas",
           TGravidadeSintegra::Aviso}}},
        {"GNRE paga no mês seguinte ao de referência",
         [](Linhas l) {
             l.insert(13, QByteArray("5511222333000181110042490114  20240305SPSP0010001") +
                              QByteArray("123").leftJustified(20, ' ') + "000000001000020240310022024" +
                              QByteArray(30, ' '));
             refaz90(l);
             return juntaCRLF(l);
         },
         {{14, "55", "Data da GNRE", "data fora do período do registro 10: 20240305", TGravidadeSintegra::Aviso}}},
        {"75 sem uso",
         [](Linhas l) {
             l.insert(15, campo(l[14], 19, "Z9"));
             refaz90(l);
             return juntaCRLF(l);
         },
         {{16, "75", "Código do produto ou serviço", "sem uso no arquivo: Z9", TGravidadeSintegra::Aviso}}},
        {"IE inválida para a UF",
         [](Linhas l) {
             l[2] = campo(l[2], 17, "110042490115");
             return juntaCRLF(l);
         },
         {{3, "50", "Inscrição estadual", "inválida para a UF SP: 110042490115"}}},
        {"CFOP fora da tabela",
         [](Linhas l) {
             // The item keeps following its note.
             l[2] = campo(l[2], 52, "5999");
             l[9] = campo(l[9], 28, "5999");
             return juntaCRLF(l);
         },
         {{3, "50", "CFOP", "inexistente na tabela: 5999"}, {10, "54", "CFOP", "inexistente na tabela: 5999"}}},
        {"tipo desconhecido",
         [](Linhas l) {
             l.insert(14, QByteArray("58").leftJustified(126, ' '));
             refaz90(l);
             return juntaCRLF(l);
         },
         {{15, "", "", "tipo de registro desconhecido: \"58\"", E, true}}},
        {"registro depois do 90",
         [](Linhas l) {
             l.append(l[14]);
             return juntaCRLF(l);
         },
         {{17, "75", "", "registro depois do registro 90", E, true},
          {16, "90", "Total de registros", "o registro 90 informa 2, o arquivo tem 3", E, true},
          {16, "90", "Total de registros", "o registro 90 informa 16, o arquivo tem 17 linhas", E, true}}},
        {"50 de nota denegada e de número inutilizado: CFOP guardado, fora da tabela",
         [](Linhas l) {
             for (const char* situacao : {"2", "4"}) {
                 QByteArray n = campo(campo(l[3], 31, "20240208"), 46, situacao[0] == '2' ? "000091" : "000092");
                 n = campo(campo(n, 52, "5000"), 57, QByteArray(65, '0') + "0000");
                 l.insert(7, campo(n, 126, situacao));
             }
             refaz90(l);
             return juntaCRLF(l);
         },
         {}},
        {"mesma nota, CFOP e alíquota em dois registros 50",
         [](Linhas l) {
             // Model 06 notes, which have no items; the third line is the same note at another rate.
             const QByteArray n =
                 campo(campo(campo(campo(l[3], 31, "20240208"), 39, "SP06"), 46, "000009"), 52, "1253");
             l.insert(7, n);
             l.insert(8, n);
             l.insert(9, campo(n, 122, "0700"));
             refaz90(l);
             return juntaCRLF(l);
         },
         {{9, "50", "CNPJ/Modelo/Série/Número/CFOP/Alíquota",
           "registro 50 repetido: a linha 8 já traz a mesma nota com o mesmo CFOP e a mesma alíquota"}}},
        {"soma dos itens diferente do total da nota",
         [](Linhas l) {
             l[9] = campo(l[9], 63, "000000000900");
             return juntaCRLF(l);
         },
         {{3, "50", "Valor total", "soma dos itens (54) e da ST (53), 9,00, difere do total da nota (50), 100,00",
           TGravidadeSintegra::Aviso}}},
    };

    TClaConferenteSintegra c(SourceTabelasPath());
    const Linhas base = mesCorreto();
    ASSERT_EQ(base.size(), 16);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto problemas = confere(caso.arquivo(base), c);
        const QStringList obtidos = textos(problemas);
        ASSERT_EQ(problemas.size(), qsizetype(caso.esperados.size())) << qPrintable(obtidos.join(QLatin1Char('\n')));
        for (const Esperado& e : caso.esperados) {
            const auto it = std::find_if(problemas.begin(), problemas.end(), [&](const TProblemaSintegra& p) {
                return p.linha == e.linha && p.tipo == QLatin1String(e.tipo) &&
                       (*e.campo ? p.campo.startsWith(QString::fromUtf8(e.campo)) : p.campo.isEmpty()) &&
                       p.mensagem.contains(QString::fromUtf8(e.trecho)) && p.gravidade == e.gravidade &&
                       p.estrutura == e.estrutura;
            });
            EXPECT_NE(it, problemas.end()) << "esperado na linha " << e.linha << ": " << e.trecho;
        }
    }
}

// Bytes of the file quoted in a message read as Windows-1252, with control characters shown as
// "?"; an empty line has no positions to point at.
TEST(ConferenteSintegra, TextoDosBytesDoArquivo) {
    Linhas linhas = mesCorreto();
    ASSERT_EQ(linhas.size(), 16);
    linhas.insert(14, QByteArray("\x80"
                                 "8")
                          .leftJustified(126, ' '));
    linhas.insert(14, QByteArray("\x1A"
                                 "8")
                          .leftJustified(126, ' '));
    linhas.insert(14, QByteArray());
    TClaConferenteSintegra c(SourceTabelasPath());
    const QStringList obtidos = textos(confere(juntaCRLF(linhas), c));
    const QString todos = obtidos.join(QLatin1Char('\n'));
    EXPECT_TRUE(obtidos.contains(QStringLiteral("Linha 15: erro: tipo de registro desconhecido: \"\"")))
        << qPrintable(todos);
    EXPECT_TRUE(todos.contains(QStringLiteral("Linha 16, posições 1-2: erro: tipo de registro desconhecido: \"?8\"")))
        << qPrintable(todos);
    EXPECT_TRUE(todos.contains(QStringLiteral("Linha 17, posições 1-2: erro: tipo de registro desconhecido: \"€8\"")))
        << qPrintable(todos);
}

// A line of 4 MiB or more is one line, however it ends: the faults after it are reported on their
// own lines, and the count of lines agrees with the file.
TEST(ConferenteSintegra, LinhaGiganteContaComoUmaLinha) {
    for (const char* fim : {"\r\n", "\n"}) {
        Linhas linhas = mesCorreto();
        ASSERT_EQ(linhas.size(), 16);
        QByteArray bytes = juntaCRLF(linhas.mid(0, 9)) + QByteArray((5 << 20) + 3, 'A') + fim;
        Linhas resto = linhas.mid(9);
        resto[1].replace(2, 14, "11222333000199"); // a CNPJ that fails its check digits, on line 12
        bytes += juntaCRLF(resto);
        TClaConferenteSintegra c(SourceTabelasPath());
        const QStringList obtidos = textos(confere(bytes, c));
        EXPECT_EQ(c.Linhas(), 17) << fim;
        EXPECT_TRUE(
            obtidos.contains(QStringLiteral("Linha 10: erro: linha com 4 MiB ou mais; o registro tem 126 caracteres")))
            << qPrintable(obtidos.join(QLatin1Char('\n')));
        EXPECT_TRUE(
            obtidos.filter(QStringLiteral("CNPJ ou CPF inválido")).value(0).startsWith(QStringLiteral("Linha 12,")))
            << qPrintable(obtidos.join(QLatin1Char('\n')));
        EXPECT_TRUE(obtidos.filter(QStringLiteral("Linha 11")).isEmpty())
            << qPrintable(obtidos.join(QLatin1Char('\n')));
    }
}

// Fields of digits are read eight bytes at a time: every width and every byte next to the digits
// (the ones just below '0' and above '9', high bytes whose carry could spill) give what reading
// them one by one gives.
TEST(ConferenteSintegra, DigitosLidosComoUmByteDeCadaVez) {
    const QByteArray vizinhos = QByteArray("/:") + char(0x00) + char(0x3F) + char(0xB0) + char(0xFA) + char(0xFF) + ' ';
    for (int n = 1; n <= 18; ++n) {
        QByteArray digitos(n + 8, '0');
        for (int i = 0; i < n; ++i)
            digitos[i] = char('0' + (i * 7 + n) % 10);
        const QByteArray campo = digitos.left(n);
        EXPECT_TRUE(SoDigitos(digitos.constData(), n)) << n;
        EXPECT_EQ(ValorDigitos(digitos.constData(), n), campo.toLongLong()) << n;
        EXPECT_EQ(ValorDigitos(QByteArray(n, '9').append(8, ' ').constData(), n), QByteArray(n, '9').toLongLong());
        for (int i = 0; i < n; ++i)
            for (const char c : vizinhos) {
                QByteArray errado = digitos;
                errado[i] = c;
                EXPECT_FALSE(SoDigitos(errado.constData(), n)) << n << " " << i << " " << int(uchar(c));
            }
        // What follows the field does not count.
        QByteArray seguido = digitos;
        seguido[n] = 'X';
        EXPECT_TRUE(SoDigitos(seguido.constData(), n)) << n;
        EXPECT_EQ(ValorDigitos(seguido.constData(), n), campo.toLongLong()) << n;
    }
}

// With more problems than the list keeps, the list holds the first ones by line, those found at
// the end of the check (the file's own, at its start) included.
TEST(ConferenteSintegra, ListaCheiaGuardaOsPrimeirosPorLinha) {
    const QByteArray linha = QByteArray("58").leftJustified(126, ' ') + "\r\n";
    QByteArray bytes;
    for (int i = 0; i <= TClaConferenteSintegra::MaxProblemasListados(); ++i)
        bytes += linha;
    TClaConferenteSintegra c(SourceTabelasPath());
    const QList<TProblemaSintegra> problemas = confere(bytes, c);
    ASSERT_EQ(problemas.size(), TClaConferenteSintegra::MaxProblemasListados());
    QStringList doArquivo;
    for (const auto& p : problemas)
        if (p.linha == 0)
            doArquivo << p.mensagem;
    EXPECT_EQ(doArquivo,
              QStringList({QStringLiteral("arquivo sem registro 10"), QStringLiteral("arquivo sem registro 11"),
                           QStringLiteral("arquivo sem registro 90")}));
    // Lines 1 and 2 also have the wrong type for their place: one problem more each.
    EXPECT_EQ(problemas.last().linha, TClaConferenteSintegra::MaxProblemasListados() - 3 - 2);
}

// A device that cannot seek: its size is unknown, and it is read once, in order.
class Sequencial : public QIODevice {
public:
    explicit Sequencial(QByteArray dados) : dados_(std::move(dados)) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* destino, qint64 max) override {
        const qint64 n = std::min<qint64>(max, dados_.size() - lidos_);
        std::memcpy(destino, dados_.constData() + lidos_, std::size_t(n));
        lidos_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray dados_;
    qint64 lidos_ = 0;
};

// A big file read from memory gives the same report as the same bytes read as a stream, with the
// problems in line order past the list's limit: on one line the field first, then the missing
// note, then the line end.
TEST(ConferenteSintegra, ArquivoGrandeMesmoRelatorioLidoEmSequencia) {
    Linhas linhas = mesCorreto();
    ASSERT_EQ(linhas.size(), 16);
    // Copies of the first item, each with a non-digit quantity and the number of a note that does
    // not exist; some end with LF only. Enough of them to pass the limit of problems listed.
    const QByteArray item = campo(campo(linhas[9], 52, "X"), 22, "999999");
    const int copias = 75000;
    Linhas comCopias = linhas.mid(0, 10);
    for (int i = 0; i < copias; ++i)
        comCopias << item;
    linhas = comCopias + linhas.mid(10);
    refaz90(linhas);
    QByteArray bytes;
    for (qsizetype i = 0; i < linhas.size(); ++i)
        bytes += linhas[i] + (i >= 10 && i < 10 + copias && i % 1000 == 0 ? "\n" : "\r\n");
    ASSERT_GT(bytes.size(), 8 << 20);

    TClaConferenteSintegra direto(SourceTabelasPath()), emSequencia(SourceTabelasPath());
    const QList<TProblemaSintegra> problemas = confere(bytes, direto);
    Sequencial seq(bytes);
    ASSERT_TRUE(seq.open(QIODevice::ReadOnly));
    ASSERT_TRUE(emSequencia.Confere(seq));

    EXPECT_EQ(direto.Erros(), emSequencia.Erros());
    EXPECT_EQ(direto.Avisos(), emSequencia.Avisos());
    EXPECT_EQ(direto.ResumoPorTipo(), emSequencia.ResumoPorTipo());
    EXPECT_GE(direto.Erros(), 2 * copias);
    ASSERT_EQ(problemas.size(), TClaConferenteSintegra::MaxProblemasListados());
    ASSERT_EQ(emSequencia.Problemas().size(), problemas.size());
    for (qsizetype i = 0; i < problemas.size(); ++i)
        ASSERT_EQ(problemas[i].Texto(), emSequencia.Problemas()[i].Texto()) << "problema " << i;

    // Line 1001 is a copy that ends with LF only.
    QStringList linha1001;
    for (const auto& p : problemas)
        if (p.linha == 1001)
            linha1001 << p.Texto();
    ASSERT_EQ(linha1001.size(), 3) << qPrintable(linha1001.join(QLatin1Char('\n')));
    EXPECT_TRUE(linha1001[0].contains(QStringLiteral("campo Quantidade (52-62)"))) << qPrintable(linha1001[0]);
    EXPECT_TRUE(linha1001[1].contains(QStringLiteral("item sem nota fiscal"))) << qPrintable(linha1001[1]);
    EXPECT_TRUE(linha1001[2].contains(QStringLiteral("só com LF"))) << qPrintable(linha1001[2]);
}

// The same report from a big file read from memory and read as a stream, the faults of every kind
// that links lines (items and their notes, 51 and 53, product codes and their 75, the order within
// a type, a 90 in the middle) spread through it; then again with a second register 10 in the
// middle, which changes the period for the lines after it.
TEST(ConferenteSintegra, DefeitosEspalhadosMesmoRelatorioLidoEmSequencia) {
    const Linhas base = mesCorreto();
    ASSERT_EQ(base.size(), 16);
    const int copias = 6000;
    // Each copy of the month's notes gets numbers of its own: the copy in the first digits of the
    // number and in the series.
    auto numero = [](int copia, const QByteArray& linha, int ini) {
        const QByteArray n = campo(linha, ini, QByteArray::number(copia % 1000).rightJustified(3, '0'));
        return campo(n, ini - 2, QByteArray(1, char('0' + copia / 1000)));
    };
    Linhas linhas = {base[0], base[1]};
    for (const auto& [primeira, ultima, ini] : {std::tuple{2, 6, 46}, {7, 7, 44}, {8, 8, 46}, {9, 12, 22}})
        for (int c = 0; c < copias; ++c)
            for (int i = primeira; i <= ultima; ++i)
                linhas << numero(c, base[i], ini);
    const qsizetype itens = linhas.size() - 4 * copias;
    linhas << base[13] << base[14] << campo(base[14], 19, "SEM USO       ") << base[15];
    // Faults spread through the file.
    linhas[itens + 4 * 4000 + 1] = campo(linhas[itens + 4 * 4000 + 1], 38, "FALTA75       ");
    linhas[itens + 4 * 100] = campo(linhas[itens + 4 * 100], 38, "FALTA75       ");
    linhas[itens + 4 * 5000 + 2] = campo(linhas[itens + 4 * 5000 + 2], 63, "000000000001");
    linhas[itens + 4 * 2500 + 3] = campo(linhas[itens + 4 * 2500 + 3], 22, "999999");
    linhas[2 + 5 * copias + 3333] = campo(linhas[2 + 5 * copias + 3333], 44, "999999");
    linhas[2 + 6 * copias + 4444] = campo(linhas[2 + 6 * copias + 4444], 52, "5405");
    linhas[2 + 5 * 3000] = campo(linhas[2 + 5 * 3000], 31, "20240101");
    linhas.insert(2 + 5 * copias - 1, linhas[2 + 5 * 10]); // the same note again, far away
    refaz90(linhas);
    linhas.insert(2 + 5 * 4500, linhas.last());
    QByteArray bytes = juntaCRLF(linhas);
    ASSERT_GT(bytes.size(), 8 << 20);
    qsizetype primeiroUso = 0;
    while (!linhas[primeiroUso].contains("FALTA75"))
        ++primeiroUso;

    auto mesmoRelatorio = [](const QByteArray& arquivo) {
        TClaConferenteSintegra direto(SourceTabelasPath()), emSequencia(SourceTabelasPath());
        const QList<TProblemaSintegra> problemas = confere(arquivo, direto);
        Sequencial seq(arquivo);
        EXPECT_TRUE(seq.open(QIODevice::ReadOnly));
        EXPECT_TRUE(emSequencia.Confere(seq));
        EXPECT_EQ(direto.Relatorio(QStringLiteral("x")), emSequencia.Relatorio(QStringLiteral("x")));
        return textos(problemas).join(QLatin1Char('\n'));
    };
    const QString relatorio = mesmoRelatorio(bytes);
    for (const char* trecho :
         {"produto FALTA75 sem registro 75", "registro 75 de produto sem uso no arquivo: SEM USO",
          "difere do total da nota", "item sem nota fiscal", "registro 51 sem nota fiscal",
          "registro 53 sem nota fiscal", "registro fora da ordem dentro do tipo", "registro depois do registro 90"})
        EXPECT_TRUE(relatorio.contains(QString::fromUtf8(trecho))) << trecho << "\n" << qPrintable(relatorio);
    // The first use of a code is the one reported.
    EXPECT_TRUE(relatorio.contains(QStringLiteral("Linha %1, registro 54, campo Código do produto: erro: produto "
                                                  "FALTA75 sem registro 75")
                                       .arg(primeiroUso + 1)))
        << qPrintable(relatorio);

    const QByteArray outro10 = campo(base[0], 108, "2024030120240331") + "\r\n";
    bytes.insert(bytes.indexOf("\r\n", bytes.size() / 2) + 2, outro10);
    EXPECT_TRUE(mesmoRelatorio(bytes).contains(QStringLiteral("registro 10 fora da primeira linha")));
}

// Enough notes for the note set to grow several times: every item still finds its note and its
// amount, and only the two faults put in are reported.
TEST(ConferenteSintegra, MuitasNotasCadaItemAchaASua) {
    const Linhas base = mesCorreto();
    ASSERT_EQ(base.size(), 16);
    const QByteArray nota = base[2], item = base[9], produto = base[13];
    ASSERT_TRUE(nota.startsWith("50") && item.startsWith("54") && produto.startsWith("75"));
    const int notas = 80000, diferente = 41234;
    Linhas linhas = {base[0], base[1]};
    for (int k = 0; k < notas; ++k)
        linhas << campo(nota, 46, QByteArray::number(100000 + k));
    for (int k = 0; k < notas; ++k) {
        const QByteArray i = campo(item, 22, QByteArray::number(100000 + k));
        linhas << (k == diferente ? campo(i, 63, "000000009000") : i);
    }
    linhas << campo(item, 22, QByteArray::number(100000 + notas)); // no such note
    linhas << produto << base[15];
    refaz90(linhas);
    const QByteArray bytes = juntaCRLF(linhas);
    ASSERT_GT(bytes.size(), 8 << 20);

    TClaConferenteSintegra c(SourceTabelasPath());
    const QList<TProblemaSintegra> problemas = confere(bytes, c);
    const QStringList obtidos = textos(problemas);
    ASSERT_EQ(problemas.size(), 2) << qPrintable(obtidos.join(QLatin1Char('\n')));
    EXPECT_EQ(problemas[0].linha, 3 + diferente);
    EXPECT_TRUE(problemas[0].mensagem.contains(QStringLiteral("soma dos itens (54) e da ST (53), 90,00, difere do "
                                                              "total da nota (50), 100,00")))
        << qPrintable(obtidos[0]);
    EXPECT_EQ(problemas[1].linha, 3 + 2 * notas);
    EXPECT_TRUE(problemas[1].mensagem.contains(QStringLiteral("item sem nota fiscal"))) << qPrintable(obtidos[1]);
}

// Items whose notes come out of step with the notes' order still find exactly their own note: a
// note missing in the middle of an ordered run, notes without items (one, then three in a row), a
// reversed run and an item moved to the end. Any item given a neighbour's note would show as a sum
// that differs from its note's total.
TEST(ConferenteSintegra, ItensForaDaOrdemDasNotasAchamASua) {
    const Linhas base = mesCorreto();
    ASSERT_EQ(base.size(), 16);
    const QByteArray nota = base[2], item = base[9], produto = base[13];
    const int notas = 80000, semNota = 20000, semItens = 30000, semItens3 = 40000, invertidos = 50000, tardio = 60000;
    auto numero = [](int k) { return QByteArray::number(100000 + k); };
    auto semItem = [&](int k) { return k == semItens || (k >= semItens3 && k < semItens3 + 3); };
    Linhas linhas = {base[0], base[1]};
    std::vector<qint64> linha50(notas, 0);
    for (int k = 0; k < notas; ++k)
        if (k != semNota) {
            linhas << campo(nota, 46, numero(k));
            linha50[std::size_t(k)] = linhas.size();
        }
    std::vector<int> ordem;
    for (int k = 0; k < notas; ++k)
        if (!semItem(k) && k != tardio)
            ordem.push_back(k);
    const auto ini = std::find(ordem.begin(), ordem.end(), invertidos);
    std::reverse(ini, ini + 10);
    ordem.push_back(tardio);
    qint64 linhaSemNota = 0, linhaForaDeOrdem = 0;
    for (int k : ordem) {
        linhas << campo(item, 22, numero(k));
        if (k == semNota)
            linhaSemNota = linhas.size();
        if (k == invertidos + 8)
            linhaForaDeOrdem = linhas.size();
    }
    linhas << produto << base[15];
    refaz90(linhas);
    const QByteArray bytes = juntaCRLF(linhas);
    ASSERT_GT(bytes.size(), 8 << 20);

    TClaConferenteSintegra c(SourceTabelasPath());
    const QList<TProblemaSintegra> problemas = confere(bytes, c);
    const QStringList obtidos = textos(problemas);
    std::vector<std::pair<qint64, QString>> esperados = {
        {linhaSemNota, QStringLiteral("item sem nota fiscal")},
        {linha50[semItens], QStringLiteral("nota fiscal modelo 55 sem itens")},
        {linha50[semItens3], QStringLiteral("nota fiscal modelo 55 sem itens")},
        {linha50[semItens3 + 1], QStringLiteral("nota fiscal modelo 55 sem itens")},
        {linha50[semItens3 + 2], QStringLiteral("nota fiscal modelo 55 sem itens")},
        {linhaForaDeOrdem, QStringLiteral("fora da ordem")}};
    std::sort(esperados.begin(), esperados.end());
    ASSERT_EQ(problemas.size(), qsizetype(esperados.size())) << qPrintable(obtidos.join(QLatin1Char('\n')));
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        const auto& p = problemas[qsizetype(i)];
        EXPECT_EQ(p.linha, esperados[i].first) << qPrintable(obtidos[qsizetype(i)]);
        EXPECT_TRUE(p.mensagem.contains(esperados[i].second)) << qPrintable(obtidos[qsizetype(i)]);
    }
}

// A stray character in a numeric field is found wherever it sits in the record, on either side of
// byte 64 and in the last bytes, and only its own field is blamed.
TEST(ConferenteSintegra, NaoDigitoEmQualquerPosicao) {
    const Linhas linhas = mesCorreto();
    ASSERT_EQ(linhas.size(), 16);
    ASSERT_TRUE(linhas[9].startsWith("54"));
    const struct {
        int posicao;
        const char* campo;
    } casos[] = {{22, "Número (22-27)"},
                 {28, "CFOP (28-31)"},
                 {62, "Quantidade (52-62)"},
                 {63, "Valor do produto (63-74)"},
                 {64, "Valor do produto (63-74)"},
                 {65, "Valor do produto (63-74)"},
                 {111, "Valor do IPI (111-122)"},
                 {122, "Valor do IPI (111-122)"},
                 {123, "Alíquota do ICMS (123-126)"},
                 {126, "Alíquota do ICMS (123-126)"}};
    TClaConferenteSintegra c(SourceTabelasPath());
    for (const auto& caso : casos) {
        Linhas l = linhas;
        l[9][caso.posicao - 1] = '/';
        QStringList naoDigito;
        for (const TProblemaSintegra& p : confere(juntaCRLF(l), c))
            if (p.mensagem.contains(QStringLiteral("não é dígito")))
                naoDigito << p.Texto();
        ASSERT_EQ(naoDigito.size(), 1) << caso.posicao << ": " << qPrintable(naoDigito.join(QLatin1Char('\n')));
        EXPECT_TRUE(
            naoDigito[0].startsWith(QStringLiteral("Linha 10, registro 54, campo ") + QString::fromUtf8(caso.campo)))
            << qPrintable(naoDigito[0]);
    }
}

TEST(ConferenteSintegra, ArquivoVazioOuIlegivel) {
    TClaConferenteSintegra c(SourceTabelasPath());
    confere(QByteArray(), c);
    ASSERT_EQ(c.Problemas().size(), 1);
    EXPECT_EQ(c.Problemas().first().Texto(), QStringLiteral("Arquivo: erro: arquivo vazio"));

    EXPECT_FALSE(c.ConfereArquivo(QDir::temp().filePath(QStringLiteral("nao_existe_zep_conferir.txt"))));
    EXPECT_TRUE(c.ErroLeitura().startsWith(QStringLiteral("Não consegui abrir o arquivo")));
}

TEST(CliConferir, StatusDeSaida) {
    QTemporaryDir dir;
    const QString certo = dir.filePath(QStringLiteral("certo.txt")),
                  errado = dir.filePath(QStringLiteral("errado.txt"));
    Linhas linhas = mesCorreto();
    {
        QFile f(certo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(juntaCRLF(linhas));
    }
    linhas[15] = campo(linhas[15], 126, "3");
    {
        QFile f(errado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(juntaCRLF(linhas));
    }
    auto roda = [](const QStringList& args, QString* saida = nullptr) {
        QProcess p;
        p.start(QStringLiteral(ZEP_CLI_PATH), QStringList{QStringLiteral("conferir")} + args);
        if (!p.waitForFinished(60000))
            return -1;
        if (saida)
            *saida = QString::fromUtf8(p.readAllStandardOutput());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QString saida;
    EXPECT_EQ(roda({certo}, &saida), 0);
    EXPECT_TRUE(saida.contains(QStringLiteral("Total: 0 erros, "))) << qPrintable(saida);
    EXPECT_EQ(roda({certo, errado}, &saida), 1);
    EXPECT_TRUE(saida.contains(QStringLiteral("Linha 16, registro 90, campo Número de registros tipo 90 (126-126): "
                                              "erro: a posição 126 informa 3 registros 90; o arquivo tem 1")))
        << qPrintable(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("  90: 1 erro, 0 avisos"))) << qPrintable(saida);
    EXPECT_EQ(roda({certo, dir.filePath(QStringLiteral("nao_existe.txt"))}), 2);
    EXPECT_EQ(roda({}), 2);
}
