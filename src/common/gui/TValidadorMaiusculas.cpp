#include "common/gui/TValidadorMaiusculas.h"

#include "common/ZepWindows1252.h"

#include <QLineEdit>
#include <algorithm>

namespace {

// Upper case of one character when the capital is a single Windows-1252 character; otherwise
// the character as it is (µ's capital is Greek, ß has no single capital there).
QString maiuscula(QChar c) {
    const QChar m = c.toUpper();
    return QString(CabeWindows1252(m) ? m : c);
}

QString ajustaTrecho(const QString& texto) {
    QString saida;
    saida.reserve(texto.size());
    for (QChar c : DobraWindows1252(texto, false))
        saida += maiuscula(c);
    return saida;
}

} // namespace

QString TValidadorMaiusculas::Ajusta(const QString& texto) {
    // Letters typed with a dead key may arrive as base + accent; composed, they fit the code page.
    return ajustaTrecho(texto.normalized(QString::NormalizationForm_C));
}

QValidator::State TValidadorMaiusculas::validate(QString& input, int& pos) const {
    // The edit takes the text as changed here, so every keystroke and paste arrives adjusted; the
    // cursor stays after what was typed even when characters were dropped or folded.
    const qsizetype corte = std::clamp<qsizetype>(pos, 0, input.size());
    const QString antes = Ajusta(input.left(corte));
    input = antes + Ajusta(input.mid(corte));
    pos = int(antes.size());
    return Acceptable;
}

void TValidadorMaiusculas::Aplica(QLineEdit* edit) {
    edit->setValidator(new TValidadorMaiusculas(edit));
}
