/*
 * A dialog for consumer fiscal notes. Its key fields (period, model, series, sub-series, number,
 * UF, emission date) are checked as focus leaves them through TFieldChecks, and leaving the date
 * runs identifica(). That call stores or finds the note's row through NotaConsumidor, locks the
 * key and lists the items. Items are added, changed or deleted one at a time through
 * TFormCadNewITNF61, and each change re-reads the items and redoes the discount spread. OK reads
 * the header totals, spreads the discount, checks consistency against the items, saves the header
 * and resets the screen, as do deleting and closing. Model 65 notes picked in the list open
 * read-only.
 */
#include "documents/gui/TFormNF61.h"
#include "documents/gui/ZepAvisoTela.h"

#include "ZepBuildInfo.h"
#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"
#include "common/gui/TFieldChecks.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "common/gui/ZepTeclado.h"
#include "db/TDMZep.h"
#include "documents/gui/TFormCadNewITNF61.h"
#include "documents/gui/TFormSelNF61.h"
#include "documents/gui/ZepTelaNota.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Every warning of this screen goes through here as a Warning-kind dialog.
void aviso(const QString& texto) {
    ShowMessageKind(DialogKind::Warning, texto);
}

} // namespace

// `nota` is kept for AbreNotaDaLista(). `consulta` makes notes opened from the list read-only and
// is checked again on closing. The constructor ends with Reinicia(), so checks_ and guarda_ must
// exist before that call.
TFormNF61::TFormNF61(QWidget* parent, bool consulta, const std::optional<TNotaConsumidorEscolhida>& nota)
    : QDialog(parent), notaDaLista_(nota), consulta_(consulta) {
    setObjectName(QStringLiteral("FormNF61"));
    setWindowTitle(QStringLiteral("Notas Fiscais - Consumidor"));
    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QGridLayout;
    raiz->addLayout(campos);
    auto edit = [this, campos](const char* nome, const QString& rotulo, const QString& dica, int tamanho) {
        return CriaEditRotulado(this, campos, nome, rotulo, dica, tamanho);
    };
    MaskEditMesAno = edit("MaskEditMesAno", QStringLiteral("Apuração"),
                          QStringLiteral("Informe o MÊS e ANO do Período de Apuração\r\na que se refere a Nota Fiscal "
                                         "do consumidor\r\n(formato mm/aaaa)"),
                          7);
    // Only digits are accepted, with '_' marking the blanks still to be typed.
    MaskEditMesAno->setInputMask(QStringLiteral("99/9999;_"));
    EditModelo = edit("EditModelo", QStringLiteral("Modelo"), QStringLiteral("Modelo da nota fiscal de consumidor"), 2);
    EditSerie = edit("EditSerie", QStringLiteral("Série"), QStringLiteral("Série da nota fiscal do consumidor"), 3);
    edSubSerie =
        edit("edSubSerie", QStringLiteral("Sub-Série"), QStringLiteral("Sub-Série da nota fiscal do consumidor"), 3);
    EditNumNF = edit("EditNumNF", QStringLiteral("Número"), QStringLiteral("Número da nota fiscal do consumidor"), 9);
    EditUF = edit("EditUF", QStringLiteral("UF"), QStringLiteral("UF Destinatário"), 2);
    DateEditEmissao =
        edit("DateEditEmissao", QStringLiteral("Emissão/Recebimento"), QStringLiteral("Data de Emissão da Nota"), 10);
    DateEditEmissao->setInputMask(QStringLiteral("99/99/9999;_"));

    auto* valores = new QGridLayout;
    raiz->addLayout(valores);
    auto valor = [this, valores](const char* nome, const QString& rotulo, const QString& dica) {
        return CriaEditValor(this, valores, nome, rotulo, dica);
    };
    CEBCIcms =
        valor("CEBCIcms", QStringLiteral("Base de Cálculo ICMS"), QStringLiteral("Valor para base de cálculo do ICMS"));
    CEIcms = valor("CEIcms", QStringLiteral("Valor do ICMS"), QStringLiteral("Valor apurado do ICMS"));
    edValorIsento = valor("edValorIsento", QStringLiteral("Valor Isento"), QStringLiteral("Valor Isento"));
    edValorOutras = valor("edValorOutras", QStringLiteral("Valor outras"), QStringLiteral("Valor outras"));
    CEDescontos = valor("CEDescontos", QStringLiteral("Valor do Desconto"), QStringLiteral("Valor desconto"));
    edValorNaoTributado =
        valor("edValorNaoTributado", QStringLiteral("Valor não tributado"), QStringLiteral("Valor não tributado"));
    CETotalNF =
        valor("CETotalNF", QStringLiteral("Valor Total da Nota Fiscal"), QStringLiteral("Valor final da nota fiscal"));

    // The 11 columns here must stay in the same order as the 11 cells mostraItens() builds for
    // each item.
    Lista = new QTableWidget(0, 11, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setToolTip(QStringLiteral("Itens da nota fiscal"));
    Lista->setHorizontalHeaderLabels({"Item", "Produto", "Descrição", "UNI.", "Quant.", "Vr. Produto", "Aliquota",
                                      "Vr. Desc.", "Vr. Isenta", "Vr. Outras", "Vr. Não Tributado"});
    Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lista->verticalHeader()->hide();
    raiz->addWidget(Lista);

    Lista->setTabKeyNavigation(false); // Tab leaves the grid for the item buttons
    GradeDePassagem(Lista);

    // The item buttons' access keys differ from the note's ("&Excluir" deletes the note).
    BtIncluirProduto = CriaBotao(this, "BtIncluirProduto", QStringLiteral("I&ncluir"), QStringLiteral("Incluir item"));
    BtAlterarProduto = CriaBotao(this, "BtAlterarProduto", QStringLiteral("&Alterar"), QStringLiteral("Alterar item"));
    BtExcluirProduto = CriaBotao(this, "BtExcluirProduto", QStringLiteral("E&xcluir"), QStringLiteral("Excluir item"));
    AdicionaLinhaBotoes(raiz, {BtIncluirProduto, BtAlterarProduto, BtExcluirProduto});
    ButtonExcluir =
        CriaBotao(this, "ButtonExcluir", QStringLiteral("&Excluir"), QStringLiteral("Excluir Nota Fiscal Consumidor"));
    ButtonLocalizar = CriaBotao(this, "ButtonLocalizar", QStringLiteral("&Localizar"),
                                QStringLiteral("Localizar Nota Fiscal Consumidor"));
    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"), QStringLiteral("Salvar Nota Fiscal Consumidor"));
    ButtonFechar = CriaBotao(this, "ButtonFechar", QStringLiteral("&Fechar"), QStringLiteral("Encerrar"));
    AdicionaLinhaBotoes(raiz, {ButtonExcluir, ButtonLocalizar, ButtonOK, ButtonFechar});

    // Only five fields get an exit check; series, UF and the values are checked only when the note
    // is identified or saved.
    checks_ = new TFieldChecks(this);
    checks_->setSkipButtons({ButtonLocalizar, ButtonFechar});
    checks_->addCheck(MaskEditMesAno, [this] { return MaskEditMesAnoExit(); });
    checks_->addCheck(EditModelo, [this] { return EditModeloExit(); });
    checks_->addCheck(edSubSerie, [this] { return edSubSerieExit(); });
    checks_->addCheck(EditNumNF, [this] { return EditNumNFExit(); });
    checks_->addCheck(DateEditEmissao, [this] { return DateEditEmissaoExit(); });

    connect(BtIncluirProduto, &QPushButton::clicked, this, &TFormNF61::BtIncluirProdutoClick);
    connect(BtAlterarProduto, &QPushButton::clicked, this, &TFormNF61::BtAlterarProdutoClick);
    connect(BtExcluirProduto, &QPushButton::clicked, this, &TFormNF61::BtExcluirProdutoClick);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormNF61::ButtonOKClick);
    connect(ButtonExcluir, &QPushButton::clicked, this, &TFormNF61::ButtonExcluirClick);
    connect(ButtonFechar, &QPushButton::clicked, this, &TFormNF61::ButtonFecharClick);
    connect(ButtonLocalizar, &QPushButton::clicked, this, &TFormNF61::ButtonLocalizarClick);
    // The guard is marked by each Reinicia(); reject() later asks it whether what was typed since
    // then may be dropped.
    guarda_ = new TGuardaDigitacao(this, false);
    Reinicia();
    AoMostrarPrimeiraVez(this, [this] { MaskEditMesAno->setFocus(Qt::OtherFocusReason); });
}

QString TFormNF61::mesAnoDigitado() const {
    return TelaNota::MesAno(MaskEditMesAno);
}

// `dia` is assigned even when the text is not a valid date; callers that ignore the result get an
// invalid QDate.
bool TFormNF61::leData(QDate& dia) const {
    dia = TelaNota::Data(DateEditEmissao);
    return dia.isValid();
}

// Reads the key exactly as typed, with text fields trimmed; the emission date stays invalid when
// the field is incomplete.
TChaveNF61 TFormNF61::chaveDosCampos() const {
    TChaveNF61 c;
    c.mesAno = mesAnoDigitado();
    c.modelo = EditModelo->text().trimmed();
    c.serie = EditSerie->text().trimmed();
    c.subserie = edSubSerie->text().trimmed();
    c.numnf = EditNumNF->text().trimmed();
    c.uf = EditUF->text().trimmed();
    leData(c.emissao);
    return c;
}

// The checks are off while the fields are cleared and HabilitaChave() moves the focus, so no exit
// check fires on half-cleared fields. Reinicia() turns them back on at its end.
void TFormNF61::Reinicia() {
    checks_->setEnabled(false);
    identificada_ = false;
    novaAqui_ = false;
    daLista_ = false;
    somenteLeitura_ = false;
    idNota_ = 0;
    chave_ = {};
    itens_.clear();
    for (QLineEdit* e : {MaskEditMesAno, EditModelo, EditSerie, edSubSerie, EditNumNF, EditUF, DateEditEmissao})
        e->clear();
    TelaNota::ZeraValores(
        {CEBCIcms, CEIcms, edValorIsento, edValorOutras, CEDescontos, edValorNaoTributado, CETotalNF});
    Lista->setRowCount(0);
    TelaNota::Habilita({BtIncluirProduto, BtAlterarProduto, BtExcluirProduto, ButtonExcluir, ButtonOK}, true);
    HabilitaChave();
    if (guarda_)
        guarda_->Marca();
    checks_->setEnabled(true);
}

void TFormNF61::DesabilitaChave() {
    TelaNota::Habilita({MaskEditMesAno, EditModelo, EditSerie, edSubSerie, EditNumNF, EditUF, DateEditEmissao}, false);
}

void TFormNF61::HabilitaChave() {
    TelaNota::Habilita({MaskEditMesAno, EditModelo, EditSerie, edSubSerie, EditNumNF, EditUF, DateEditEmissao}, true);
    MaskEditMesAno->setFocus(Qt::OtherFocusReason);
}

// True means the number is rejected: identifica() shows "Número de nota fiscal inválido!" when
// this returns true.
bool TFormNF61::VerificaNumeroNota() const {
    return NotaConsumidor::VerificaNumeroNota(EditNumNF->text());
}

// Each time the period passes, model and series are overwritten with "02" and "D". identifica()
// also runs this check, so a note identified on this screen always carries model 02 and series D.
bool TFormNF61::MaskEditMesAnoExit() {
    const QString mesAno = mesAnoDigitado();
    if (TAviso invalido; !IsValidMesAno(mesAno, &invalido)) {
        MostraAviso(invalido);
        return false;
    }
    if (!IsPeriodNotFuture(mesAno)) {
        aviso(QStringLiteral(" Período de apuração invalido!\r Período de apuração é maior que a data atual!"));
        return false;
    }
    EditModelo->setText(QStringLiteral("02"));
    EditSerie->setText(QStringLiteral("D"));
    TelaNota::AvancaSe(EditModelo, edSubSerie);
    return true;
}

bool TFormNF61::EditModeloExit() {
    return TelaNota::Aceita(NotaConsumidor::ConfereModelo(EditModelo->text()));
}

bool TFormNF61::edSubSerieExit() {
    return TelaNota::Aceita(NotaConsumidor::ConfereSubSerie(edSubSerie->text()));
}

// Each accepted number resets the UF to the build's home UF; EditUF has no check of its own.
bool TFormNF61::EditNumNFExit() {
    const QString erro = NotaConsumidor::ConfereNumero(EditNumNF->text());
    if (!erro.isEmpty()) {
        aviso(erro);
        return false;
    }
    EditUF->setText(QStringLiteral(ZEP_HOME_UF));
    TelaNota::AvancaSe(EditUF, DateEditEmissao);
    return true;
}

// All five conditions are evaluated before the loop, but only the first missing one, in table
// order, is reported. For example, with both period and number empty, only "Apuração requerida!"
// shows and the focus goes to the period. Sub-series and UF are not required.
bool TFormNF61::campoObrigatorio() {
    QDate dia;
    const struct {
        bool falta;
        QLineEdit* campo;
        const char* mensagem;
    } obrigatorios[] = {{mesAnoDigitado().isEmpty(), MaskEditMesAno, "Apuração requerida!"},
                        {EditModelo->text().trimmed().isEmpty(), EditModelo, "Modelo requerido!"},
                        {EditSerie->text().trimmed().isEmpty(), EditSerie, "Série requerida!"},
                        {EditNumNF->text().trimmed().isEmpty(), EditNumNF, "Número da Nota Fiscal requerido!"},
                        {!leData(dia), DateEditEmissao, "Data requerida!"}};
    for (const auto& o : obrigatorios)
        if (o.falta) {
            aviso(QString::fromUtf8(o.mensagem));
            checks_->refocus(o.campo);
            return false;
        }
    return true;
}

bool TFormNF61::identifica() {
    // The key as the exit checks accept it, in their order, before anything is written.
    checks_->setEnabled(false);
    const bool ok =
        campoObrigatorio() && MaskEditMesAnoExit() && EditModeloExit() && edSubSerieExit() && EditNumNFExit();
    checks_->setEnabled(true);
    if (!ok)
        return false;
    // Reached only after every exit check passed; this is the last test before anything is
    // written.
    if (VerificaNumeroNota()) {
        aviso(QStringLiteral("Número de nota fiscal inválido!"));
        checks_->refocus(EditNumNF);
        return false;
    }
    TChaveNF61 chave = chaveDosCampos();
    bool existia = false;
    int id = 0;
    // An id of zero or less counts as a failure even when the call itself succeeds; the focus
    // returns to the date.
    if (!Sucesso(NotaConsumidor::Identifica(DMZep().IBCConnection(), chave, id, &existia)) || id <= 0) {
        checks_->refocus(DateEditEmissao);
        return false;
    }
    chave_ = chave;
    idNota_ = id;
    identificada_ = true;
    // A key that was not stored before marks the note as created here, so ButtonFecharClick()
    // later offers to delete its row.
    novaAqui_ = !existia;
    // Shows the number as held in the key, so the field loses the spaces chaveDosCampos() trimmed.
    EditNumNF->setText(chave_.numnf);
    DesabilitaChave();
    ListaItensNotaFiscal();
    return true;
}

bool TFormNF61::DateEditEmissaoExit() {
    // Identification is passed as a callback. Its result is dropped, so a failure shows only as
    // identificada_ staying false.
    return TelaNota::SaiDaData(DateEditEmissao, MaskEditMesAno, identificada_, checks_, [this] { identifica(); });
}

void TFormNF61::ListaItensNotaFiscal() {
    // On a read failure the grid is emptied rather than left showing the previous items.
    if (!Sucesso(NotaConsumidor::Itens(DMZep().IBCConnection(), chave_, itens_)))
        itens_.clear();
    mostraItens();
}

// `antes` is the item list from before the change. The items are re-read, and when RefazRateio()
// reports a new spread and the discounts are stored, they are read a second time so the grid shows
// the stored shares.
void TFormNF61::aposMudarItens(const QList<TItemNF61>& antes) {
    ListaItensNotaFiscal();
    // A discount spread from the header follows the items: their shares are those of the new values.
    QList<TItemNF61> rateados = itens_;
    if (NotaConsumidor::RefazRateio(antes, rateados) &&
        Sucesso(NotaConsumidor::GravaDescontos(DMZep().IBCConnection(), rateados)))
        ListaItensNotaFiscal();
}

void TFormNF61::mostraTotais(const TTotaisNF61& t) {
    CEBCIcms->setText(NotaConsumidor::TextoValor(t.bc));
    CEIcms->setText(NotaConsumidor::TextoValor(t.icms));
    edValorIsento->setText(NotaConsumidor::TextoValor(t.isento));
    edValorOutras->setText(NotaConsumidor::TextoValor(t.outras));
    CEDescontos->setText(NotaConsumidor::TextoValor(t.desc));
    edValorNaoTributado->setText(NotaConsumidor::TextoValor(t.ntrib));
    CETotalNF->setText(NotaConsumidor::TextoValor(t.total));
}

void TFormNF61::DesabilitaBotoes() {
    TelaNota::Habilita({BtIncluirProduto, BtAlterarProduto, BtExcluirProduto, ButtonExcluir, ButtonOK}, false);
}

// An id of "0" in the chosen entry is taken as no note, and nothing is opened.
void TFormNF61::ButtonLocalizarClick() {
    TFormSelNF61 lista(this);
    const auto escolhida = lista.Escolhe();
    if (escolhida && escolhida->id != QLatin1String("0"))
        AbreNota(*escolhida);
}

bool TFormNF61::AbreNotaDaLista() {
    return notaDaLista_ && AbreNota(*notaDaLista_);
}

// Starts from a reset screen. The UF is always the home UF, whatever the chosen entry holds.
bool TFormNF61::AbreNota(const TNotaConsumidorEscolhida& n) {
    checks_->setEnabled(false);
    Reinicia();
    // Reinicia() turned the checks back on, so they are turned off again while the loading runs.
    checks_->setEnabled(false);
    TChaveNF61 c = n.chave;
    c.uf = QStringLiteral(ZEP_HOME_UF);
    TTotaisNF61 totais;
    bool ok = false;
    bool achou = false;
    // Model 65 notes load with their items in one call, have no sub-series and are always
    // read-only. Their period comes from the emission date; for example, an emission of 15/03/2024
    // gives "032024", which shows as 03/2024.
    if (c.modelo == QLatin1String("65")) {
        c.subserie.clear();
        c.mesAno = c.emissao.toString(QStringLiteral("MMyyyy"));
        ok = Sucesso(NotaConsumidor::CarregaNfce(DMZep().IBCConnection(), c, totais, itens_, achou)) && achou;
        somenteLeitura_ = true;
    } else {
        ok = Sucesso(NotaConsumidor::CarregaNota(DMZep().IBCConnection(), c, totais, achou)) && achou;
        if (ok && !Sucesso(NotaConsumidor::Itens(DMZep().IBCConnection(), c, itens_)))
            itens_.clear();
        // Other models are read-only only when the screen was opened for consultation.
        somenteLeitura_ = consulta_;
    }
    checks_->setEnabled(true);
    // On failure the screen stays reset and empty.
    if (!ok)
        return false;
    chave_ = c;
    idNota_ = n.id.toInt();
    MaskEditMesAno->setText(c.mesAno);
    EditModelo->setText(c.modelo);
    EditSerie->setText(c.serie);
    edSubSerie->setText(c.subserie);
    EditNumNF->setText(c.numnf);
    EditUF->setText(c.uf);
    // Plain digits, such as "05032024", fit the mask "99/99/9999" and show as 05/03/2024.
    DateEditEmissao->setText(c.emissao.toString(QStringLiteral("ddMMyyyy")));
    mostraTotais(totais);
    mostraItens();
    DesabilitaChave();
    // A read-only note is never marked identified, so Excluir, the item buttons and the closing
    // questions all leave it alone. In consultation the value fields are disabled too.
    if (somenteLeitura_) {
        DesabilitaBotoes();
        if (consulta_)
            TelaNota::Habilita(
                {CEBCIcms, CEIcms, edValorIsento, edValorOutras, CEDescontos, edValorNaoTributado, CETotalNF}, false);
    } else {
        identificada_ = true;
        // daLista_ makes Fechar offer to save this note; it stays exclusive with novaAqui_, since
        // Reinicia() above cleared that flag.
        daLista_ = true;
    }
    ButtonFechar->setFocus(Qt::OtherFocusReason);
    return true;
}

void TFormNF61::mostraItens() {
    QList<QStringList> linhas;
    // Eleven cells per item, in the grid header's column order.
    for (const TItemNF61& it : itens_) {
        linhas << QStringList{QString::number(it.numItem),
                              it.produto,
                              it.descricao,
                              it.unidade,
                              NotaConsumidor::TextoValor(it.qtd),
                              NotaConsumidor::TextoValor(it.vlrProd),
                              NotaConsumidor::TextoValor(it.aliq),
                              NotaConsumidor::TextoValor(it.desc),
                              NotaConsumidor::TextoValor(it.isenta),
                              NotaConsumidor::TextoValor(it.outras),
                              NotaConsumidor::TextoValor(it.ntrib)};
    }
    TelaNota::PreencheGrade(Lista, linhas);
}

void TFormNF61::BtIncluirProdutoClick() {
    // Adding an item to an unidentified note first asks for confirmation and then identifies the
    // note, which may write its row. If the user declines, the focus goes back to the period.
    if (!identificada_) {
        if (!TelaNota::ConfirmaIdentificacaoPeloItem()) {
            checks_->refocus(MaskEditMesAno);
            return;
        }
        if (!identifica())
            return;
    }
    TFormCadNewITNF61 editor(this);
    if (ShowFormModalResult(editor) != QDialog::Accepted)
        return;
    // The snapshot is taken before the insert so aposMudarItens() can redo the discount spread
    // from the old shares.
    const QList<TItemNF61> antes = itens_;
    if (Sucesso(NotaConsumidor::IncluiItem(DMZep().IBCConnection(), chave_, editor.Item())))
        aposMudarItens(antes);
}

void TFormNF61::BtAlterarProdutoClick() {
    const int linha = Lista->currentRow();
    // Nothing happens without an identified note or a selected row that maps to a loaded item.
    if (!identificada_ || linha < 0 || linha >= itens_.size())
        return;
    TFormCadNewITNF61 editor(this, &itens_.at(linha));
    if (ShowFormModalResult(editor) != QDialog::Accepted)
        return;
    const QList<TItemNF61> antes = itens_;
    if (Sucesso(NotaConsumidor::AlteraItem(DMZep().IBCConnection(), chave_, editor.Item())))
        aposMudarItens(antes);
}

void TFormNF61::BtExcluirProdutoClick() {
    const int linha = Lista->currentRow();
    if (!identificada_ || linha < 0 || linha >= itens_.size())
        return;
    // The item is copied before the question, and it is deleted by its item number and product
    // code.
    const TItemNF61 it = itens_.at(linha);
    const QString pergunta = QStringLiteral("Produto..: ") + it.produto + QStringLiteral("\rDescrição: ") +
                             it.descricao + QStringLiteral("\rUnidade..: ") + it.unidade +
                             QStringLiteral("\rQuantid..: ") + NotaConsumidor::TextoValor(it.qtd) +
                             QStringLiteral("\rValor  ..: ") + NotaConsumidor::TextoValor(it.vlrProd) +
                             QStringLiteral("\rTem certeza da exclusão do item desta nota fiscal?");
    if (!ConfirmDefaultNo(pergunta))
        return;
    const QList<TItemNF61> antes = itens_;
    if (Sucesso(NotaConsumidor::ExcluiItem(DMZep().IBCConnection(), chave_, it.numItem, it.produto)))
        aposMudarItens(antes);
}

bool TFormNF61::leTotais(TTotaisNF61& t) {
    // Values are read in this order, not screen order, and the first invalid one shows its
    // message.
    return TelaNota::LeValores({{CEBCIcms, &t.bc, "Valor de base de cálculo de ICMS incorreto!"},
                                {CEIcms, &t.icms, "Valor do Icms incorreto!"},
                                {CETotalNF, &t.total, "Valor total da nota está incorreto!"},
                                {CEDescontos, &t.desc, "Valor total dos descontos está incorreto!"},
                                {edValorIsento, &t.isento, "Valor isento está incorreto!"},
                                {edValorOutras, &t.outras, "Valor outras está incorreto!"},
                                {edValorNaoTributado, &t.ntrib, "Valor não tributado está incorreto!"}},
                               checks_);
}

void TFormNF61::ButtonOKClick() {
    TTotaisNF61 totais;
    // Required fields and totals are read before identification, so invalid values stop the save
    // before any row is written.
    if (!campoObrigatorio() || !leTotais(totais))
        return;
    if (!identificada_ && !identifica())
        return;
    // The header discount spread over the items is shown at once and stored only with the header.
    QList<TItemNF61> rateados;
    // Items are read again from storage and not taken from itens_, so the spread starts from the
    // stored values.
    if (!Sucesso(NotaConsumidor::Itens(DMZep().IBCConnection(), chave_, rateados)))
        return;
    if (NotaConsumidor::RateiaDesconto(rateados, totais.desc)) {
        itens_ = rateados;
        mostraItens();
    } else {
        // An empty list tells SalvaCabecalho() that there are no item discounts to store.
        rateados.clear();
    }
    // The check compares the header totals with itens_, which already includes any spread just
    // shown.
    const TDivergenciaNF61 d = NotaConsumidor::ConfereConsistencia(totais, itens_);
    if (!d.Ok()) {
        aviso(d.mensagem);
        QWidget* foco = Lista;
        // The divergent field takes the focus; for the item list, or no particular field, the
        // focus goes to the grid.
        switch (d.campo) {
        case TCampoNF61::BCIcms:
            foco = CEBCIcms;
            break;
        case TCampoNF61::Icms:
            foco = CEIcms;
            break;
        case TCampoNF61::Isento:
            foco = edValorIsento;
            break;
        case TCampoNF61::Outras:
            foco = edValorOutras;
            break;
        case TCampoNF61::Descontos:
            foco = CEDescontos;
            break;
        case TCampoNF61::NaoTributado:
            foco = edValorNaoTributado;
            break;
        case TCampoNF61::TotalNF:
            foco = CETotalNF;
            break;
        case TCampoNF61::Lista:
        case TCampoNF61::Nenhum:
            break;
        }
        checks_->refocus(foco);
        return;
    }
    if (!Sucesso(NotaConsumidor::SalvaCabecalho(DMZep().IBCConnection(), chave_, totais, rateados)))
        return;
    // The reset comes before the message and clears identificada_, which ButtonFecharClick()
    // relies on to tell that the save went through.
    Reinicia();
    ShowInformation(QStringLiteral("Operação realizada com sucesso!"));
}

void TFormNF61::ButtonExcluirClick() {
    // Only an identified note can be deleted, so notes opened read-only cannot be deleted here.
    if (!identificada_)
        return;
    const QString dia = chave_.emissao.toString(QStringLiteral("dd/MM/yyyy"));
    const QString pergunta = QStringLiteral("Nota Fiscal..: ") + chave_.numnf + QStringLiteral("\rModelo Nota..: ") +
                             chave_.modelo + QStringLiteral("\rNúmero Nota..: ") + chave_.numnf +
                             QStringLiteral("\rSerie      ..: ") + chave_.serie + QStringLiteral("\rSubSerie   ..: ") +
                             chave_.subserie + QStringLiteral("\rEmissão    ..: ") + dia +
                             QStringLiteral("\rTem certeza da exclusão desta nota fiscal?");
    if (!ConfirmDefaultNo(pergunta))
        return;
    if (!Sucesso(NotaConsumidor::ExcluiNota(DMZep().IBCConnection(), chave_)))
        return;
    ShowInformation(QStringLiteral("Operação realizada com sucesso!"));
    Reinicia();
}

void TFormNF61::ButtonFecharClick() {
    // For a note opened from the list, the user is asked whether to save; a saved note goes on to
    // close.
    if (!consulta_ && identificada_ && daLista_) {
        if (TelaNota::SalvaNotaAlterada(true)) {
            ButtonOKClick();
            if (identificada_)
                return; // the save was refused: the screen stays with what was typed
        }
    }
    // A note whose row was written on this screen and not saved is either kept open, with the
    // focus on the total, or has its row deleted before closing. If the deletion fails, the screen
    // stays open.
    if (!consulta_ && identificada_ && novaAqui_) {
        if (!TelaNota::CancelaNotaNaoSalva()) {
            checks_->refocus(CETotalNF);
            return;
        }
        if (!Sucesso(NotaConsumidor::ExcluiNota(DMZep().IBCConnection(), chave_)))
            return;
    }
    // Reinicia() re-enables the checks, so they are turned off again to keep the closing from
    // firing any.
    checks_->setEnabled(false);
    Reinicia();
    checks_->setEnabled(false);
    // Lets reject() pass straight to QDialog::reject() instead of running this method again.
    fechando_ = true;
    QDialog::reject();
}

void TFormNF61::reject() {
    // Set only by ButtonFecharClick(), which ends by calling QDialog::reject() itself.
    if (fechando_) {
        QDialog::reject();
        return;
    }
    // Esc: what was typed before the note was identified is dropped only when the user agrees (an
    // identified note has the closing questions of "&Fechar").
    if (!consulta_ && !identificada_ && !guarda_->PodeDescartar())
        return;
    ButtonFecharClick();
}
