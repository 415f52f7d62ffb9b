#pragma once
// What the backup and restore screens share: the folder field with its chooser, the progress bar
// over the database files looked at, the OK button, Enter moving on, and the blank-folder check.
// Both close the shared connection while they work and reopen it on the same file.

#include "manutencao/ZepCopiaSeguranca.h"

#include <QDialog>

class QLabel;
class QVBoxLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class TFieldChecks;

class TFormPastaCopia : public QDialog {
    Q_OBJECT
public:
    QLineEdit* DirectoryEdit;
    QToolButton* DirectoryEditButton;
    QProgressBar* GaugeFile;
    QPushButton* ButtonOK;

public Q_SLOTS:
    void DirectoryEditButtonClick();

protected:
    TFormPastaCopia(QWidget* parent, const QString& rotuloPasta);
    QLabel* CriaRotulo(const QString& texto);

    // False (after the message, with the focus back on the field) when the folder is blank.
    bool ChecaPasta();
    // The current informant's database: the file the shared connection was opened on.
    static QString ArquivoBanco();
    TAcompanhamentoCopia Acompanhamento();
    // Closes the shared connection for the work and reopens it on `banco` afterwards.
    static void Desconecta();
    static void Reconecta(const QString& banco);

    QVBoxLayout* campos_;

private:
    void FormActivate();
    TFieldChecks* checks_ = nullptr;
};
