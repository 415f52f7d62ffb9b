/*
 * Shared helpers for the note screens. They read and write the date and period boxes, ask the
 * standard confirmation questions, read typed values with a warning per field, fill grids and
 * enable groups of widgets. SaiDaData runs the exit from the date box. It checks the date against
 * the period, and for a note not yet identified it asks whether to identify it and calls back into
 * the screen. TMarcaAlteracao watches a set of widgets and runs a callback whenever one of them
 * gains focus.
 */
#include "documents/gui/ZepTelaNota.h"

#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"
#include "common/gui/TFieldChecks.h"
#include "documents/TClaNotaFiscal.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace {

enum class TSaidaData {
    Recusada,      // the date was refused (message shown): the focus goes back to it
    Identificada,  // the note is already identified: nothing more to do
    NaoConfirmada, // the user declined: the focus goes to the period
    Identificar    // the user confirmed: the screen identifies the note
};

TSaidaData SaidaDaData(const QLineEdit* data, const QLineEdit* mesAno, bool identificada) {
    // Both kinds of note share the date rule of the fiscal note.
    const QString erro = NotaFiscal::ConfereData(TelaNota::Data(data), TelaNota::MesAno(mesAno));
    if (!erro.isEmpty()) {
        ShowMessageKind(DialogKind::Warning, erro);
        return TSaidaData::Recusada;
    }
    // Once the date passes, an identified note needs no question.
    if (identificada)
        return TSaidaData::Identificada;
    return TelaNota::ConfirmaIdentificacao() ? TSaidaData::Identificar : TSaidaData::NaoConfirmada;
}

} // namespace

namespace TelaNota {

QString MesAno(const QLineEdit* campo) {
    QString s = campo->text();
    // Every '/' is removed and outer spaces are trimmed, so " 12/34" gives "1234".
    s.remove(QLatin1Char('/'));
    return s.trimmed();
}

QDate Data(const QLineEdit* campo) {
    // Text that is not in dd/MM/yyyy form gives an invalid QDate.
    return QDate::fromString(campo->text(), QStringLiteral("dd/MM/yyyy"));
}

void PoeData(QLineEdit* campo, const QDate& data) {
    // An invalid date empties the box.
    campo->setText(data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QString());
}

bool SaiDaData(QLineEdit* data, QLineEdit* mesAno, bool identificada, TFieldChecks* checks,
               const std::function<void()>& identifica) {
    // Only a refused date returns false. A declined identification moves the focus to the period
    // box but still lets the date be left.
    switch (SaidaDaData(data, mesAno, identificada)) {
    case TSaidaData::Recusada:
        return false;
    case TSaidaData::NaoConfirmada:
        checks->refocus(mesAno);
        break;
    case TSaidaData::Identificar:
        identifica();
        break;
    case TSaidaData::Identificada:
        break;
    }
    return true;
}

// Empty text means accepted; otherwise the text is shown as a warning and false is returned.
bool Aceita(const QString& aviso) {
    if (!aviso.isEmpty())
        ShowMessageKind(DialogKind::Warning, aviso);
    return aviso.isEmpty();
}

bool ConfirmaIdentificacao() {
    return ConfirmDefaultYes(QStringLiteral("Confirma a identificação da Nota Fiscal?"));
}

bool ConfirmaIdentificacaoPeloItem() {
    return ConfirmDefaultYes(QStringLiteral("Confirma identificação da nota fiscal?"));
}

bool CancelaNotaNaoSalva() {
    return ConfirmDefaultNo(QStringLiteral("Atenção. Os dados referente a nota fiscal\r ainda não foram salvos. "
                                           "Deseja cancelar a\r a mesma?"));
}

bool SalvaNotaAlterada(bool padraoSim) {
    const QString texto = QStringLiteral("Os dados alterados da nota não foram salvos! Deseja salvar?");
    // padraoSim chooses which answer the question offers by default.
    return padraoSim ? ConfirmDefaultYes(texto) : ConfirmDefaultNo(texto);
}

void Habilita(const QList<QWidget*>& controles, bool habilitado) {
    for (QWidget* w : controles)
        w->setEnabled(habilitado);
}

void AvancaSe(QWidget* proximo, QWidget* destino) {
    // Deferred to the event loop, so it runs after the current focus change has finished. The
    // focus moves to destino only if it landed on proximo, so a user who clicked elsewhere keeps
    // that focus.
    QTimer::singleShot(0, destino, [proximo, destino] {
        if (QApplication::focusWidget() == proximo)
            destino->setFocus(Qt::OtherFocusReason);
    });
}

bool LeValores(const QList<TValorCampo>& valores, TFieldChecks* checks, bool semSinal) {
    for (const TValorCampo& v : valores) {
        const QString texto = v.campo->text();
        // A value fails when LeValorDigitado rejects its text or, with semSinal, when the text has
        // a minus sign. The first failure shows its message, refocuses its box and stops, leaving
        // later values unread.
        if (!LeValorDigitado(texto, *v.valor) || (semSinal && texto.contains(QLatin1Char('-')))) {
            ShowMessageKind(DialogKind::Warning, QString::fromUtf8(v.mensagem));
            checks->refocus(v.campo);
            return false;
        }
    }
    return true;
}

void ZeraValores(const QList<QLineEdit*>& campos, bool habilitado) {
    for (QLineEdit* e : campos) {
        e->setText(QStringLiteral("0,00"));
        e->setEnabled(habilitado);
    }
}

void PreencheGrade(QTableWidget* grade, const QList<QStringList>& linhas) {
    grade->setRowCount(int(linhas.size()));
    // Rows may differ in length. Each cell gets a new item, which the table takes ownership of.
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < linhas.at(r).size(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(linhas.at(r).at(c)));
    // Row 0 is selected only when there is at least one row.
    if (!linhas.isEmpty())
        grade->selectRow(0);
}

TMarcaAlteracao::TMarcaAlteracao(QObject* parent, const QList<QWidget*>& campos, std::function<void()> aoEntrar)
    : QObject(parent), aoEntrar_(std::move(aoEntrar)) {
    for (QWidget* w : campos)
        w->installEventFilter(this);
}

bool TMarcaAlteracao::eventFilter(QObject* watched, QEvent* event) {
    // Only FocusIn runs the callback. The event is then passed on to the base class, so the widget
    // still receives it.
    if (event->type() == QEvent::FocusIn)
        aoEntrar_();
    return QObject::eventFilter(watched, event);
}

} // namespace TelaNota
