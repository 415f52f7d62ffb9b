/*
 * Builds the format dialog in code: two radio buttons in a group box, bound to a button group with
 * ids 0 and 1, above OK and Cancelar buttons and a status bar. OK accepts the dialog and Cancelar
 * rejects it. The checked id serves as the item index, and Versao maps it to one of
 * TClaExportaPlanilha's version strings.
 */
#include "export/gui/TFormGetVersaoExcel.h"

#include "common/gui/ZepControles.h"
#include "export/TClaExportaPlanilha.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

TFormGetVersaoExcel::TFormGetVersaoExcel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormGetVersaoExcel"));
    setWindowTitle(QStringLiteral("Selecionar Versão do Excel"));
    resize(328, 197);

    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto* radios = new QVBoxLayout(RadioGroup1);
    itens_ = new QButtonGroup(this);
    // The '&' in each text marks the item's keyboard accelerator.
    const QString itens[] = {QStringLiteral("Versão 11.0 - Excel 2003 - &XLS"),
                             QStringLiteral("Versão 12.0 - Excel 2007 - XL&SX")};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(itens[i], RadioGroup1);
        radio->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        // The id given here is the index that ItemIndex returns and SetItemIndex takes; ids follow
        // the order of `itens`.
        itens_->addButton(radio, i);
        radios->addWidget(radio);
    }
    // Item 0 starts checked, and a button group is exclusive by default, so from here on exactly
    // one id is checked.
    itens_->button(0)->setChecked(true);

    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"), QStringLiteral("Executa o arquivo acima."));
    ButtonCancelar = CriaBotao(this, "ButtonCancelar", QStringLiteral("&Cancelar"));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup1);
    AdicionaLinhaBotoes(layout, {ButtonOK, ButtonCancelar});
    layout->addWidget(StatusBar1);

    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

int TFormGetVersaoExcel::ItemIndex() const {
    return itens_->checkedId();
}

void TFormGetVersaoExcel::SetItemIndex(int index) {
    // An index with no button (anything but 0 or 1) leaves the current choice unchanged.
    if (QAbstractButton* b = itens_->button(index))
        b->setChecked(true);
}

QString TFormGetVersaoExcel::Versao() const {
    // Any index other than 1 yields the .xls version.
    return ItemIndex() == 1 ? TClaExportaPlanilha::kVersaoXlsx : TClaExportaPlanilha::kVersaoXls;
}
