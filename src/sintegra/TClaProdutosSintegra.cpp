#include "sintegra/TClaProdutosSintegra.h"

#include <QLocale>

TClaProdutosSintegra::TClaProdutosSintegra() : collator_(QLocale::system()) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

qsizetype TClaProdutosSintegra::posicao(const QString& produto, bool& achou) const {
    qsizetype lo = 0;
    qsizetype hi = codigos_.size();
    achou = false;
    while (lo < hi) {
        const qsizetype meio = (lo + hi) / 2;
        int c = collator_.compare(codigos_.at(meio), produto);
        // A collator may call texts equal that differ in letter case only; anything else that it
        // cannot tell apart still needs a fixed order.
        if (c == 0 && codigos_.at(meio).compare(produto, Qt::CaseInsensitive) != 0)
            c = codigos_.at(meio).compare(produto, Qt::CaseInsensitive);
        if (c == 0) {
            achou = true;
            return meio;
        }
        if (c < 0)
            lo = meio + 1;
        else
            hi = meio;
    }
    return lo;
}

bool TClaProdutosSintegra::Adiciona(const QString& produto) {
    bool achou = false;
    const qsizetype i = posicao(produto, achou);
    if (achou)
        return false;
    codigos_.insert(i, produto);
    return true;
}

bool TClaProdutosSintegra::Contem(const QString& produto) const {
    bool achou = false;
    posicao(produto, achou);
    return achou;
}
