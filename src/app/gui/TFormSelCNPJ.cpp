/*
 * Builds and drives the informant picker over the data module's informant list, which it borrows
 * and does not own. The constructor adds a search row above the inherited grid, sets the grid's
 * columns, names the navigator buttons and connects every control. Any change to the search text
 * or the chosen radio button goes through EditTextChange, which resets the prefix filter and moves
 * back to the first row. OK, or a double click on the grid, opens the informant under the current
 * row and closes the screen only when that succeeds.
 */
#include "app/gui/TFormSelCNPJ.h"

#include "app/ZepInformantes.h"
#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"
#include "common/gui/TGridProxy.h"
#include "common/gui/TValidadorMaiusculas.h"
#include "common/gui/TZepNavigator.h"
#include "common/gui/ZepControles.h"
#include "db/TClaMemTable.h"
#include "db/TDMZep.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TFormSelCNPJ::TFormSelCNPJ(TClaMemTable& lista, QWidget* parent)
    : TFormListaBase(&lista, Posse::Externa, parent, "DBGrid"), DBGrid(DBGrid1) {
    setObjectName(QStringLiteral("FormSelCNPJ"));
    setWindowTitle(QStringLiteral("Selecionar Contribuinte"));
    resize(719, 394);

    auto* topo = new QHBoxLayout;
    RadioGroupTipoLoc = new QGroupBox(QStringLiteral("Localizar por"), this);
    RadioGroupTipoLoc->setObjectName(QStringLiteral("RadioGroupTipoLoc"));
    auto* radios = new QHBoxLayout(RadioGroupTipoLoc);
    RadioRazSocial = new QRadioButton(QStringLiteral("&Razão Social"), RadioGroupTipoLoc);
    RadioRazSocial->setObjectName(QStringLiteral("RadioRazSocial"));
    RadioCNPJ = new QRadioButton(QStringLiteral("C&NPJ"), RadioGroupTipoLoc);
    RadioCNPJ->setObjectName(QStringLiteral("RadioCNPJ"));
    RadioRazSocial->setChecked(true);
    radios->addWidget(RadioRazSocial);
    radios->addWidget(RadioCNPJ);
    topo->addWidget(RadioGroupTipoLoc);

    auto* localizar = new QVBoxLayout;
    auto* label = new QLabel(QStringLiteral("Localizar"), this);
    EditText = new QLineEdit(this);
    EditText->setObjectName(QStringLiteral("EditText"));
    EditText->setMaxLength(60);
    AjustaLarguraEdit(EditText);
    TValidadorMaiusculas::Aplica(EditText);
    label->setBuddy(EditText);
    localizar->addWidget(label);
    localizar->addWidget(EditText);
    topo->addLayout(localizar);
    topo->addStretch(1);
    AdicionaTopo(topo);

    // Titles are set and columns looked up by field name through fieldIndex, so a change in the
    // list's field order does not affect them.
    Proxy()->setTitulo(lista.fieldIndex(QStringLiteral("IE")), QStringLiteral("Insc.Estadual"));
    Proxy()->setTitulo(lista.fieldIndex(QStringLiteral("RAZSOCIAL")), QStringLiteral("Razão Social"));
    // Columns shown: IE, CNPJ, UF, RAZSOCIAL, in this order.
    DBGrid1->setColumnHidden(lista.fieldIndex(QStringLiteral("MUNICIPIO")), true);
    DBGrid1->setColumnHidden(lista.fieldIndex(QStringLiteral("FILENAME")), true);
    QHeaderView* header = DBGrid1->horizontalHeader();
    const QStringList ordem{QStringLiteral("IE"), QStringLiteral("CNPJ"), QStringLiteral("UF"),
                            QStringLiteral("RAZSOCIAL")};
    // Each pass looks up the column's current visual position and moves it to slot visual; slots
    // already filled sit to its left and stay put. For example, if IE is at visual 2, it moves to
    // 0 and the columns at 0 and 1 shift to 1 and 2.
    for (int visual = 0; visual < ordem.size(); ++visual)
        header->moveSection(header->visualIndex(lista.fieldIndex(ordem[visual])), visual);
    header->setStretchLastSection(true);
    DBGrid1->setColumnWidth(lista.fieldIndex(QStringLiteral("IE")), 120);
    DBGrid1->setColumnWidth(lista.fieldIndex(QStringLiteral("CNPJ")), 130);
    DBGrid1->setColumnWidth(lista.fieldIndex(QStringLiteral("UF")), 40);

    // The buttons stay owned by the navigator; these fields only give them this screen's names and
    // tooltips.
    ButtonPrimeiro = DBNavigator1->Primeiro;
    ButtonAnterior = DBNavigator1->Anterior;
    ButtonProximo = DBNavigator1->Proximo;
    ButtonUltimo = DBNavigator1->Ultimo;
    const struct {
        QAbstractButton* botao;
        const char* nome;
        QString dica;
    } navegacao[] = {{ButtonPrimeiro, "ButtonPrimeiro", QStringLiteral("Primeiro ítem")},
                     {ButtonAnterior, "ButtonAnterior", QStringLiteral("Ítem anterior")},
                     {ButtonProximo, "ButtonProximo", QStringLiteral("Próximo ítem")},
                     {ButtonUltimo, "ButtonUltimo", QStringLiteral("Último ítem")}};
    for (const auto& n : navegacao) {
        n.botao->setObjectName(QString::fromLatin1(n.nome));
        n.botao->setToolTip(n.dica);
    }
    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"));
    ButtonCancelar = CriaBotao(this, "ButtonCancelar", QStringLiteral("&Cancelar"));
    AdicionaBotoes({ButtonOK, ButtonCancelar});
    StatusBar1->hide();

    // Typing, Enter and either radio button all rebuild the filter, so switching the search field
    // applies the typed text to the new column at once.
    connect(EditText, &QLineEdit::textChanged, this, &TFormSelCNPJ::EditTextChange);
    connect(EditText, &QLineEdit::returnPressed, this, &TFormSelCNPJ::EditTextChange);
    connect(RadioRazSocial, &QRadioButton::clicked, this, &TFormSelCNPJ::EditTextChange);
    connect(RadioCNPJ, &QRadioButton::clicked, this, &TFormSelCNPJ::EditTextChange);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormSelCNPJ::ButtonOKClick);
    connect(ButtonCancelar, &QPushButton::clicked, this, &TFormSelCNPJ::ButtonCancelarClick);

    // The grid starts at the first row, and the window opens centred on the primary screen's free
    // area when there is one.
    PosicionaGrade(0);
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Each activation goes back to the first row and puts the keyboard focus on the grid rather than
// on the search edit.
void TFormSelCNPJ::FormActivate() {
    PosicionaGrade(0);
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFormSelCNPJ::EditTextChange() {
    const QString texto = EditText->text();
    const QString campo = RadioCNPJ->isChecked() ? QStringLiteral("CNPJ") : QStringLiteral("RAZSOCIAL");
    // The filter is kept on one column only, the one the radio buttons pick. Text that IsBlank
    // accepts is sent as a null QString instead of as typed.
    Proxy()->setFiltroInicio(Lista().fieldIndex(campo), IsBlank(texto) ? QString() : texto);
    PosicionaGrade(0);
}

void TFormSelCNPJ::DBGridDblClick() {
    ButtonOKClick();
}

void TFormSelCNPJ::ButtonOKClick() {
    // With nothing selected (empty list, or a filter that leaves no row) there is nothing to
    // open: the screen stays as it is.
    const int row = LinhaSelecionada();
    if (row < 0)
        return;
    // A failed open leaves the dialog open with the same row selected; done(1) closes it only
    // after the informant is open.
    if (Sucesso(AbreInformante(DMZep().IBCConnection(), Lista(), row)))
        done(1);
}

// Cancel closes without opening anything; the list and its filter position are not touched.
void TFormSelCNPJ::ButtonCancelarClick() {
    reject();
}
