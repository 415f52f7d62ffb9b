// The upper-case edit keeps its text within Windows-1252: typed and pasted text, real widget.
#include "common/ZepWindows1252.h"
#include "common/gui/TValidadorMaiusculas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* digitado;
    const char* fica;
};

// One key press per character, as a keyboard of any layout would send it.
void digita(QLineEdit& edit, const QString& texto) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const qsizetype n = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, texto.mid(i, n));
        QApplication::sendEvent(&edit, &tecla);
        i += n - 1;
    }
}

} // namespace

TEST(ValidadorMaiusculas, DigitadoEColadoFicamNoWindows1252) {
    const Caso casos[] = {
        {"ação", "AÇÃO"},      // accents kept, upper-cased
        {"µ", "µ"},            // its capital is Greek: kept as typed
        {"ÿ", "Ÿ"},            // its capital has a byte (0x9F)
        {"straße", "STRAßE"},  // no single capital in the code page
        {"Őrs ﬁm", "ORS FIM"}, // folded to the nearest letters
        {"ΜΑΡΙΑ x", " X"},     // Greek capitals: nothing near, refused
        {"中文ab", "AB"},      // Chinese refused
        {"a😀b", "AB"},        // emoji refused, both halves
        {"–“ok”€", "–“OK”€"},  // punctuation of the 0x80 row stays
        {"c\u0327a", "ÇA"},    // base + accent composed
    };
    for (const Caso& c : casos) {
        const QString digitado = QString::fromUtf8(c.digitado);
        SCOPED_TRACE(c.digitado);
        for (bool cola : {false, true}) {
            QLineEdit edit;
            TValidadorMaiusculas::Aplica(&edit);
            if (cola)
                edit.insert(digitado);
            else
                digita(edit, digitado);
            EXPECT_EQ(edit.text(), QString::fromUtf8(c.fica)) << (cola ? "colado" : "digitado");
            EXPECT_TRUE(CabeWindows1252(edit.text()));
        }
    }
}

TEST(ValidadorMaiusculas, CursorFicaDepoisDoQueFoiDigitado) {
    QLineEdit edit;
    TValidadorMaiusculas::Aplica(&edit);
    digita(edit, QStringLiteral("fim"));
    edit.setCursorPosition(0);
    edit.insert(QString::fromUtf8("😀ő"));
    EXPECT_EQ(edit.text(), QStringLiteral("OFIM"));
    EXPECT_EQ(edit.cursorPosition(), 1);
}
