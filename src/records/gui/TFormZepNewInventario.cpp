/*
 * Builds the inventory header dialog, which has a date edit and an MM/YYYY period edit. When it is
 * given an inventory id, it fills both fields from the stored header. OK validates the two fields
 * through TClaInventario::ValidaCabecalho and sends focus to the field the warning names. It then
 * changes the stored header, or creates one and keeps the new id for IdInventario(). accept() is
 * reached only after the database call reports success, so a caller that reads IdInventario()
 * after an accepted dialog gets an id other than 0.
 */
#include "records/gui/TFormZepNewInventario.h"

#include "common/gui/TFieldChecks.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "common/gui/ZepTeclado.h"
#include "db/TDMZep.h"
#include "documents/gui/ZepAvisoTela.h"
#include "records/TClaInventario.h"
#include "records/gui/ZepCamposRegistros.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

// A new header starts with inventario_ at 0, and only a successful Inclui replaces it.
TFormZepNewInventario::TFormZepNewInventario(QWidget* parent, int altera)
    : QDialog(parent), inventario_(altera), altera_(altera != 0) {
    setObjectName(QStringLiteral("FormZepNewInventario"));
    setWindowTitle(QStringLiteral("Inventário"));
    auto* grid = new QGridLayout(this);
    edData =
        CriaEditData(this, grid, "edData", QStringLiteral("Data Inventário"), QStringLiteral("Data do inventário"));
    MaskEditMesAno = CriaEditRotulado(this, grid, "MaskEditMesAno", QStringLiteral("Período de Apuração"),
                                      QStringLiteral("Informe o MÊS e ANO do Período de Apuração\r\na que se refere a "
                                                     "Nota Fiscal (formato mm/aaaa)"),
                                      7, false);
    // The mask takes digits only and shows unfilled positions as spaces, so the period always
    // keeps its slash and its seven-character width.
    MaskEditMesAno->setInputMask(QStringLiteral("99/9999; "));
    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"), QStringLiteral("Cadastrar"));
    ButtonCancela = CriaBotao(this, "ButtonCancela", QStringLiteral("&Cancelar"), QStringLiteral("Cancelar"));
    AdicionaLinhaBotoes(grid, {ButtonOK, ButtonCancela});
    checks_ = new TFieldChecks(this);
    checks_->setEnterAsTab(true);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormZepNewInventario::ButtonOKClick);
    connect(ButtonCancela, &QPushButton::clicked, this, &QDialog::reject);

    if (altera_) {
        QDate dia;
        QString periodo;
        bool achou = false;
        // The fields are filled only when the load succeeded and found the header; otherwise the
        // dialog opens blank, but OK still changes the inventory whose id was given.
        if (Sucesso(TClaInventario::CarregaCabecalho(DMZep().IBCConnection(), inventario_, dia, periodo, achou)) &&
            achou) {
            PoeData(edData, dia);
            MaskEditMesAno->setText(periodo);
        }
    }
    new TGuardaDigitacao(this);
    AoMostrarPrimeiraVez(this, [this] { edData->setFocus(Qt::OtherFocusReason); });
}

void TFormZepNewInventario::ButtonOKClick() {
    const QDate dia = LeData(edData);
    // The period is taken as shown, with its slash and any blank positions, and ValidaCabecalho
    // decides whether it is complete.
    const QString periodo = MaskEditMesAno->displayText();
    if (const std::optional<TAviso> falha = TClaInventario::ValidaCabecalho(dia.isValid(), periodo)) {
        MostraAviso(*falha);
        // The warning names the failing field: DTINVENT sends focus to the date, and any other
        // name sends it to the period.
        if (falha->campo == QLatin1String("DTINVENT"))
            checks_->refocus(edData);
        else
            checks_->refocus(MaskEditMesAno);
        return;
    }
    if (altera_) {
        if (!Sucesso(TClaInventario::Altera(DMZep().IBCConnection(), inventario_, periodo, dia)))
            return;
    } else {
        int id = 0;
        // An id of 0 counts as a failure even when the call reports success, so the dialog stays
        // open instead of accepting without an inventory.
        if (!Sucesso(TClaInventario::Inclui(DMZep().IBCConnection(), periodo, dia, id)) || id == 0)
            return;
        inventario_ = id;
    }
    accept();
}
