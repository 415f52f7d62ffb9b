#include "records/gui/TFormZepNewInventario.h"

#include "common/gui/TFieldChecks.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "db/TDMZep.h"
#include "records/TClaInventario.h"
#include "records/gui/ZepCamposRegistros.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

TFormZepNewInventario::TFormZepNewInventario(QWidget* parent, int altera)
    : QDialog(parent), inventario_(altera), altera_(altera != 0) {
    setObjectName(QStringLiteral("FormZepNewInventario"));
    setWindowTitle(QStringLiteral("Inventário"));
    auto* grid = new QGridLayout(this);
    edData =
        CriaEditData(this, grid, "edData", QStringLiteral("Data Inventário"), QStringLiteral("Data do inventário"));
    MaskEditMesAno = CriaEditRotulado(this, grid, "MaskEditMesAno", QStringLiteral("Período de Apuração"),
                                      QStringLiteral("Infome o MÊS e ANO do Período de Apuração\r\na que se refere a "
                                                     "Nota Fiscal (formato mm/aaaa)"),
                                      7, false);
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
        if (TClaInventario::CarregaCabecalho(DMZep().IBCConnection(), inventario_, dia, periodo)) {
            PoeData(edData, dia);
            MaskEditMesAno->setText(periodo);
        }
    }
    AoMostrarPrimeiraVez(this, [this] { edData->setFocus(Qt::OtherFocusReason); });
}

void TFormZepNewInventario::ButtonOKClick() {
    const QDate dia = LeData(edData);
    const QString periodo = MaskEditMesAno->displayText();
    switch (TClaInventario::ValidaCabecalho(dia.isValid(), periodo)) {
    case TClaInventario::CampoCabecalho::Data:
        checks_->refocus(edData);
        return;
    case TClaInventario::CampoCabecalho::Periodo:
        checks_->refocus(MaskEditMesAno);
        return;
    case TClaInventario::CampoCabecalho::Nenhum:
        break;
    }
    if (altera_) {
        if (!TClaInventario::Altera(DMZep().IBCConnection(), inventario_, periodo, dia))
            return;
    } else {
        const int id = TClaInventario::Inclui(DMZep().IBCConnection(), periodo, dia);
        if (id == 0)
            return;
        inventario_ = id;
    }
    accept();
}
