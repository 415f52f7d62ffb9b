#pragma once
// The four-button record navigator of the list screens (first, prior, next, last row of a grid).

#include <QWidget>

class QTableView;
class QToolButton;

class TZepNavigator : public QWidget {
    Q_OBJECT
public:
    explicit TZepNavigator(QTableView* grid, QWidget* parent = nullptr);

    QToolButton* Primeiro;
    QToolButton* Anterior;
    QToolButton* Proximo;
    QToolButton* Ultimo;

    // Makes `row` (a row of the grid's model) the current, selected and visible row.
    static void Posiciona(QTableView* grid, int row);

private:
    void move(int delta, bool absolute);
    QTableView* grid_;
};
