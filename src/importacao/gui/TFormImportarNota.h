#pragma once
// "Importar XML referente às NFe/NFCe de Emissão Própria": collects XML files (one by one, by
// folder, or inside .zip archives) and imports them into the open informant's database with the
// run of TClaImportaNFe. After a run every XML file shows its outcome in the list (beside the file
// the user named, or under the folder or archive it came from), the run's counts are told, and the
// list stays until the user clears it or closes the screen.

#include <QDialog>

class QFrame;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TFormImportarNota : public QDialog {
    Q_OBJECT
public:
    explicit TFormImportarNota(QWidget* parent = nullptr);

    // Adds names to the list (kept sorted, each once); the last one becomes the current entry.
    void AdicionaArquivos(const QStringList& nomes);
    // The names in the list, in its order.
    QStringList Nomes() const;
    // The outcome shown for a name of the list or a file under it; empty when none.
    QString Resultado(const QString& nome) const;

    QLabel* Panel1;
    QTreeWidget* ListBox; // the names, with the outcome of each file after a run
    QPushButton* ButtonAdd;
    QPushButton* ButtonAddPasta;
    QPushButton* ButtonDel;
    QPushButton* ButtonLimpar;
    QPushButton* ButtonOK;
    QPushButton* ButtonFechar;
    QFrame* Panel2;
    QLabel* Label1;
    QProgressBar* Barra;
    QStatusBar* StatusBar;

public Q_SLOTS:
    void ButtonAddClick();
    void ButtonAddPastaClick();
    void ButtonDelClick();
    void ButtonLimparClick();
    void ButtonOKClick();
    void ButtonFecharClick();

private:
    void SelecionaUltimo();
    QTreeWidgetItem* entradaDe(const QString& arquivo, const QString& origem) const;
};
