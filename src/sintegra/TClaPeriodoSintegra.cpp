#include "sintegra/TClaPeriodoSintegra.h"

#include "common/ZepUtil.h"

TClaPeriodoSintegra::TClaPeriodoSintegra(const QString& texto) : texto_(texto.trimmed()) {
    QString digitos = texto_;
    if (digitos.size() == 7 && digitos.at(2) == QLatin1Char('/'))
        digitos.remove(2, 1);
    if (digitos.size() != 6)
        return;
    for (QChar c : digitos)
        if (!IsDigitChar(c))
            return;
    const int mes = digitos.left(2).toInt();
    const int ano = digitos.mid(2).toInt();
    // Year 0 does not exist in the calendar the dates are written in.
    if (mes < 1 || mes > 12 || ano < 1)
        return;
    primeiroDia_ = QDate(ano, mes, 1);
}

QString TClaPeriodoSintegra::MesAno() const {
    if (!IsValido())
        return QString();
    return QStringLiteral("%1%2").arg(Mes(), 2, 10, QLatin1Char('0')).arg(Ano(), 4, 10, QLatin1Char('0'));
}

QString TClaPeriodoSintegra::MesAnoBarra() const {
    const QString s = MesAno();
    return s.isEmpty() ? s : s.left(2) + QLatin1Char('/') + s.mid(2);
}

QDate TClaPeriodoSintegra::UltimoDia() const {
    return IsValido() ? LastDayOfMonth(primeiroDia_) : QDate();
}
