/*
 * Shows every GNRE payment in a grid over the list from TClaGnre, with column titles and date and
 * money formats set on the proxy. Incluir opens TFormCadNewGNRE. Excluir deletes the payment in
 * the current row after a confirmation. Localizar finds a payment by its number, in the order the
 * grid currently shows. The list is reloaded on every activation and after each inclusion or
 * successful deletion.
 */
#include "records/gui/TFormManuGnre.h"

#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"
#include "common/gui/TGridProxy.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "db/TClaMemTable.h"
#include "db/TDMZep.h"
#include "documents/gui/ZepAvisoTela.h"
#include "records/TClaGnre.h"
#include "records/gui/TFormCadNewGNRE.h"

#include <QDate>
#include <QPushButton>
#include <QTableView>

TFormManuGnre::TFormManuGnre(QWidget* parent) : TFormListaBase(TClaGnre::CriaLista(), Posse::DaTela, parent) {
    setObjectName(QStringLiteral("FormManuGnre"));
    setWindowTitle(QStringLiteral("GNRE"));
    resize(900, 420);

    const QStringList titulos = {"Dt. GNRE", "IE",         "UF Substituto", "UF Favorecido",      "Banco",   "Agência",
                                 "Número",   "Vencimento", "Valor",         "Mes Ano Referência", "Convênio"};
    // Titles go by position, so titulos[i] names column i and the order must match the columns of
    // the list. Column 11 gets no title and is hidden below.
    for (int i = 0; i < titulos.size(); ++i)
        Proxy()->setTitulo(i, titulos.at(i));
    // ISO text such as yyyy-mm-dd is shown as dd/MM/yyyy. Text that is not an ISO date gives an
    // invalid QDate, and so an empty cell.
    const auto comoData = [](const QString& s) {
        return QDate::fromString(s, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
    };
    Proxy()->setFormato(0, comoData);
    Proxy()->setFormato(7, comoData);
    // The value column holds an integer as text. For example, "12345" is passed to FormatMoney as
    // 12345, and non-numeric text becomes 0 through toLongLong.
    Proxy()->setFormato(8, [](const QString& s) { return FormatMoney(s.toLongLong()); });
    DBGrid1->setColumnHidden(11, true);

    BtnIncluir = CriaBotao(this, "BtnIncluir", QStringLiteral("&Incluir"), QStringLiteral("Inclui GNRE"));
    BtnExcluir = CriaBotao(this, "BtnExcluir", QStringLiteral("&Excluir"), QStringLiteral("Exclui GNRE"));
    BtnLocalizar = CriaBotao(this, "BtnLocalizar", QStringLiteral("&Localizar"), QStringLiteral("Localiza GNRE"));
    BtnFechar = CriaBotao(this, "BtnFechar", QStringLiteral("&Fechar"), QStringLiteral("Encerra janela"));
    AdicionaBotoes({BtnIncluir, BtnExcluir, BtnLocalizar, BtnFechar});

    connect(BtnIncluir, &QPushButton::clicked, this, &TFormManuGnre::BtnIncluirClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFormManuGnre::BtnExcluirClick);
    connect(BtnLocalizar, &QPushButton::clicked, this, &TFormManuGnre::BtnLocalizarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormManuGnre::FormActivate() {
    CarregaLista();
}

void TFormManuGnre::CarregaLista() {
    Sucesso(TClaGnre::CarregaLista(DMZep().IBCConnection(), Lista()));
    ListaRecarregada();
}

void TFormManuGnre::BtnIncluirClick() {
    TFormCadNewGNRE form(this);
    // The dialog's result is ignored: the list is reloaded whether a payment was saved or not.
    ShowFormModalResult(form);
    CarregaLista();
}

void TFormManuGnre::BtnExcluirClick() {
    const int linha = LinhaAtual();
    if (linha < 0)
        return;
    // The payment is read from the current row before the question is asked, so the question and
    // the deletion both refer to that same record.
    const TGnre gnre = TClaGnre::DaLista(Lista(), linha);
    if (ExcluiPerguntando(
            DialogKind::ConfirmNo, TClaGnre::PerguntaExclusao(gnre),
            [&] { return TClaGnre::Exclui(DMZep().IBCConnection(), gnre); },
            QStringLiteral("Operação realizada com sucesso")))
        CarregaLista();
}

void TFormManuGnre::BtnLocalizarClick() {
    QString resposta;
    if (!InputBox(QStringLiteral("Localizar"), QStringLiteral("Número Gnre?"), resposta))
        return;
    resposta = resposta.trimmed();
    // Numbers are collected in the proxy's row order, so the index returned by Localiza is a grid
    // row and can go straight to PosicionaGrade even when the grid is sorted.
    const QList<int> ordem = Proxy()->ordemLinhas();
    QStringList numeros;
    for (int linha : ordem)
        numeros << Lista().text(linha, QStringLiteral("NUMERO"));
    const int achado = TClaGnre::Localiza(numeros, resposta);
    if (achado < 0) {
        ShowMessageKind(DialogKind::Warning, resposta + QStringLiteral("\rGNRE Inexistente!"));
        return;
    }
    PosicionaGrade(achado);
}
