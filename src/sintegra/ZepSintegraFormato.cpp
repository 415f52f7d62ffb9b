/*
 * Builds the fields of a record: text padded with blanks on the right, digits padded with '0' on
 * the left, cut forms that keep the first characters, and dates as yyyyMMdd.
 */
#include "sintegra/ZepSintegraFormato.h"

#include "common/ZepUtil.h"

QString CampoX(const QString& valor, int largura) {
    return PadRight(valor, largura, QLatin1Char(' '));
}

QString CampoXCorta(const QString& valor, int largura) {
    return CampoX(valor, largura).left(largura);
}

QString CampoN(const QString& valor, int largura) {
    return PadLeft(valor, largura, QLatin1Char('0'));
}

QString CampoNCorta(const QString& valor, int largura) {
    return CampoN(valor, largura).left(largura);
}

QString CampoData(const QDate& data) {
    return data.toString(QStringLiteral("yyyyMMdd"));
}

QString CampoIE(const QString& ie) {
    return CampoX(ie.trimmed().isEmpty() ? QStringLiteral("ISENTO") : ie, 14);
}

QString MontaCGC(const QString& cgc) {
    return CampoN(cgc, 14);
}

QString ExtractNumNF(const QString& numnf) {
    // Example: "12345" pads to "000012345", and characters 4 to 9 give "012345".
    return CampoN(numnf, 9).mid(3, 6);
}
