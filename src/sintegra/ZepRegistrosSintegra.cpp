#include "sintegra/ZepRegistrosSintegra.h"

#include "sintegra/ZepSintegraFormato.h"

namespace {

// Register 10 cuts the name and the city by the stored length: a value that fits is trimmed and
// padded, a longer one gives its first characters as stored.
QString cortaPeloArmazenado(const QString& valor, int largura) {
    return valor.size() <= largura ? CampoX(valor, largura) : valor.left(largura);
}

QString campoFax(const QString& fax) {
    return CampoNCorta(fax, 10);
}

} // namespace

QString MontaRegistro10(const TDadosInformante& inf, const TClaPeriodoSintegra& periodo, int natureza, int finalidade) {
    QString r = QStringLiteral("10");
    r += MontaCGC(inf.CNPJ);
    r += CampoXCorta(inf.IE, 14);
    r += cortaPeloArmazenado(inf.RazSocial, 35);
    r += cortaPeloArmazenado(inf.Municipio, 30);
    r += CampoXCorta(inf.UF, 2);
    r += campoFax(inf.Fax);
    r += CampoData(periodo.PrimeiroDia());
    r += CampoData(periodo.UltimoDia());
    r += QLatin1Char('3'); // layout of Convênio 57/95 as amended by 76/03
    r += QString::number(natureza);
    r += QString::number(finalidade);
    return r;
}

QString MontaRegistro11(const TDadosInformante& inf) {
    QString r = QStringLiteral("11");
    r += CampoXCorta(inf.Logradouro, 34);
    r += CampoNCorta(inf.Numero, 5);
    r += CampoXCorta(inf.Complemento, 22);
    r += CampoXCorta(inf.Bairro, 15);
    r += CampoNCorta(inf.Cep, 8);
    r += CampoXCorta(inf.Contato, 28);
    r += CampoN(inf.Fone.left(12), 12);
    return r;
}

QString MontaRegistro88(TTipo88 tipo, const QString& cnpjInformante) {
    const bool entradas = tipo == TTipo88::SemEntradas;
    QString r = entradas ? QStringLiteral("88SME") : QStringLiteral("88SMS");
    r += MontaCGC(cnpjInformante);
    r += entradas ? QStringLiteral("SEM MOVIMENTO DE ENTRADAS") : QStringLiteral("SEM MOVIMENTO DE SAÍDAS");
    return CampoX(r, kTamanhoRegistro);
}

QStringList MontaRegistros90(const QString& cnpjInformante, const QString& ieInformante,
                             const TClaContagemRegistros& contagem, int qtdRegistrosAntes) {
    const QString cabecalho = QStringLiteral("90") + MontaCGC(cnpjInformante) + CampoX(ieInformante, 14);
    // The total goes in last, once the number of 90 lines is known; its width is fixed, so the
    // placeholder does not change where lines break.
    // Pairs end at position 120; 121-125 are blanks and 126 the line count.
    constexpr int kFimDosPares = 120;
    const QString marcador = QStringLiteral("99") + QString(8, QLatin1Char('#'));

    QStringList pares;
    for (const auto& linha : contagem.Linhas())
        pares << CampoX(linha.TIPO, 2).left(2) + CampoN(QString::number(linha.QTD), 8);
    pares << marcador;

    QStringList linhas;
    QString atual = cabecalho;
    for (const QString& par : pares) {
        if (atual.size() + par.size() > kFimDosPares) {
            linhas << atual;
            atual = cabecalho;
        }
        atual += par;
    }
    linhas << atual;

    const int qtd90 = int(linhas.size());
    const QString total = CampoN(QString::number(qtdRegistrosAntes + qtd90), 8);
    // Position 126 tells how many 90 lines the file has (one digit; the ten countable types never
    // need more than two lines).
    const QString quantidade = QString::number(qtd90).right(1);
    for (QString& linha : linhas) {
        linha.replace(marcador, QStringLiteral("99") + total);
        linha = CampoX(linha, kTamanhoRegistro - 1) + quantidade;
    }
    return linhas;
}
