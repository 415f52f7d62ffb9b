#pragma once
// The reference month of a generation run: typed as mm/aaaa (the slash optional), kept as the
// six digits MMYYYY that the period columns of the database hold.

#include <QDate>
#include <QString>

class TClaPeriodoSintegra {
public:
    TClaPeriodoSintegra() = default;
    // Reads "MMYYYY" or "MM/YYYY" (blanks around ignored). Anything that is not a real month
    // leaves the period invalid.
    explicit TClaPeriodoSintegra(const QString& texto);

    bool IsValido() const { return primeiroDia_.isValid(); }
    QString Texto() const { return texto_; } // as given, trimmed

    QString MesAno() const;      // MMYYYY
    QString MesAnoBarra() const; // MM/YYYY
    QDate PrimeiroDia() const { return primeiroDia_; }
    QDate UltimoDia() const;
    int Mes() const { return primeiroDia_.month(); }
    int Ano() const { return primeiroDia_.year(); }

private:
    QString texto_;
    QDate primeiroDia_;
};
