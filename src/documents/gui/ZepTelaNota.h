#pragma once
// What the fiscal-note and consumer-note screens do alike: reading the period and the date of
// their key, the questions of identification and closing, the key locking, the amount boxes read
// into cents with the message of the first one that is not a number, the marking of a note opened
// from the list as possibly changed, and the filling of the item grid.

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QTableWidget;
class QWidget;
class TFieldChecks;

namespace TelaNota {

// The period typed in the "mm/aaaa" box, as MMYYYY (blanks dropped).
QString MesAno(const QLineEdit* campo);
// The date typed in a "dd/mm/aaaa" box; invalid when it is not a real date.
QDate Data(const QLineEdit* campo);
void PoeData(QLineEdit* campo, const QDate& data);

// Leaving the emission date: its limits (01/01/1995 to today) and the period, then, for a note not
// identified yet, "Confirma a identificação da Nota Fiscal?".
// The exit check of the date box of both screens: false (focus back) when the date is refused;
// a declined identification moves the focus to the period; a confirmed one runs `identifica`.
bool SaiDaData(QLineEdit* data, QLineEdit* mesAno, bool identificada, TFieldChecks* checks,
               const std::function<void()>& identifica);

// "Confirma a identificação da Nota Fiscal?" (default Yes).
bool ConfirmaIdentificacao();
// "Confirma identificação da nota fiscal?", asked by the first item's "Incluir" (default Yes).
bool ConfirmaIdentificacaoPeloItem();
// Closing a new note identified here and never saved: true means drop it (default No).
bool CancelaNotaNaoSalva();
// Closing a note opened from the list: true means save it first (default Yes for the consumer
// note, No for the fiscal note, as each screen asks).
bool SalvaNotaAlterada(bool padraoSim);

// The outcome of an exit check that returns its warning: shows it (when there is one) and tells
// whether the field is acceptable.
bool Aceita(const QString& aviso);

// Enables or disables a set of controls (the key fields, the buttons of a read-only note).
void Habilita(const QList<QWidget*>& controles, bool habilitado);

// After a field is accepted, the focus skips ahead only when it went on to the next field; a
// click elsewhere is respected.
void AvancaSe(QWidget* proximo, QWidget* destino);

// An amount box, the cents it fills and the warning when its text is not a number.
struct TValorCampo {
    QLineEdit* campo;
    qint64* valor;
    const char* mensagem;
};
// Reads the boxes in order; the first that is not a number (a minus sign included when
// `semSinal`) shows its warning, gets the focus back and stops the reading.
bool LeValores(const QList<TValorCampo>& valores, TFieldChecks* checks, bool semSinal = false);
// Every amount box back to "0,00" and enabled or not.
void ZeraValores(const QList<QLineEdit*>& campos, bool habilitado = true);

// Fills the item grid with one row of texts per item and selects the first one.
void PreencheGrade(QTableWidget* grade, const QList<QStringList>& linhas);

// Marks a note opened from the list as possibly changed when the user enters one of its fields.
class TMarcaAlteracao : public QObject {
public:
    TMarcaAlteracao(QObject* parent, const QList<QWidget*>& campos, std::function<void()> aoEntrar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> aoEntrar_;
};

} // namespace TelaNota
