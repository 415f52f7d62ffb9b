#pragma once
// Transport documents ("Documento Fiscal de Transporte"): entry of a new document, search
// (TFormSelCTRC), change and deletion of a stored one, with each field checked when it is left and
// the whole document checked before it is saved; the screen keeps the id of the document found.
// In view mode, given to the constructor with the document to show, the fields are read-only and
// nothing can be saved or deleted.

#include "validation/TClaCFOP.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class TFieldChecks;
class TGuardaDigitacao;
struct TCtrc;

class TFormCTRC : public QDialog {
    Q_OBJECT
public:
    // `id`, when not 0, is the stored document loaded at once (the one to view in view mode).
    explicit TFormCTRC(QWidget* parent = nullptr, bool visualiza = false, int id = 0);

    QLineEdit* MaskEditMesAno;
    QLineEdit* EditModelo;
    QLineEdit* EditSerie;
    QLineEdit* edSubSerie;
    QLineEdit* EditNumNF;
    QPushButton* SpeedButton1;
    QLineEdit* EditCGC;
    QLineEdit* EditUF;
    QLineEdit* EditIE;
    QLineEdit* DateEditEmissao;
    QLineEdit* EditCFOP;
    QLabel* LabelDescCFOP;
    QButtonGroup* rtipo;
    QButtonGroup* rSituacao;
    QLineEdit* CEBCIcms;
    QLineEdit* CEIcms;
    QLineEdit* edIsentas;
    QLineEdit* edOutras;
    QLineEdit* edTotal;
    QPushButton* ButtonExcluir;
    QPushButton* ButtonLocalizar;
    QPushButton* ButtonOK;
    QPushButton* ButtonFechar;

    bool Editando() const { return editando_; }
    // The id of the document found; 0 when none.
    int IdDocumento() const { return id_; }

    void LimpaForm();
    // Loads the stored document into every control.
    void ListaDadosCTRC(int id);
    void ButtonOKClick();
    void ButtonLocalizarClick();
    void ButtonExcluirClick();
    // The participant search; true when a participant was chosen.
    bool SpeedButton1Click();

private:
    QString mesAno() const;
    TCtrc leTela() const;
    void foca(QWidget* campo);

    TClaCFOP cfop_;
    TFieldChecks* checks_;
    TGuardaDigitacao* guarda_ = nullptr;
    int id_ = 0;
    bool editando_ = false;
    bool visualiza_ = false;
};
