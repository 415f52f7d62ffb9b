#pragma once
// "Importar XML referente às NFe/NFCe de Emissão Própria": collects XML files (one by one, by
// folder, or inside .zip archives) and imports them into the open informant's database with the
// run of TClaImportaNFe. A run with failures keeps the screen open listing only the files not
// imported, each with its reason in the final message; a run without failures closes it.

#include <QDialog>

class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TFormImportarNota : public QDialog {
    Q_OBJECT
public:
    explicit TFormImportarNota(QWidget* parent = nullptr);

    // Adds names to the list (kept sorted, each once); the last one becomes the current entry.
    void AdicionaArquivos(const QStringList& nomes);

    QLabel* Panel1;
    QListWidget* ListBox;
    QPushButton* ButtonAdd;
    QPushButton* ButtonAddPasta;
    QPushButton* ButtonDel;
    QPushButton* ButtonOK;
    QPushButton* ButtonFechar;
    QFrame* Panel2;
    QLabel* Label1;
    QProgressBar* Barra;
    QStatusBar* StatusBar;

    // Most files listed in the final message; the rest are counted.
    static constexpr int kMaximoListados = 15;

public Q_SLOTS:
    void ButtonAddClick();
    void ButtonAddPastaClick();
    void ButtonDelClick();
    void ButtonOKClick();
    void ButtonFecharClick();

private:
    void SelecionaUltimo();
};
