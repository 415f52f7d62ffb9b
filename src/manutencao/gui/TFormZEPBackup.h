#pragma once
// "Compactar Arquivo": compacts the database named by FileNameBco the first time the screen is
// shown, writing the engine's lines to the memo as they come. The caller closes the shared
// connection before and reopens it after (ExecutaCompactacao does both).

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TFormZEPBackup : public QDialog {
    Q_OBJECT
public:
    explicit TFormZEPBackup(QWidget* parent = nullptr);

    QString FileNameBco;
    QPlainTextEdit* Memo;
    QPushButton* ButtonCancelar;

    bool Compactou() const { return compactou_; }

public Q_SLOTS:
    void ButtonCancelarClick();

protected:
    void reject() override; // the window's close box waits for the run like "&Sair"

private:
    void FormActivate();
    bool compactou_ = false;
    bool executando_ = false;
};

// Compacts the current informant's database from the main window: closes the shared connection,
// shows the screen and reopens the connection on the same file afterwards.
void ExecutaCompactacao(QWidget* parent);
