#pragma once
// The count table of a generation run (VTRegistros): one row per register type, in the order in
// which each type first appeared, with the number of records of that type. Register 90 reads it
// to write its totals.

#include <QList>
#include <QString>

struct TContagemRegistro {
    QString TIPO; // two characters ("61" for both 61 and 61R, "88" for 88SME and 88SMS)
    int QTD = 0;
};

class TClaContagemRegistros {
public:
    // Adds qtd records under the type; a count of 0 adds nothing (no row appears).
    void Adiciona(const QString& tipo, int qtd);
    int Quantidade(const QString& tipo) const;
    const QList<TContagemRegistro>& Linhas() const { return linhas_; }
    bool IsEmpty() const { return linhas_.isEmpty(); }

private:
    QList<TContagemRegistro> linhas_;
};
