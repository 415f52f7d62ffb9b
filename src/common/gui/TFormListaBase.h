#pragma once
// The common frame of the list screens: a read-only grid over an in-memory copy (TClaMemTable)
// through the ordering layer (title click orders, filters, display masks), the record navigator,
// a row of the screen's own buttons, the status bar, and FormActivate run once on the first show.
//
// A screen builds its buttons (and whatever goes above the grid), hands them to the frame, and
// overrides FormActivate to fill the copy, and GradeDuploClique for what a double click means
// (Enter on a row does the same unless EnterNaLinha says otherwise).

#include <QDialog>
#include <QList>
#include <QString>

class QHBoxLayout;
class QLayout;
class QPushButton;
class QStatusBar;
class QTableView;
class QVBoxLayout;
class TClaMemTable;
class TGridProxy;
class TZepNavigator;

class TFormListaBase : public QDialog {
    Q_OBJECT
public:
    QTableView* DBGrid1;
    TZepNavigator* DBNavigator1;
    QStatusBar* StatusBar1;

    TClaMemTable& Lista() const { return *lista_; }
    TGridProxy* Proxy() const { return proxy_; }
    // Row of the copy under the grid's current row (the first shown row when none is current);
    // -1 when nothing is shown.
    int LinhaAtual() const;
    // The current row's field as text; empty when nothing is shown.
    QString TextoAtual(const QString& campo) const;

protected:
    enum class Posse { DaTela, Externa };
    // `lista` is the copy the grid shows: the screen's own (freed with it) or one kept elsewhere.
    // `nomeGrade` is the grid's object name.
    TFormListaBase(TClaMemTable* lista, Posse posse, QWidget* parent, const char* nomeGrade = "DBGrid1");

    // What goes above the grid (search boxes, radio groups).
    void AdicionaTopo(QLayout* topo);
    // The screen's buttons, right of the navigator, in this order.
    void AdicionaBotoes(const QList<QPushButton*>& botoes);

    // After the copy was filled again: back to its own order, on the first row.
    void ListaRecarregada();
    // Makes the `linhaGrade`-th shown row current; with nothing shown, no row is selected.
    void PosicionaGrade(int linhaGrade);

    // Runs once, when the screen is first shown.
    virtual void FormActivate() {}
    // A double click on a row.
    virtual void GradeDuploClique() {}
    // Enter on a row of the grid: what the screen's OK does; by default the same as a double click.
    virtual void EnterNaLinha() { GradeDuploClique(); }

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keeps the window's size and its columns' order and widths for the next time.
    void done(int resultado) override;

private:
    void restauraAparencia();

    TClaMemTable* lista_;
    TGridProxy* proxy_;
    QVBoxLayout* topo_;
    QHBoxLayout* botoes_;
};
