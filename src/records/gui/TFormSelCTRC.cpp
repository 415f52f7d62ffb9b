/*
 * Shows every stored transport document in a grid and lets the user jump to one by number or pick
 * one. FormActivate reloads the list each time the dialog is activated. ButtonBuscaClick pads the
 * typed number and positions the grid on the matching row. ButtonOkClick, also run by a double
 * click, records the ID of the current row and accepts. Escolhe resets that ID, runs the dialog
 * modally and returns the ID only on OK with a non-zero value.
 */
#include "records/gui/TFormSelCTRC.h"

#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"
#include "common/gui/TGridProxy.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "db/TClaMemTable.h"
#include "db/TDMZep.h"
#include "documents/gui/ZepAvisoTela.h"
#include "records/TClaCTRC.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TFormSelCTRC::TFormSelCTRC(QWidget* parent) : TFormListaBase(TClaCTRC::CriaLista(), Posse::DaTela, parent) {
    setObjectName(QStringLiteral("FormSelCTRC"));
    setWindowTitle(QStringLiteral("Localizar Documento Fiscal de Transporte"));
    resize(640, 420);

    const QStringList titulos = {"Modelo", "Série", "Sub-Série", "Nro. ", "Emissão", "UF", "Total"};
    for (int i = 0; i < titulos.size(); ++i)
        Proxy()->setTitulo(i, titulos.at(i));
    Proxy()->setFormato(
        4, [](const QString& s) { return QDate::fromString(s, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")); });
    Proxy()->setFormato(6, [](const QString& s) { return FormatMoney(s.toLongLong()); });
    // Columns 7 and 8 are loaded into the list but not shown.
    DBGrid1->setColumnHidden(7, true);
    DBGrid1->setColumnHidden(8, true);

    auto* topo = new QGridLayout;
    EditNumero = CriaEditRotulado(this, topo, "EditNumero", QStringLiteral("Número do Documento"), QString(), 6);
    ButtonBusca = CriaBotao(this, "ButtonBusca", QStringLiteral("&Buscar"), QStringLiteral("Localizar documento"));
    // rowCount() - 1 is the row CriaEditRotulado has just filled, so the button sits in column 2
    // beside the number edit.
    topo->addWidget(ButtonBusca, topo->rowCount() - 1, 2);
    AdicionaTopo(topo);

    ButtonOk = CriaBotao(this, "ButtonOk", QStringLiteral("&Ok"), QStringLiteral("Seleciona documento"));
    ButtonCancelar = CriaBotao(this, "ButtonCancelar", QStringLiteral("&Cancelar"), QStringLiteral("Encerra janela"));
    AdicionaBotoes({ButtonOk, ButtonCancelar});

    // Pressing Enter in the number edit runs the same search as the Buscar button.
    connect(EditNumero, &QLineEdit::returnPressed, this, &TFormSelCTRC::ButtonBuscaClick);
    connect(ButtonBusca, &QPushButton::clicked, this, &TFormSelCTRC::ButtonBuscaClick);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormSelCTRC::ButtonOkClick);
    connect(ButtonCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSelCTRC::FormActivate() {
    Sucesso(TClaCTRC::CarregaLista(DMZep().IBCConnection(), Lista()));
    ListaRecarregada();
    EditNumero->setFocus(Qt::OtherFocusReason);
}

void TFormSelCTRC::ButtonBuscaClick() {
    const QString numero = EditNumero->text().trimmed();
    // Empty or non-numeric text is refused before any padding, and the cursor goes back to the
    // edit.
    if (numero.isEmpty() || !IsNumericText(numero)) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("N° do Conhecimento requerido."));
        EditNumero->setFocus(Qt::OtherFocusReason);
        return;
    }
    // "123" becomes "000123", matching the six-digit NUMNF values. The padded text is written back
    // so the user sees what was searched.
    const QString procurado = PadLeft(numero, 6, QLatin1Char('0'));
    EditNumero->setText(procurado);
    const int linha = Lista().locate({QStringLiteral("NUMNF")}, {procurado});
    if (linha < 0) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("N° de Conhecimento não encontrado"));
        EditNumero->setFocus(Qt::OtherFocusReason);
        return;
    }
    // locate gives a row of the source list. It is mapped through the proxy because the grid may
    // show the rows in a different order.
    PosicionaGrade(Proxy()->mapFromSource(Lista().index(linha, 0)).row());
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFormSelCTRC::ButtonOkClick() {
    // With no current row, the dialog stays open and escolhido_ is unchanged.
    if (LinhaAtual() < 0)
        return;
    // ID text that is not a number converts to 0, which Escolhe treats as no choice.
    escolhido_ = TextoAtual(QStringLiteral("ID")).trimmed().toInt();
    accept();
}

std::optional<int> TFormSelCTRC::Escolhe() {
    // The reset keeps an ID from an earlier showing from being returned after a cancel.
    escolhido_ = 0;
    if (ShowFormModalResult(*this) != mrOk || escolhido_ == 0)
        return std::nullopt;
    return escolhido_;
}
