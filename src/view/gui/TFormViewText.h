#pragma once
// The read-only viewer of the texts the program produces (the SINTEGRA file, reports):
// search, go to line, zoom, font and a saved copy. Callers create it, call Inicialize,
// exec() it when that returns true, and destroy it.

#include "view/TClaTextFile.h"

#include <QDialog>

#include <functional>

class TFormFindDlg;
class TZepTextView;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;

class TFormViewText : public QDialog {
    Q_OBJECT
public:
    explicit TFormViewText(QWidget* parent = nullptr);
    ~TFormViewText() override;

    // With an empty name the user picks the file first; false when cancelled or unreadable.
    bool Inicialize(const QString& FileName);

    // Print settings handed over by the report screens; kept with the viewer.
    QString ftxt;
    bool bViewRange = false;
    int Orientation = 0; // 0 portrait, 1 landscape
    int FontSizePrinter = 10;
    int MargTop = 200;
    int MargEsq = 200;

    // Shows the find dialog modally and returns its result. Tests replace it so that no
    // nested event loop runs.
    std::function<int(TFormFindDlg&)> RunFindDialog;

    TZepTextView* TextView;
    TFormFindDlg* FindDlg;
    QMenuBar* MainMenu;
    QMenu* MenuLocalizar;
    QMenu* MenuZoom;
    QAction* Localiza1;
    QAction* Proxima1;
    QAction* VaiParaLinha1;
    QAction* Aproximar1;
    QAction* Afastar1;
    QAction* Salvar1;
    QAction* Fonte1;
    QAction* Fechar1;
    QToolBar* ToolBar1;
    QToolButton* SpeedButtonLocalizar;
    QToolButton* SpeedButtonLocalizarNext;
    QToolButton* SpeedButtonGotoLine;
    QToolButton* SpeedButtonAumentar;
    QToolButton* SpeedButtonDiminuir;
    QToolButton* SpeedButtonFont;
    QToolButton* SpeedButtonSalvar;
    QStatusBar* StatusBar1;
    QLabel* StatusLine;

    void LocalizarClick();
    void LocalizarNextClick();
    void GotoLineClick();
    void AumentarClick();
    void DiminuirClick();
    void SalvarClick();
    void FonteClick();
    void FecharClick();
    void MenuLocalizarPopup();
    void UpdateStatusLine();

    static QString StatusText(qint64 line, qint64 column); // 1-based

private:
    void FormActivate();
    void UpdateMenuStates();
    bool Search(const QString& text, bool backward, bool wholeFile, const QString& endOfMessage);
    void SetViewFontSize(int pointSize);
    QToolButton* addButton(const char* name, const QString& hint, const QIcon& icon, const QString& text,
                           void (TFormViewText::*handler)());

    TClaTextFile file_;
};
