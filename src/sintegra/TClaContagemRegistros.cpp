#include "sintegra/TClaContagemRegistros.h"

void TClaContagemRegistros::Adiciona(const QString& tipo, int qtd) {
    if (qtd <= 0)
        return;
    const QString chave = tipo.left(2);
    for (auto& linha : linhas_) {
        if (linha.TIPO == chave) {
            linha.QTD += qtd;
            return;
        }
    }
    linhas_.append(TContagemRegistro{chave, qtd});
}

int TClaContagemRegistros::Quantidade(const QString& tipo) const {
    for (const auto& linha : linhas_)
        if (linha.TIPO == tipo.left(2))
            return linha.QTD;
    return 0;
}
