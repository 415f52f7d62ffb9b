/*
 * Conversions shared by the spreadsheet writers. They turn a cell's stored value into the decimal
 * text, date, serial day count or double that a writer puts in the file. They also give the date
 * format a column uses and the width in characters a value takes, which sizes its column. Scaled
 * numbers (Escala > 0) stay whole units until the last conversion.
 */
#include "export/ZepExportacao.h"

#include "common/ZepUtil.h"

#include <QDateTime>

namespace ZepExportacao {

QString TextoNumero(const QVariant& valor, int escala) {
    if (valor.isNull())
        return QString();
    QString texto;
    // With a scale, the value is read as whole units and handed to DecimalText with that scale.
    // Doubles and floats keep up to 15 significant digits, and anything else is read as a whole
    // number.
    if (escala > 0)
        texto = DecimalText(valor.toLongLong(), escala, escala);
    else if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
        texto = QString::number(valor.toDouble(), 'g', 15);
    else
        texto = QString::number(valor.toLongLong());
    // Every '.' becomes ',', so a double 1.5 gives "1,5".
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return texto;
}

QDate DataCelula(const QVariant& valor) {
    if (valor.isNull())
        return QDate();
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate();
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().date();
    return QDate::fromString(valor.toString(), QStringLiteral("dd/MM/yyyy"));
}

double SerialPlanilha(const QDate& data) {
    // 30/12/1899 is day 0, so 01/01/1900 gives 2; QDate::daysTo yields 0 when the date is invalid.
    return double(QDate(1899, 12, 30).daysTo(data));
}

double NumeroPlanilha(const QVariant& valor, int escala) {
    if (escala <= 0)
        return valor.toDouble();
    // Escala 2 gives a divisor of 100, so the stored 12345 becomes 123.45.
    qint64 divisor = 1;
    for (int i = 0; i < escala; ++i)
        divisor *= 10;
    // The one conversion to a float: the file stores numbers as doubles.
    return double(valor.toLongLong()) / double(divisor);
}

QString FormatoData(const TColunaExportacao& coluna) {
    return coluna.Formato.isEmpty() ? QStringLiteral("dd/mm/yyyy") : coluna.Formato;
}

int LarguraTexto(const TColunaExportacao& coluna, const QVariant& valor) {
    switch (coluna.Tipo) {
    case TTipoCampo::Texto:
        return int(valor.toString().size());
    case TTipoCampo::Numero: {
        // Thousands separators add one character per three digits.
        const QString t = TextoNumero(valor, coluna.Escala);
        // The digits before the ',' are counted. For "1234567,89" that is 7, so a format
        // containing ',' adds (7 - 1) / 3 = 2 characters to the 10 of the text, giving 12.
        const int digitos = int(t.indexOf(QLatin1Char(',')) < 0 ? t.size() : t.indexOf(QLatin1Char(',')));
        return int(t.size()) + (coluna.Formato.contains(QLatin1Char(',')) ? (digitos - 1) / 3 : 0);
    }
    case TTipoCampo::Data:
        return DataCelula(valor).isValid() ? int(FormatoData(coluna).size()) : 0;
    case TTipoCampo::Outro:
        break;
    }
    return 0;
}

} // namespace ZepExportacao
