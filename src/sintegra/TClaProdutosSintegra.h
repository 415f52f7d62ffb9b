#pragma once
// The product codes of a generation run: filled by the writers of registers 54, 61R and 74, read
// by the writer of register 75. Kept sorted in the system locale's order with letter case ignored;
// two codes that differ only in letter case are the same product (the first one added is kept).

#include <QCollator>
#include <QString>
#include <QStringList>

class TClaProdutosSintegra {
public:
    TClaProdutosSintegra();

    // Adds the code (as stored) unless the set already holds it; returns true when added.
    bool Adiciona(const QString& produto);
    bool Contem(const QString& produto) const;
    const QStringList& Codigos() const { return codigos_; }
    int Quantidade() const { return int(codigos_.size()); }

private:
    qsizetype posicao(const QString& produto, bool& achou) const;

    QCollator collator_;
    QStringList codigos_;
};
