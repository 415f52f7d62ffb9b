#pragma once
// "Geração do arquivo": asks for the period, the nature of the operations, the finality and the
// folder, runs the generation (TClaGeraArquivo) with its progress on the bar and the status line,
// and shows the file written in the text viewer. Stays open after a run, so the user may
// generate again; the folder field then holds the last file's path.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolButton;
class TFieldChecks;

class TFormGerarArquivo : public QDialog {
    Q_OBJECT
public:
    explicit TFormGerarArquivo(QWidget* parent = nullptr);

    bool ValidaParametros();

    QLineEdit* MaskEditSintegra;
    QComboBox* cb2;
    QComboBox* cb3;
    QLineEdit* DirectoryEdit;
    QToolButton* DirectoryEditButton;
    QProgressBar* Barra;
    QStatusBar* StatusBar1;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancelar;

public Q_SLOTS:
    void ButtonOKClick();
    void ButtonCancelarClick();
    void DirectoryEditButtonClick();

private:
    void FormShow();
    QString periodoDigitado() const;

    TFieldChecks* checks_ = nullptr;
};

// Shows a generated file in the text viewer (modal); the one place the generation screen opens it.
void MostraArquivoGerado(const QString& arquivo);
// A report written to `caminho` (Windows-1252) and shown in the viewer; a failure to write it is told.
void MostraRelatorio(const QString& caminho, const QString& texto);
// The problems found in the data of a generated file, written to the temporary folder and shown
// in the viewer.
struct TProblemaGerado;
void MostraProblemas(const QString& arquivo, const QList<TProblemaGerado>& problemas);
