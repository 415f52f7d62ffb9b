/*
 * Runs the note entry and consultation screen. The key fields (period, model, series, number,
 * CNPJ/CPF, UF, IE, date) are checked as the focus leaves each one. Leaving the date calls
 * identifica, which opens the stored note or creates a new one and then locks the key. After that,
 * items are added, changed and deleted through TFormCadNewITNF and NotaFiscal, and OK runs the
 * checks that the situation and model require before saving the header with the items' shares. The
 * flags identificada_, novaAqui_, daLista_, talvezAlterada_ and somenteLeitura_ decide what OK,
 * Fechar and Esc do. In consultation mode a navigator over a hidden grid of DMZep().TBNotas()
 * opens each note it moves to.
 */
#include "documents/gui/TFormNF.h"

#include "ZepBuildInfo.h"
#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"
#include "common/gui/TFieldChecks.h"
#include "common/gui/TZepNavigator.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "common/gui/ZepTeclado.h"
#include "db/TClaMemTable.h"
#include "db/TDMZep.h"
#include "documents/LocalizaParticipante.h"
#include "documents/gui/TFormCadNewITNF.h"
#include "documents/gui/TFormSelNF.h"
#include "documents/gui/TFormSelParticipante.h"
#include "documents/gui/ZepAvisoTela.h"
#include "documents/gui/ZepTelaNota.h"
#include "view/gui/TFormViewText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

void aviso(const QString& texto) {
    ShowMessageKind(DialogKind::Warning, texto);
}

QString pastaTabelas() {
    // Without a path object the CFOP table is looked up in an empty folder, and the print file
    // goes to the system temp folder.
    return TClaPath::Instance() ? TClaPath::Instance()->TabPath : QString();
}

QString pastaTemp() {
    return TClaPath::Instance() ? TClaPath::Instance()->TempPath : QDir::tempPath();
}

// "##0.00" of a value in hundredths: no thousands grouping.
QString duasCasas(qint64 centesimos) {
    // The sign is split off so that the remainder is never negative. Example: -5 gives v 5, 5/100
    // = 0, 5%100 padded to "05", so "-0,05"; 123456 gives "1234,56".
    const QString sinal = centesimos < 0 ? QStringLiteral("-") : QString();
    const qint64 v = centesimos < 0 ? -centesimos : centesimos;
    return sinal + QString::number(v / 100) + QLatin1Char(',') +
           QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0'));
}

// "##0.000" of a quantity kept in hundredths.
QString tresCasas(qint64 centesimos) {
    // The third decimal is always 0. Example: 150 hundredths gives "1,50" plus "0", so "1,500".
    return duasCasas(centesimos) + QLatin1Char('0');
}

QComboBox* criaCombo(QWidget* parent, QGridLayout* grid, const char* nome, const QString& rotulo,
                     const QStringList& itens) {
    auto* label = new QLabel(rotulo, parent);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(nome));
    combo->addItems(itens);
    // Each combo starts with no choice, which cbemissaoExit and cbSituacaoExit reject until one is
    // made.
    combo->setCurrentIndex(-1);
    label->setBuddy(combo);
    const int linha = grid->rowCount();
    grid->addWidget(label, linha, 0);
    grid->addWidget(combo, linha, 1);
    return combo;
}

// The order is the column order of Lista and of its header labels; kColunasItem is the column
// count.
enum ColunaItem {
    cNUMITEM,
    cPRODUTO,
    cDescricao,
    cUnidade,
    cCFOP,
    cCST,
    cQTD,
    cVLRPROD,
    cALIQICMS,
    cALIQIPI,
    cVLRIPI,
    cVLRBCST,
    cVLRBC,
    cVLRICMSST,
    cVLRDESC,
    cVLRFRETE,
    cVLRSEGURO,
    cVLROUTDESP,
    kColunasItem
};

} // namespace

TFormNF::TFormNF(QWidget* parent, bool consulta, const std::optional<TChaveNF>& nota)
    : QDialog(parent), cfop_(CarregaTabela<TClaCFOP>(pastaTabelas())), notaDaLista_(nota), consulta_(consulta) {
    setObjectName(QStringLiteral("FormNF"));
    setWindowTitle(QStringLiteral("Notas Fiscais"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);
    auto* chave = new QGridLayout;
    topo->addLayout(chave);
    auto edit = [this, chave](const char* nome, const QString& rotulo, const QString& dica, int tamanho,
                              bool maiusculas = true) {
        return CriaEditRotulado(this, chave, nome, rotulo, dica, tamanho, maiusculas);
    };
    MaskEditMesAno = edit("MaskEditMesAno", QStringLiteral("Apuração"),
                          QStringLiteral("Informe o MÊS e ANO do Período de Apuração\r\na que se refere a Nota Fiscal "
                                         "(formato mm/aaaa)"),
                          7, false);
    MaskEditMesAno->setInputMask(QStringLiteral("99/9999;_"));
    EditModelo = edit("EditModelo", QStringLiteral("Modelo"), QStringLiteral("Modelo da nota fiscal"), 2);
    EditSerie = edit("EditSerie", QStringLiteral("Série"), QStringLiteral("Série da nota fiscal"), 3, false);
    EditNumNF = edit("EditNumNF", QStringLiteral("Número"), QStringLiteral("Número da nota fiscal"), 9);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("...."));
    SpeedButton1->setToolTip(QStringLiteral("Localizar participante"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    // rowCount() - 1 is the row just added for the number box, so the participant button sits
    // beside it.
    chave->addWidget(SpeedButton1, chave->rowCount() - 1, 2);
    EditCGC = edit("EditCGC", QStringLiteral("CNPJ / CPF"),
                   QStringLiteral("CNPJ/CPF do Destinatário para NF de \r\nSaída ou Remetente para NF de Entrada"), 14,
                   false);
    TValidadorDocumento::Aplica(EditCGC);
    EditUF = edit("EditUF", QStringLiteral("UF"), QStringLiteral("UF do Destinatário"), 2);
    EditIE = edit("EditIE", QStringLiteral("Inscrição Estadual"),
                  QStringLiteral("IE do Destinatário para NF de Saída ou\r\nRemetente para NF de Entrada"), 14);
    TValidadorDocumento::Aplica(EditIE);
    DateEditEmissao = edit("DateEditEmissao", QStringLiteral("Emissão/Recebimento"),
                           QStringLiteral("Data de Emissão da Nota"), 10, false);
    DateEditEmissao->setInputMask(QStringLiteral("99/99/9999;_"));
    EditCFOP = edit("EditCFOP", QStringLiteral("CFOP"), QStringLiteral("CFOP"), 4, false);
    // A long description is cut to the room it has: the screen keeps its width.
    LabelDescCFOP = new TRotuloElidido(this);
    LabelDescCFOP->setObjectName(QStringLiteral("LabelDescCFOP"));
    chave->addWidget(LabelDescCFOP, chave->rowCount() - 1, 2, 1, 2);
    cbemissao = criaCombo(this, chave, "cbemissao", QStringLiteral("Tipo Emissão:"),
                          {QStringLiteral("P - Própria"), QStringLiteral("T - Terceiro")});
    cbSituacao = criaCombo(this, chave, "cbSituacao", QStringLiteral("Situação:"),
                           {QStringLiteral("Nota Fiscal Ativa"), QStringLiteral("Nota Fiscal Cancelada"),
                            QStringLiteral("Documento Denegado"), QStringLiteral("Documento Inutilizado")});

    auto* valores1 = new QGridLayout;
    auto* valores2 = new QGridLayout;
    topo->addLayout(valores1);
    topo->addLayout(valores2);
    auto valor = [this](QGridLayout* g, const char* nome, const QString& rotulo, const QString& dica) {
        return CriaEditValor(this, g, nome, rotulo, dica);
    };
    CEBCIcms = valor(valores1, "CEBCIcms", QStringLiteral("Base de Cálculo ICMS"),
                     QStringLiteral("Valor para base de cálculo do ICMS"));
    CEIcms = valor(valores1, "CEIcms", QStringLiteral("Valor do ICMS"), QStringLiteral("Valor apurado do ICMS"));
    CEBCIcmsST = valor(valores1, "CEBCIcmsST", QStringLiteral("Base de Cálculo  ICMS-ST"),
                       QStringLiteral("Valor para base de cálculo do ICMS-ST"));
    CEIcmsST = valor(valores1, "CEIcmsST", QStringLiteral("Valor do ICMS-ST"), QStringLiteral("Valor do ICMS-ST"));
    CETotProd =
        valor(valores1, "CETotProd", QStringLiteral("Valor Total dos Produtos"), QStringLiteral("Valor dos produtos"));
    CEFrete = valor(valores1, "CEFrete", QStringLiteral("Valor do Frete"), QStringLiteral("Valor do frete"));
    CeSeguro = valor(valores1, "CeSeguro", QStringLiteral("Valor do Seguro"), QStringLiteral("Valor Seguro"));
    CEOutDesp =
        valor(valores2, "CEOutDesp", QStringLiteral("Valor Outras Despesas"), QStringLiteral("Valor Outras Despesas"));
    CEIPI = valor(valores2, "CEIPI", QStringLiteral("Valor Total do IPI"), QStringLiteral("Valor IPI"));
    CETotalNF = valor(valores2, "CETotalNF", QStringLiteral("Valor Total da Nota Fiscal"),
                      QStringLiteral("Valor total nota Fiscal"));
    CEDescontos = valor(valores2, "CEDescontos", QStringLiteral("Valor do Desconto"), QStringLiteral("Valor Desconto"));
    CVrPisCofins =
        valor(valores2, "CVrPisCofins", QStringLiteral("Valor PIS-COFINS"), QStringLiteral("Valor PIS-COFINS"));
    CServTributado = valor(valores2, "CServTributado", QStringLiteral("Serv. não tributado"),
                           QStringLiteral("Serviço não tributado"));
    CCompValor = valor(valores2, "CCompValor", QStringLiteral("Comp. de valor / ICms"),
                       QStringLiteral("Complemento de valor ICMS"));

    Lista = new QTableWidget(0, kColunasItem, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setToolTip(QStringLiteral("Itens da Nota Fiscal"));
    Lista->setHorizontalHeaderLabels({"Item", "Produto", "Descrição", "UNI.", "CFOP", "CST", "Quant.", "Vr. Produto",
                                      "Ali. Icms", "ALIQIPI", "Vr. IPI", "Vr. B. Calc. St", "Vr . BC. Icms",
                                      "VLRICMSST", "Vr. Desc.", "Vr. Frete", "Vr. Seguro", "Vr. Outras"});
    // The hidden columns are still filled by mostraItens.
    Lista->setColumnHidden(cALIQIPI, true);
    Lista->setColumnHidden(cVLRICMSST, true);
    Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lista->verticalHeader()->hide();
    Lista->setTabKeyNavigation(false); // Tab leaves the grid for the item buttons
    raiz->addWidget(Lista);

    GradeDePassagem(Lista);

    // The item buttons' access keys differ from the note's ("&Excluir" deletes the note).
    BtIncluirProduto = CriaBotao(this, "BtIncluirProduto", QStringLiteral("I&ncluir"),
                                 QStringLiteral("Inclui item para nota fiscal selecionada"));
    BtAlterarProduto = CriaBotao(this, "BtAlterarProduto", QStringLiteral("&Alterar"),
                                 QStringLiteral("Altera item referente a nota selecionada"));
    BtExcluirProduto = CriaBotao(this, "BtExcluirProduto", QStringLiteral("E&xcluir"),
                                 QStringLiteral("Excluir item referente a nota selecionada"));
    CheckCstCfopNota = new QCheckBox(QStringLiteral("&Repetir CFOP e CST"), this);
    CheckCstCfopNota->setObjectName(QStringLiteral("CheckCstCfopNota"));
    auto* linhaItens = new QHBoxLayout;
    linhaItens->addWidget(CheckCstCfopNota);
    linhaItens->addStretch(1);
    for (QPushButton* b : {BtIncluirProduto, BtAlterarProduto, BtExcluirProduto})
        linhaItens->addWidget(b);
    raiz->addLayout(linhaItens);

    ButtonExcluir = CriaBotao(this, "ButtonExcluir", QStringLiteral("&Excluir"), QStringLiteral("Excluir Nota Fiscal"));
    ButtonLocalizar =
        CriaBotao(this, "ButtonLocalizar", QStringLiteral("&Localizar"), QStringLiteral("Localizar Nota Fiscal"));
    ButtonImprimir =
        CriaBotao(this, "ButtonImprimir", QStringLiteral("&Imprimir"), QStringLiteral("Visualização da nota fiscal"));
    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"), QStringLiteral("Salvar Nota Fiscal"));
    ButtonFechar = CriaBotao(this, "ButtonFechar", QStringLiteral("&Fechar"), QStringLiteral("Encerrar"));

    // The navigator walks the keys the list left in the data module.
    gradeNotas_ = new QTableView(this);
    gradeNotas_->setObjectName(QStringLiteral("GradeNotas"));
    // This grid is never shown; it only gives the navigator the rows of the notes list to walk.
    gradeNotas_->setModel(&DMZep().TBNotas());
    gradeNotas_->hide();
    BarraNavega = new TZepNavigator(gradeNotas_, this);
    BarraNavega->setObjectName(QStringLiteral("BarraNavega"));
    BarraNavega->setVisible(consulta_);
    auto* linhaBotoes = new QHBoxLayout;
    linhaBotoes->addWidget(BarraNavega);
    linhaBotoes->addStretch(1);
    for (QPushButton* b : {ButtonExcluir, ButtonLocalizar, ButtonImprimir, ButtonOK, ButtonFechar})
        linhaBotoes->addWidget(b);
    raiz->addLayout(linhaBotoes);
    // Every move of the navigator opens the note of the new row.
    connect(gradeNotas_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { navegou(); });

    checks_ = new TFieldChecks(this);
    checks_->setSkipButtons({ButtonLocalizar, ButtonFechar, ButtonImprimir});
    checks_->addCheck(MaskEditMesAno, [this] { return MaskEditMesAnoExit(); });
    checks_->addCheck(EditModelo, [this] { return EditModeloExit(); });
    checks_->addCheck(EditSerie, [this] { return EditSerieExit(); });
    checks_->addCheck(EditNumNF, [this] { return EditNumNFExit(); });
    checks_->addCheck(EditCGC, [this] { return EditCGCExit(); });
    checks_->addCheck(EditUF, [this] { return EditUFExit(); });
    checks_->addCheck(EditIE, [this] { return EditIEExit(); });
    checks_->addCheck(DateEditEmissao, [this] { return DateEditEmissaoExit(); });
    checks_->addCheck(EditCFOP, [this] { return EditCFOPExit(); });
    checks_->addCheck(cbemissao, [this] { return cbemissaoExit(); });
    checks_->addCheck(cbSituacao, [this] { return cbSituacaoExit(); });

    // Typing in any of these boxes calls the callback, which marks the note as maybe changed only
    // while it was opened from the list.
    QList<QWidget*> entraveis = camposChave();
    entraveis << EditCFOP << cbemissao << cbSituacao;
    for (QLineEdit* e : valores())
        entraveis << e;
    new TelaNota::TMarcaAlteracao(this, entraveis, [this] {
        if (daLista_)
            talvezAlterada_ = true;
    });

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(BtIncluirProduto, &QPushButton::clicked, this, &TFormNF::BtIncluirProdutoClick);
    connect(BtAlterarProduto, &QPushButton::clicked, this, &TFormNF::BtAlterarProdutoClick);
    connect(BtExcluirProduto, &QPushButton::clicked, this, &TFormNF::BtExcluirProdutoClick);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormNF::ButtonOKClick);
    connect(ButtonExcluir, &QPushButton::clicked, this, &TFormNF::ButtonExcluirClick);
    connect(ButtonFechar, &QPushButton::clicked, this, &TFormNF::ButtonFecharClick);
    connect(ButtonLocalizar, &QPushButton::clicked, this, &TFormNF::ButtonLocalizarClick);
    connect(ButtonImprimir, &QPushButton::clicked, this, &TFormNF::ButtonImprimirClick);
    // From the last amount Enter goes on to the items, then to OK.
    setTabOrder(CCompValor, BtIncluirProduto);
    setTabOrder(BtIncluirProduto, BtAlterarProduto);
    setTabOrder(BtAlterarProduto, BtExcluirProduto);
    setTabOrder(BtExcluirProduto, CheckCstCfopNota);
    setTabOrder(CheckCstCfopNota, ButtonOK);
    guarda_ = new TGuardaDigitacao(this, false);
    // The constructor ends in the same empty state that each save, delete and close returns to.
    Reinicia();
    AoMostrarPrimeiraVez(this, [this] {
        // On first show the period box gets the focus unless a note is already open or the screen
        // is read-only.
        if (!identificada_ && !somenteLeitura_)
            MaskEditMesAno->setFocus(Qt::OtherFocusReason);
    });
}

QList<QLineEdit*> TFormNF::valores() const {
    // The order matches the amounts in mostraCabecalho one by one; reordering one list without the
    // other puts amounts in the wrong boxes.
    return {CEBCIcms,  CEIcms, CEBCIcmsST, CEIcmsST,    CETotProd,    CEFrete,        CeSeguro,
            CEOutDesp, CEIPI,  CETotalNF,  CEDescontos, CVrPisCofins, CServTributado, CCompValor};
}

QList<QWidget*> TFormNF::camposChave() const {
    return {MaskEditMesAno, EditModelo, EditSerie, EditNumNF, EditCGC, DateEditEmissao, EditUF, EditIE};
}

TChaveNF TFormNF::chaveDosCampos() const {
    TChaveNF c;
    c.mesAno = TelaNota::MesAno(MaskEditMesAno);
    c.modelo = EditModelo->text().trimmed();
    c.serie = EditSerie->text().trimmed();
    c.numnf = EditNumNF->text().trimmed();
    c.cnpj = EditCGC->text().trimmed();
    c.uf = EditUF->text().trimmed();
    // The number is taken as typed; identifica turns it into its stored form before any lookup.
    c.ie = EditIE->text().trimmed().toUpper();
    c.emissao = TelaNota::Data(DateEditEmissao);
    return c;
}

void TFormNF::Reinicia() {
    // The checks are off while the boxes are cleared, so clearing does not run leave checks, and
    // their earlier state is restored at the end.
    const bool ativos = checks_->isEnabled();
    checks_->setEnabled(false);
    identificada_ = false;
    novaAqui_ = false;
    daLista_ = false;
    talvezAlterada_ = false;
    somenteLeitura_ = false;
    idNota_ = 0;
    chave_ = {};
    itens_.clear();
    for (QWidget* w : camposChave())
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
    EditCFOP->clear();
    LabelDescCFOP->clear();
    for (QComboBox* c : {cbemissao, cbSituacao})
        c->setCurrentIndex(-1);
    CheckCstCfopNota->setChecked(false);
    repetido_ = {};
    TelaNota::ZeraValores(valores(), !consulta_);
    Lista->setRowCount(0);
    TelaNota::Habilita(camposChave(), true);
    TelaNota::Habilita({SpeedButton1, EditCFOP, cbemissao, cbSituacao}, true);
    // Items, note delete and OK stay off throughout consultation mode.
    TelaNota::Habilita(
        {CheckCstCfopNota, BtIncluirProduto, BtAlterarProduto, BtExcluirProduto, ButtonExcluir, ButtonOK}, !consulta_);
    // The snapshot is taken on the empty screen, so only what is typed after this counts for Esc.
    guarda_->Marca();
    checks_->setEnabled(ativos);
    // Before the first show the focus is set by the hook in the constructor instead.
    if (isVisible())
        MaskEditMesAno->setFocus(Qt::OtherFocusReason);
}

void TFormNF::DesabilitaChave() {
    TelaNota::Habilita(camposChave(), false);
    SpeedButton1->setEnabled(false);
}

void TFormNF::somenteLeitura(bool tudo) {
    DesabilitaChave();
    // Items and OK are always locked here; with `tudo` the header and amounts are locked too.
    // ButtonExcluir is left as it was.
    TelaNota::Habilita({CheckCstCfopNota, BtIncluirProduto, BtAlterarProduto, BtExcluirProduto, ButtonOK}, false);
    if (tudo) {
        TelaNota::Habilita({EditCFOP, cbemissao, cbSituacao}, false);
        for (QLineEdit* e : valores())
            e->setEnabled(false);
    }
}

// ---- checks on leaving the fields ----

bool TFormNF::MaskEditMesAnoExit() {
    return TelaNota::Aceita(NotaFiscal::ConfereMesAno(TelaNota::MesAno(MaskEditMesAno)));
}

bool TFormNF::EditModeloExit() {
    return TelaNota::Aceita(NotaFiscal::ConfereModelo(EditModelo->text()));
}

bool TFormNF::EditSerieExit() {
    return TelaNota::Aceita(NotaFiscal::ConfereSerie(EditModelo->text(), EditSerie->text()));
}

bool TFormNF::EditNumNFExit() {
    const QString erro = NotaFiscal::ConfereNumero(EditNumNF->text());
    if (!erro.isEmpty()) {
        aviso(erro);
        return false;
    }
    // The counterpart comes next: it is picked from the participant list once the focus has left.
    QTimer::singleShot(0, this, [this] {
        if (identificada_ || !EditNumNF->isEnabled())
            return;
        if (!SpeedButton1Click())
            EditNumNF->setFocus(Qt::OtherFocusReason);
    });
    return true;
}

bool TFormNF::SpeedButton1Click() {
    return TFormSelParticipante::EscolheParaCampos(this, checks_, EditCGC, EditIE, EditUF, DateEditEmissao);
}

bool TFormNF::EditCGCExit() {
    const QString cgc = EditCGC->text().trimmed();
    const QString erro = NotaFiscal::ConfereCnpjCpf(cgc);
    if (!erro.isEmpty()) {
        aviso(erro);
        return false;
    }
    // A counterpart equal to the informant's own CNPJ is allowed only after a confirmation whose
    // default is No.
    if (cgc == GlobalState().CNPJ.trimmed() &&
        !ConfirmDefaultNo(QStringLiteral("CNPJ do Destinatário / Remetente igual do Informante.")))
        return false;
    return true;
}

bool TFormNF::EditUFExit() {
    return TelaNota::Aceita(NotaFiscal::ConfereUF(EditUF->text().trimmed().toUpper()));
}

bool TFormNF::TesteDigitosRepetidos() {
    const QString erro = NotaFiscal::TesteDigitosRepetidos(EditCGC->text().trimmed(), EditUF->text().trimmed());
    if (erro.isEmpty())
        return true;
    aviso(erro);
    checks_->refocus(EditCGC);
    return false;
}

bool TFormNF::EditIEExit() {
    const QString ie = EditIE->text().trimmed().toUpper();
    const QString cgc = EditCGC->text().trimmed();
    const QString uf = EditUF->text().trimmed().toUpper();
    auto registra = [&] {
        // The number goes in as a CNPJ when it has 14 digits and as a CPF when it has 11; any
        // other length passes both empty.
        Sucesso(LocalizaParticipante(DMZep().IBCConnection(), cgc.size() == 14 ? cgc : QString(),
                                     cgc.size() == 11 ? cgc : QString(), ie, uf));
    };
    const QString repetido = NotaFiscal::TesteDigitosRepetidos(cgc, uf);
    if (!repetido.isEmpty()) {
        // The number at fault is the CNPJ/CPF: the focus goes there, the participant is kept anyway.
        aviso(repetido);
        registra();
        checks_->refocus(EditCGC);
        // Returning true lets the focus leave the IE, and the refocus then sends it to the
        // CNPJ/CPF box.
        return true;
    }
    const QString erro = NotaFiscal::ConfereIE(ie, uf);
    if (!erro.isEmpty()) {
        aviso(erro);
        return false;
    }
    if (ie == GlobalState().IE.trimmed().toUpper() &&
        !ConfirmDefaultNo(QStringLiteral("IE do Destinatário / Remetente igual do Informante.")))
        return false;
    registra();
    return true;
}

bool TFormNF::ChaveCompleta() {
    // Series and IE are not required here. `vazio` is taken when the array is built, before any
    // check runs.
    const struct {
        QWidget* campo;
        std::function<bool()> confere;
        bool vazio;
    } campos[] = {
        {MaskEditMesAno, [this] { return MaskEditMesAnoExit(); }, TelaNota::MesAno(MaskEditMesAno).isEmpty()},
        {EditModelo, [this] { return EditModeloExit(); }, EditModelo->text().trimmed().isEmpty()},
        {EditNumNF,
         [this] {
             aviso(NotaFiscal::ConfereNumero(EditNumNF->text()));
             return false;
         },
         EditNumNF->text().trimmed().isEmpty()},
        {EditCGC, [this] { return EditCGCExit(); }, EditCGC->text().trimmed().isEmpty()},
        {EditUF, [this] { return EditUFExit(); }, EditUF->text().trimmed().isEmpty()},
    };
    // Only the first empty field is handled: its check runs with the checks off just to show its
    // message (its result is ignored), and the focus goes to it. The fields are period, model,
    // number, CNPJ/CPF and UF, in that order.
    for (const auto& c : campos)
        if (c.vazio) {
            const bool ativos = checks_->isEnabled();
            checks_->setEnabled(false);
            c.confere();
            checks_->setEnabled(ativos);
            checks_->refocus(c.campo);
            return false;
        }
    // The date must also be valid for the key to count as complete.
    return TelaNota::Data(DateEditEmissao).isValid();
}

bool TFormNF::identifica() {
    if (!ChaveCompleta() || !TesteDigitosRepetidos())
        return false;
    // Model "55" rejects a number that NotaFiscal::NumeroZerado reports as zeroed.
    if (EditModelo->text().trimmed() == QLatin1String("55") && NotaFiscal::NumeroZerado(EditNumNF->text())) {
        ShowMessageKind(DialogKind::Error, QStringLiteral("Número de nota inválido para este modelo"));
        checks_->refocus(EditNumNF);
        return false;
    }
    TChaveNF c = chaveDosCampos();
    c.numnf = NotaFiscal::NumeroArmazenado(c.numnf);
    const bool ativos = checks_->isEnabled();
    checks_->setEnabled(false);
    // The stored form of the number goes back into the box with the checks off, so the box shows
    // exactly what is looked up and saved.
    EditNumNF->setText(c.numnf);
    checks_->setEnabled(ativos);
    const QSqlDatabase db = DMZep().IBCConnection();
    int existente = 0;
    if (!Sucesso(NotaFiscal::Localiza(db, c, existente)))
        return false;
    if (existente > 0) {
        // "\r" breaks the lines of the question, whose default answer is Yes; No puts the focus
        // back on the date.
        if (!ConfirmDefaultYes(QStringLiteral("Nota fiscal já existente na base de dados!\rSistema irá abrir a nota "
                                              "fiscal ja existente na base\rTem certeza que deseja continuar?"))) {
            checks_->refocus(DateEditEmissao);
            return false;
        }
        chave_ = c;
        // The header is loaded first because it can set the screen read-only, and only then are
        // the items loaded.
        if (!ListaDadosNotaFiscal())
            return false;
        ListaItensNotaFiscal();
        DesabilitaChave();
        identificada_ = true;
        // novaAqui_ stays false so Fechar never deletes a note that was already stored.
        novaAqui_ = false;
        return true;
    }
    int id = 0;
    // An id of zero or less counts as a failure even when the call reports success.
    if (!Sucesso(NotaFiscal::Cria(db, c, id)) || id <= 0) {
        checks_->refocus(DateEditEmissao);
        return false;
    }
    chave_ = c;
    idNota_ = id;
    identificada_ = true;
    // A note created here is deleted by Fechar unless the user keeps it.
    novaAqui_ = true;
    DesabilitaChave();
    ListaItensNotaFiscal();
    return true;
}

bool TFormNF::DateEditEmissaoExit() {
    return TelaNota::SaiDaData(DateEditEmissao, MaskEditMesAno, identificada_, checks_, [this] { identifica(); });
}

bool TFormNF::EditCFOPExit() {
    QString descricao;
    const QString erro = NotaFiscal::ConfereCfop(EditCFOP->text().trimmed(), cfop_, TelaNota::Data(DateEditEmissao),
                                                 TelaNota::MesAno(MaskEditMesAno), descricao);
    if (!erro.isEmpty()) {
        aviso(erro);
        return false;
    }
    LabelDescCFOP->setText(descricao);
    // An entry CFOP proposes "T - Terceiro" (index 1); any other proposes "P - Própria" (index 0).
    cbemissao->setCurrentIndex(NotaFiscal::CfopEntrada(EditCFOP->text().trimmed()) ? 1 : 0);
    return true;
}

bool TFormNF::cbemissaoExit() {
    if (cbemissao->currentIndex() < 0) {
        aviso(QStringLiteral("Tipo de emissão requerido"));
        return false;
    }
    return true;
}

bool TFormNF::cbSituacaoExit() {
    if (cbSituacao->currentIndex() < 0) {
        aviso(QStringLiteral("Situação do documento fiscal requerido"));
        return false;
    }
    return true;
}

// ---- loading ----

bool TFormNF::ListaDadosNotaFiscal() {
    TChaveNF c = chave_;
    TCabecalhoNF cab;
    int id = 0;
    bool achou = false;
    // The load writes the full key back into c along with the note's id; a note that is not found
    // stops here with the screen untouched.
    if (!Sucesso(NotaFiscal::CarregaCabecalho(DMZep().IBCConnection(), c, cab, achou, &id)) || !achou)
        return false;
    chave_ = c;
    idNota_ = id;
    const bool ativos = checks_->isEnabled();
    checks_->setEnabled(false);
    MaskEditMesAno->setText(c.mesAno);
    EditModelo->setText(c.modelo);
    EditSerie->setText(c.serie);
    EditNumNF->setText(c.numnf);
    EditCGC->setText(c.cnpj);
    EditUF->setText(c.uf);
    EditIE->setText(c.ie);
    TelaNota::PoeData(DateEditEmissao, c.emissao);
    mostraCabecalho(cab);
    checks_->setEnabled(ativos);
    // An imported note is read-only; consultation mode locks the same fields for every note.
    somenteLeitura_ = cab.Importada();
    if (somenteLeitura_ || consulta_)
        somenteLeitura(true);
    return true;
}

void TFormNF::mostraCabecalho(const TCabecalhoNF& cab) {
    EditCFOP->setText(cab.cfop);
    QString descricao;
    const QString texto = cfop_.GetDescricao(cab.cfop.trimmed());
    // "..." is added to every non-empty CFOP, even when the description is shorter than 75
    // characters.
    if (!cab.cfop.trimmed().isEmpty())
        descricao = texto.left(75) + QStringLiteral("...");
    LabelDescCFOP->setText(descricao);
    // Any emission type other than "P" shows as "T - Terceiro".
    cbemissao->setCurrentIndex(cab.tipoEmissao == QLatin1String("P") ? 0 : 1);
    const int situacao = cab.situacao.trimmed().toInt();
    // Stored situations 1 to 4 map to combo entries 0 to 3; anything else leaves no choice.
    // Example: "2" selects index 1, "Nota Fiscal Cancelada".
    cbSituacao->setCurrentIndex(situacao >= 1 && situacao <= 4 ? situacao - 1 : -1);
    const qint64 montantes[] = {cab.bc,      cab.icms, cab.bcst,  cab.icmsst, cab.prod,   cab.frete,  cab.seguro,
                                cab.outdesp, cab.ipi,  cab.total, cab.desc,   cab.piscof, cab.servic, cab.comple};
    const QList<QLineEdit*> campos = valores();
    for (int i = 0; i < campos.size(); ++i)
        campos.at(i)->setText(FormatMoney(montantes[i]));
}

void TFormNF::ListaItensNotaFiscal() {
    if (!Sucesso(NotaFiscal::Itens(DMZep().IBCConnection(), chave_, itens_)))
        itens_.clear();
    mostraItens(itens_);
}

void TFormNF::mostraItens(const QList<TItemNF>& itens) {
    QList<QStringList> linhas;
    for (const TItemNF& it : itens) {
        QStringList l(kColunasItem);
        l[cNUMITEM] = QString::number(it.numItem);
        l[cPRODUTO] = it.produto;
        l[cDescricao] = it.descricao;
        l[cUnidade] = it.unidade;
        l[cCFOP] = it.cfop;
        l[cCST] = it.cst;
        l[cQTD] = tresCasas(it.qtd);
        l[cVLRPROD] = duasCasas(it.vlrProd);
        l[cALIQICMS] = duasCasas(it.aliqIcms);
        l[cALIQIPI] = duasCasas(it.aliqIpi);
        l[cVLRIPI] = duasCasas(it.vlrIpi);
        l[cVLRBCST] = duasCasas(it.bcst);
        l[cVLRBC] = duasCasas(it.bc);
        l[cVLRICMSST] = duasCasas(it.icmsst);
        l[cVLRDESC] = duasCasas(it.desc);
        l[cVLRFRETE] = duasCasas(it.frete);
        l[cVLRSEGURO] = duasCasas(it.seguro);
        l[cVLROUTDESP] = duasCasas(it.outdesp);
        linhas << l;
    }
    TelaNota::PreencheGrade(Lista, linhas);
}

bool TFormNF::AbreNotaDaLista() {
    // Without a note given to the constructor, nothing is opened and the result is false.
    return notaDaLista_ && AbreNota(*notaDaLista_);
}

bool TFormNF::AbreNota(const TChaveNF& n) {
    const bool ativos = checks_->isEnabled();
    checks_->setEnabled(false);
    // Reinicia clears whatever was on screen, so a failed load leaves an empty screen rather than
    // a mix of two notes.
    Reinicia();
    checks_->setEnabled(false);
    chave_ = n;
    const bool ok = ListaDadosNotaFiscal();
    checks_->setEnabled(ativos);
    if (!ok)
        return false;
    ListaItensNotaFiscal();
    DesabilitaChave();
    identificada_ = true;
    // An editable note opened from outside counts as maybe changed, so Fechar offers to save it.
    if (!somenteLeitura_ && !consulta_) {
        daLista_ = true;
        talvezAlterada_ = true;
    }
    if (consulta_) {
        // The navigator starts on the note chosen.
        const int linha =
            DMZep().TBNotas().locate({QStringLiteral("CNPJ"), QStringLiteral("NUMNF"), QStringLiteral("MODELO"),
                                      QStringLiteral("SERIE"), QStringLiteral("DTEMISSAO")},
                                     {chave_.cnpj, chave_.numnf, chave_.modelo, chave_.serie,
                                      chave_.emissao.toString(QStringLiteral("dd/MM/yyyy"))});
        if (linha >= 0) {
            // Without the block, moving the navigator would call navegou and open the same note a
            // second time.
            const QSignalBlocker bloqueio(gradeNotas_->selectionModel());
            TZepNavigator::Posiciona(gradeNotas_, linha);
        }
    }
    ButtonFechar->setFocus(Qt::OtherFocusReason);
    return true;
}

void TFormNF::navegou() {
    const int linha = gradeNotas_->currentIndex().row();
    const TClaMemTable& notas = DMZep().TBNotas();
    // A position outside the notes list is ignored.
    if (linha < 0 || linha >= notas.count())
        return;
    TChaveNF nota;
    nota.cnpj = notas.text(linha, QStringLiteral("CNPJ"));
    nota.numnf = notas.text(linha, QStringLiteral("NUMNF"));
    nota.modelo = notas.text(linha, QStringLiteral("MODELO"));
    nota.serie = notas.text(linha, QStringLiteral("SERIE"));
    // Only these five columns are read; the rest of the key is filled in when the header is
    // loaded.
    nota.emissao = QDate::fromString(notas.text(linha, QStringLiteral("DTEMISSAO")), QStringLiteral("dd/MM/yyyy"));
    AbreNota(nota);
}

void TFormNF::ButtonLocalizarClick() {
    TFormSelNF lista(this);
    if (const auto escolhida = lista.Escolhe())
        AbreNota(escolhida->chave);
}

// ---- items ----

void TFormNF::BtIncluirProdutoClick() {
    if (!identificada_) {
        // Adding an item before the key is identified asks first, then identifies the note exactly
        // as leaving the date would.
        if (!TelaNota::ConfirmaIdentificacaoPeloItem()) {
            checks_->refocus(MaskEditMesAno);
            return;
        }
        if (!identifica())
            return;
    }
    if (somenteLeitura_)
        return;
    const bool repetir = CheckCstCfopNota->isChecked();
    const QSqlDatabase db = DMZep().IBCConnection();
    // The first CFOP and CST of the note are fetched only while nothing is remembered yet; after
    // that, each accepted item becomes the value proposed for the next one.
    if (repetir && repetido_.Cfop.trimmed().isEmpty())
        Sucesso(NotaFiscal::PrimeiroCfopCst(db, chave_, repetido_.Cfop, repetido_.Cst));
    TFormCadNewITNF editor(this, chave_, nullptr, repetir ? &repetido_ : nullptr);
    if (ShowFormModalResult(editor) != QDialog::Accepted)
        return;
    TItemNF item = editor.Item();
    if (repetir)
        repetido_ = {item.cfop, item.cst};
    if (Sucesso(NotaFiscal::IncluiItem(db, chave_, item)))
        aposMudarItens();
}

void TFormNF::BtAlterarProdutoClick() {
    const int linha = Lista->currentRow();
    // The grid row is used as an index into itens_, so the grid must list the items in the same
    // order as itens_.
    if (!identificada_ || somenteLeitura_ || linha < 0 || linha >= itens_.size())
        return;
    const TItemNF anterior = itens_.at(linha);
    const bool repetir = CheckCstCfopNota->isChecked();
    TFormCadNewITNF editor(this, chave_, &anterior, repetir ? &repetido_ : nullptr);
    if (ShowFormModalResult(editor) != QDialog::Accepted)
        return;
    if (repetir)
        repetido_ = {editor.Item().cfop, editor.Item().cst};
    // The item's previous discount goes along with the new values.
    if (Sucesso(NotaFiscal::AlteraItem(DMZep().IBCConnection(), chave_, editor.Item(), anterior.desc)))
        aposMudarItens();
}

void TFormNF::BtExcluirProdutoClick() {
    const int linha = Lista->currentRow();
    if (!identificada_ || somenteLeitura_ || linha < 0 || linha >= itens_.size())
        return;
    const TItemNF it = itens_.at(linha);
    const QString pergunta = QStringLiteral("Produto..: ") + it.produto + QStringLiteral("\rDescrição: ") +
                             it.descricao + QStringLiteral("\rUnidade..: ") + it.unidade +
                             QStringLiteral("\rCFOP   ..: ") + it.cfop + QStringLiteral("\rCST    ..: ") + it.cst +
                             QStringLiteral("\rQuantid..: ") + FormatMoney(it.qtd) + QStringLiteral("\rValor  ..: ") +
                             FormatMoney(it.vlrProd) +
                             QStringLiteral("\rTem certeza da exclusão do item desta nota fiscal?");
    if (!ConfirmDefaultNo(pergunta))
        return;
    // The item is deleted by its number and product code, and the grid is rebuilt on success.
    if (Sucesso(NotaFiscal::ExcluiItem(DMZep().IBCConnection(), chave_, it.numItem, it.produto)))
        aposMudarItens();
}

// The items again, with the header's shares over their new values as the next OK stores them
// (header amounts that do not read as numbers yet leave the items as stored).
void TFormNF::aposMudarItens() {
    ListaItensNotaFiscal();
    TCabecalhoNF cab;
    const std::pair<QLineEdit*, qint64*> valores[] = {{CEDescontos, &cab.desc},
                                                      {CEFrete, &cab.frete},
                                                      {CeSeguro, &cab.seguro},
                                                      {CEOutDesp, &cab.outdesp},
                                                      {CEIcmsST, &cab.icmsst}};
    // A header amount that is not yet a number stops here, leaving the grid as just loaded.
    for (const auto& [edit, valor] : valores)
        if (!LeValorDigitado(edit->text(), *valor))
            return;
    QList<TItemNF> rateados = itens_;
    if (!NotaFiscal::Rateados(rateados, chave_, cab))
        mostraItens(rateados);
}

// ---- saving ----

bool TFormNF::leCabecalho(TCabecalhoNF& cab, bool semSinal) {
    cab.cfop = EditCFOP->text().trimmed();
    const int emissao = cbemissao->currentIndex();
    // Combo index 0 stores "P", index 1 stores "T", and no choice stores an empty text; the
    // situation is stored as its index plus one.
    cab.tipoEmissao = emissao == 0 ? QStringLiteral("P") : emissao == 1 ? QStringLiteral("T") : QString();
    const int situacao = cbSituacao->currentIndex();
    cab.situacao = situacao >= 0 ? QString::number(situacao + 1) : QString();
    // The record type follows the screen: "NFE" for read-only notes, "DIG" for any other.
    cab.tipo = somenteLeitura_ ? QStringLiteral("NFE") : QStringLiteral("DIG");
    const QList<TelaNota::TValorCampo> principais = {
        {CEBCIcms, &cab.bc, "Valor de base de cálculo de ICMS incorreto!"},
        {CEIcms, &cab.icms, "Valor do Icms incorreto!"},
        {CEBCIcmsST, &cab.bcst, "Valor de base de substituição tributária incorreto!"},
        {CEIcmsST, &cab.icmsst, "Valor de substituição tributária incorreto!"},
        {CETotProd, &cab.prod, "Valor total dos produtos incorreto!"},
        {CEFrete, &cab.frete, "Valor do frete incorreto!"},
        {CeSeguro, &cab.seguro, "Valor do seguro está incorreto!"},
        {CEOutDesp, &cab.outdesp, "Valor das outras despesas está incorreto!"},
        {CEIPI, &cab.ipi, "Valor do IPI está incorreto!"},
        {CETotalNF, &cab.total, "Valor total da nota está incorreto!"},
        {CEDescontos, &cab.desc, "Valor total dos descontos está incorreto!"}};
    // The first amount that cannot be read stops the reading; the date is checked only after the
    // main amounts.
    if (!TelaNota::LeValores(principais, checks_, semSinal))
        return false;
    if (!TelaNota::Data(DateEditEmissao).isValid()) {
        aviso(QStringLiteral("Data requerida!"));
        checks_->refocus(DateEditEmissao);
        return false;
    }
    const QList<TelaNota::TValorCampo> outros = {
        {CVrPisCofins, &cab.piscof, "Valor do PIS ou Cofins está incorreto!"},
        {CServTributado, &cab.servic, "Valor total do serviço não tributado está incorreto!"},
        {CCompValor, &cab.comple, "Valor complementar de Icms ou Nota está incorreto!"}};
    return TelaNota::LeValores(outros, checks_, semSinal);
}

QWidget* TFormNF::campoDe(TCampoNF campo) const {
    switch (campo) {
    case TCampoNF::CFOP:
        return EditCFOP;
    case TCampoNF::BCIcms:
        return CEBCIcms;
    case TCampoNF::Icms:
        return CEIcms;
    case TCampoNF::BCIcmsST:
        return CEBCIcmsST;
    case TCampoNF::IcmsST:
        return CEIcmsST;
    case TCampoNF::IPI:
        return CEIPI;
    case TCampoNF::TotalNF:
        return CETotalNF;
    case TCampoNF::Lista:
    case TCampoNF::Nenhum:
        break;
    }
    // Lista, Nenhum and any other value send the focus to the item grid.
    return Lista;
}

bool TFormNF::ConsistenciaNotaFiscal(TCabecalhoNF& cab, QList<TItemNF>& rateados) {
    if (EditCFOP->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("CFOP requerida!"));
        checks_->refocus(EditCFOP);
        return false;
    }
    if (cbemissao->currentIndex() < 0) {
        aviso(QStringLiteral("Tipo de Emissão requerido!"));
        checks_->refocus(cbemissao);
        return false;
    }
    // The amounts are read with `semSinal` true here, while OK and printing read them with false.
    if (!leCabecalho(cab, true))
        return false;
    if (!TesteDigitosRepetidos())
        return false;
    if (EditModelo->text().trimmed() == QLatin1String("55") && NotaFiscal::NumeroZerado(EditNumNF->text())) {
        ShowMessageKind(DialogKind::Error, QStringLiteral("Número de nota fiscal inválido!"));
        checks_->refocus(EditNumNF);
        return false;
    }
    // Asked question by question; the shares computed by the check that passed are saved with the header.
    const std::optional<TAviso> falha = Decide([&](const TRespostas& respostas) {
        return NotaFiscal::ConfereConsistencia(DMZep().IBCConnection(), chave_, cab, QStringLiteral(ZEP_HOME_UF),
                                               respostas, &rateados);
    });
    // The grid shows the shares the check computed (stored only with the header); the items kept
    // for the editors stay as stored.
    if (!rateados.isEmpty())
        mostraItens(rateados);
    if (falha) {
        // The warning names the field to fix, and campoDe turns that name into a widget.
        checks_->refocus(campoDe(NotaFiscal::CampoDoAviso(*falha)));
        return false;
    }
    return true;
}

void TFormNF::ButtonOKClick() {
    // Nothing is saved before identification or with an incomplete key.
    if (!identificada_ || !ChaveCompleta())
        return;
    const QSqlDatabase db = DMZep().IBCConnection();
    QString chaveNfe;
    if (!somenteLeitura_)
        Sucesso(NotaFiscal::ChaveNFe(db, chave_, chaveNfe));
    // A read-only note, or one with an NF-e key, is never saved from here: OK just clears the
    // screen.
    if (somenteLeitura_ || !chaveNfe.isEmpty()) {
        Reinicia();
        return;
    }
    TCabecalhoNF cab;
    QList<TItemNF> rateados;
    const QString modelo = chave_.modelo;
    bool conferida = false;
    // Example: an active model "21" note checks only that its CFOP is a service CFOP, while an
    // active model "01" note runs the full consistency check. A denied note is fully checked only
    // for model "55"; other situations get no extra check.
    switch (cbSituacao->currentIndex()) {
    case 0: // active
        if (modelo == QLatin1String("06") || modelo == QLatin1String("21") || modelo == QLatin1String("22")) {
            if (!NotaFiscal::CfopServicoValido(EditCFOP->text().trimmed())) {
                ShowMessageKind(DialogKind::Information, QStringLiteral("CFOP inválido para este tipo de modelo!"));
                checks_->refocus(EditCFOP);
                return;
            }
        } else {
            if (!ConsistenciaNotaFiscal(cab, rateados))
                return;
            conferida = true;
        }
        break;
    case 1: // cancelled
        if (EditCFOP->text().trimmed().isEmpty()) {
            // Runs the CFOP check only for its message; the focus then goes to the CFOP box.
            EditCFOPExit();
            checks_->refocus(EditCFOP);
            return;
        }
        break;
    case 2: // denied
        if (modelo == QLatin1String("55")) {
            if (!ConsistenciaNotaFiscal(cab, rateados))
                return;
            conferida = true;
        }
        break;
    default:
        break;
    }
    // Notes that skipped the full check still need their header amounts read before saving.
    if (!conferida && !leCabecalho(cab, false))
        return;
    if (!Sucesso(NotaFiscal::SalvaCabecalho(db, idNota_, chave_, cab, rateados)))
        return;
    ShowInformation(QStringLiteral("Operação realizada com sucesso!"));
    // The next note is usually of the same period, model and series: they stay, the number comes next.
    const QString mesAno = MaskEditMesAno->text(), modelo2 = EditModelo->text(), serie = EditSerie->text();
    // Reinicia clears the flags, so whether the next note continues is decided before it runs.
    const bool continua = !consulta_ && !daLista_;
    Reinicia();
    if (!continua)
        return;
    const bool ativos = checks_->isEnabled();
    checks_->setEnabled(false);
    MaskEditMesAno->setText(mesAno);
    EditModelo->setText(modelo2);
    EditSerie->setText(serie);
    guarda_->Marca();
    if (isVisible())
        EditNumNF->setFocus(Qt::OtherFocusReason);
    checks_->setEnabled(ativos);
}

void TFormNF::ButtonExcluirClick() {
    // Needs an identified note with an id; consultation mode never deletes.
    if (idNota_ <= 0 || consulta_)
        return;
    const QString pergunta = QStringLiteral("Nota Fiscal..: ") + chave_.numnf + QStringLiteral("\rModelo Nota..: ") +
                             chave_.modelo + QStringLiteral("\rCNPJ       ..: ") + chave_.cnpj +
                             QStringLiteral("\rI. Estadual..: ") + chave_.ie + QStringLiteral("\rEmissão    ..: ") +
                             chave_.emissao.toString(QStringLiteral("dd/MM/yyyy")) +
                             QStringLiteral("\rTem certeza da exclusão desta nota fiscal?");
    if (!ConfirmDefaultNo(pergunta))
        return;
    if (!Sucesso(NotaFiscal::ExcluiNota(DMZep().IBCConnection(), chave_)))
        return;
    ShowInformation(QStringLiteral("Operação realizada com sucesso!"));
    Reinicia();
}

void TFormNF::ButtonFecharClick() {
    if (!somenteLeitura_ && !consulta_ && identificada_) {
        // A note created on this screen and never saved is deleted on close, unless the user
        // declines, in which case the focus goes to the total and the screen stays open.
        if (novaAqui_) {
            if (!TelaNota::CancelaNotaNaoSalva()) {
                checks_->refocus(CETotalNF);
                return;
            }
            if (!Sucesso(NotaFiscal::ExcluiNota(DMZep().IBCConnection(), chave_)))
                return;
        } else if (daLista_ && talvezAlterada_) {
            if (TelaNota::SalvaNotaAlterada(false)) {
                ButtonOKClick();
                return; // the screen stays open, saved or showing why not
            }
        }
    }
    // The checks go off before the reset so that no leave check runs while the screen closes.
    checks_->setEnabled(false);
    Reinicia();
    // Lets the QDialog::reject call below pass through the override.
    fechando_ = true;
    QDialog::reject();
}

void TFormNF::reject() {
    if (fechando_) {
        QDialog::reject();
        return;
    }
    // Esc: what was typed before the note was identified is dropped only when the user agrees (an
    // identified note has the closing questions of "&Fechar").
    if (!somenteLeitura_ && !consulta_ && !identificada_ && !guarda_->PodeDescartar())
        return;
    ButtonFecharClick();
}

// ---- printing ----

void TFormNF::ButtonImprimirClick() {
    if (idNota_ <= 0)
        return;
    TCabecalhoNF cab;
    // The header is printed as it is on screen, while the items are printed as last read from the
    // database.
    if (!leCabecalho(cab, false))
        return;
    const QString texto = NotaFiscal::TextoImpressao(chave_, cab, itens_, cfop_, QStringLiteral(ZEP_HOME_UF));
    // Each print overwrites the same file in the temp folder.
    const QString arquivo = QDir(pastaTemp()).filePath(QStringLiteral("arquivo.txt"));
    if (!NotaFiscal::GravaImpressao(arquivo, texto)) {
        ShowMessageKind(DialogKind::Error, QStringLiteral("Erro gravando o arquivo : ") + arquivo);
        return;
    }
    SetPrintLayout(PageOrientation::Portrait, 64, 10, 200, 200);
    TFormViewText viewer(this);
    // The viewer is shown only when it opens the file.
    if (viewer.Inicialize(arquivo))
        ShowFormModalResult(viewer);
}
