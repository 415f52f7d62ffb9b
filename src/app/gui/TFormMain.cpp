#include "app/gui/TFormMain.h"

#include "app/ZepInformantes.h"
#include "app/gui/TFormAbout.h"
#include "app/gui/TFormSelCNPJ.h"
#include "app/gui/TFormZepID.h"
#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "common/TGaugeCla.h"
#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"
#include "common/ZepVersion.h"
#include "common/gui/ZepForms.h"
#include "db/TDMZep.h"
#include "db/ZepCriTab.h"
#include "documents/gui/TFormManuProd.h"
#include "documents/gui/TFormNF.h"
#include "documents/gui/TFormNF61.h"
#include "documents/gui/TFormSelNF.h"
#include "documents/gui/TFormSelNF61.h"
#include "documents/gui/TFormSelParticipante.h"
#include "importacao/gui/TFormImportarNota.h"
#include "manutencao/gui/TFZepPeriodos.h"
#include "manutencao/gui/TFormBackupCopia.h"
#include "manutencao/gui/TFormRestaurar.h"
#include "manutencao/gui/TFormZEPBackup.h"
#include "records/gui/TFormCTRC.h"
#include "records/gui/TFormManuGnre.h"
#include "records/gui/TFormSelCTRC.h"
#include "records/gui/TFormZepInventario.h"
#include "sintegra/TClaConferenteSintegra.h"
#include "sintegra/gui/TFormGerarArquivo.h"
#include "view/TClaTextCodec.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {
const char* kTag = "tag";

bool openWithDesktop(const QString& fileName) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

TFormMain::DocumentOpener& documentOpener() {
    static TFormMain::DocumentOpener opener = openWithDesktop;
    return opener;
}
} // namespace

QString TFormMain::LongTitle() {
    return QStringLiteral("Escrituração Fiscal e Arquivo Magnético do Convênio ICMS 57/95");
}

void TFormMain::SetDocumentOpener(DocumentOpener opener) {
    documentOpener() = opener ? std::move(opener) : DocumentOpener(openWithDesktop);
}

int TFormMain::TagOf(const QObject* control) {
    return control->property(kTag).toInt();
}

TFormMain::TFormMain(const QString& exeDir, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FormMain"));
    // A data module made beforehand (by a test fixture) is used as it is.
    if (!TDMZep::Instance())
        dm_ = new TDMZep;
    path_ = new TClaPath(exeDir);
    TClaPath::SetInstance(path_);
    initSession();
    buildMenus();
    buildBody();
    CreateClienteDataSet();
    HabilitaMenuAbertura();
    setWindowTitle(QStringLiteral("ZEP-") + GlobalState().Versao4);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(800, 600);
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFormMain::~TFormMain() {
    if (TClaPath::Instance() == path_)
        TClaPath::SetInstance(nullptr);
    delete path_;
    delete dm_;
}

void TFormMain::initSession() {
    auto& g = GlobalState();
    g.Clear();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    g.SystemName = QStringLiteral("ZEP - Arquivo Magnético Convênio ICMS 57/95");
    g.RUVName = QStringLiteral("Secretaria da Fazenda");
    g.Versao4 = GetFileVersionText(QCoreApplication::applicationFilePath(), 4);
    if (g.Versao4.isEmpty())
        g.Versao4 = ZepVersion4();
}

QAction* TFormMain::addItem(QMenu* menu, const QString& objectName, const QString& caption, int tag) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(objectName);
    action->setProperty(kTag, tag);
    tagged_ << action;
    return action;
}

QMenu* TFormMain::addSubMenu(QMenu* menu, const QString& objectName, const QString& caption, int tag) {
    QMenu* sub = menu ? menu->addMenu(caption) : menuBar()->addMenu(caption);
    sub->setObjectName(objectName);
    sub->menuAction()->setObjectName(objectName + QStringLiteral("Action"));
    sub->menuAction()->setProperty(kTag, tag);
    tagged_ << sub->menuAction();
    return sub;
}

void TFormMain::buildMenus() {
    QMenu* arquivos = addSubMenu(nullptr, QStringLiteral("MenuArquivos"), QStringLiteral("&Arquivos"), 0);
    QMenu* informante = addSubMenu(arquivos, QStringLiteral("MenuInformante"), QStringLiteral("&Informante"), 0);
    addItem(informante, QStringLiteral("MenuNovo"), QStringLiteral("&Novo"), 0);
    addItem(informante, QStringLiteral("MenuAbrir"), QStringLiteral("&Abrir"), 0);
    addItem(informante, QStringLiteral("MenuExcluir"), QStringLiteral("&Excluir"), 1);
    addItem(arquivos, QStringLiteral("MenuImportarNFe"), QStringLiteral("I&mportar NFe/NFCe de Emissão Própria"), 1);
    addItem(arquivos, QStringLiteral("MenuGerarArquivo"), QStringLiteral("&Gerar Arquivo Sintegra"), 1);
    // Checks any file, so it needs no informant.
    addItem(arquivos, QStringLiteral("MenuConferirArquivo"), QStringLiteral("C&onferir Arquivo SINTEGRA..."), 0);
    addItem(arquivos, QStringLiteral("MenuCompactar"), QStringLiteral("&Compactar"), 1);
    QMenu* limpeza = addSubMenu(arquivos, QStringLiteral("MenuLimpeza"), QStringLiteral("&Limpeza"), 1);
    addItem(limpeza, QStringLiteral("MenuLimpezaParcial"), QStringLiteral("&Parcial"), 1);
    addItem(limpeza, QStringLiteral("MenuLimpezaTotal"), QStringLiteral("&Total"), 1);
    QMenu* copia = addSubMenu(arquivos, QStringLiteral("MenuCopia"), QStringLiteral("Có&pia de Segurança"), 1);
    addItem(copia, QStringLiteral("MenuCopiaGravar"), QStringLiteral("&Gravar"), 1);
    addItem(copia, QStringLiteral("MenuCopiaRestaurar"), QStringLiteral("&Restaurar"), 1);
    arquivos->addSeparator();
    QAction* sair = addItem(arquivos, QStringLiteral("MenuSair"), QStringLiteral("&Sair"), 0);

    QMenu* contribuinte = addSubMenu(nullptr, QStringLiteral("MenuContribuinte"), QStringLiteral("&Contribuinte"), 0);
    addItem(contribuinte, QStringLiteral("MenuIdentificacao"), QStringLiteral("&Identificação"), 1);
    addItem(contribuinte, QStringLiteral("MenuInventario"), QStringLiteral("In&ventário"), 1);
    addItem(contribuinte, QStringLiteral("MenuProdutos"), QStringLiteral("&Produtos"), 1);
    const struct {
        const char* name;
        const char* caption;
    } consultas[] = {{"Participantes", "P&articipantes"},
                     {"NotaFiscal", "&Nota Fiscal "},
                     {"NotaFiscalConsumidor", "Nota Fiscal Con&sumidor"},
                     {"DocumentoTransporte", "&Documento Fiscal de Transporte"}};
    for (const auto& c : consultas) {
        const QString base = QStringLiteral("Menu") + QLatin1String(c.name);
        QMenu* sub = addSubMenu(contribuinte, base, QString::fromUtf8(c.caption), 1);
        addItem(sub, base + QStringLiteral("Consulta"), QStringLiteral("&Consulta"), 1);
        addItem(sub, base + QStringLiteral("Manutencao"), QStringLiteral("&Manutenção"), 1);
    }
    addItem(contribuinte, QStringLiteral("MenuGNRE"), QStringLiteral("&GNRE"), 1);

    QMenu* ajuda = addSubMenu(nullptr, QStringLiteral("MenuAjuda"), QStringLiteral("A&juda"), 0);
    QAction* sobre = addItem(ajuda, QStringLiteral("MenuSobre"), QStringLiteral("&Sobre"), 0);
    QAction* manual = addItem(ajuda, QStringLiteral("MenuManual"), QStringLiteral("&Manual"), 0);

    connect(findChild<QAction*>(QStringLiteral("MenuNovo")), &QAction::triggered, this, &TFormMain::NovoClick);
    connect(findChild<QAction*>(QStringLiteral("MenuAbrir")), &QAction::triggered, this, &TFormMain::AbrirClick);
    connect(findChild<QAction*>(QStringLiteral("MenuExcluir")), &QAction::triggered, this, &TFormMain::ExcluirClick);
    connect(findChild<QAction*>(QStringLiteral("MenuIdentificacao")), &QAction::triggered, this,
            &TFormMain::IdentificacaoClick);
    connect(sair, &QAction::triggered, this, &TFormMain::SairClick);
    connect(sobre, &QAction::triggered, this, &TFormMain::SobreClick);
    connect(manual, &QAction::triggered, this, &TFormMain::ManualClick);
    connect(findChild<QAction*>(QStringLiteral("MenuProdutos")), &QAction::triggered, this, [this] {
        TFormManuProd form(this); // from here the list only keeps the register
        ShowFormModal(form);
    });
    connect(findChild<QAction*>(QStringLiteral("MenuGerarArquivo")), &QAction::triggered, this, [this] {
        TFormGerarArquivo form(this);
        ShowFormModal(form);
    });
    connect(findChild<QAction*>(QStringLiteral("MenuCompactar")), &QAction::triggered, this,
            [this] { ExecutaCompactacao(this); });
    connect(findChild<QAction*>(QStringLiteral("MenuLimpezaParcial")), &QAction::triggered, this, [this] {
        TFZepPeriodos form(this);
        ShowFormModal(form);
    });
    connect(findChild<QAction*>(QStringLiteral("MenuLimpezaTotal")), &QAction::triggered, this,
            [] { ExecutaLimpezaTotal(); });
    connect(findChild<QAction*>(QStringLiteral("MenuCopiaGravar")), &QAction::triggered, this, [this] {
        TFormBackupCopia form(this);
        ShowFormModal(form);
    });
    connect(findChild<QAction*>(QStringLiteral("MenuCopiaRestaurar")), &QAction::triggered, this, [this] {
        TFormRestaurar form(this);
        ShowFormModal(form);
    });
    connect(findChild<QAction*>(QStringLiteral("MenuNotaFiscalManutencao")), &QAction::triggered, this, [this] {
        TFormNF form(this);
        ShowFormModal(form);
    });
    connect(findChild<QAction*>(QStringLiteral("MenuNotaFiscalConsulta")), &QAction::triggered, this, [this] {
        TFormSelNF lista(this);
        const auto escolhida = lista.Escolhe();
        if (!escolhida)
            return;
        TFormNF form(this, true, escolhida->chave);
        if (form.AbreNotaDaLista())
            ShowFormModal(form);
    });
    connect(findChild<QAction*>(QStringLiteral("MenuNotaFiscalConsumidorManutencao")), &QAction::triggered, this,
            [this] {
                TFormNF61 form(this);
                ShowFormModal(form);
            });
    connect(findChild<QAction*>(QStringLiteral("MenuNotaFiscalConsumidorConsulta")), &QAction::triggered, this, [this] {
        TFormSelNF61 lista(this);
        const auto escolhida = lista.Escolhe();
        if (!escolhida)
            return;
        TFormNF61 form(this, true, *escolhida);
        if (form.AbreNotaDaLista())
            ShowFormModal(form);
    });
    connect(findChild<QAction*>(QStringLiteral("MenuConferirArquivo")), &QAction::triggered, this,
            &TFormMain::ConferirArquivoClick);
    connect(findChild<QAction*>(QStringLiteral("MenuInventario")), &QAction::triggered, this, [this] {
        TFormZepInventario form(this);
        ShowFormModal(form);
    });
    connect(findChild<QAction*>(QStringLiteral("MenuGNRE")), &QAction::triggered, this, [this] {
        TFormManuGnre form(this);
        ShowFormModal(form);
    });
    connect(findChild<QAction*>(QStringLiteral("MenuDocumentoTransporteManutencao")), &QAction::triggered, this,
            [this] {
                TFormCTRC form(this);
                ShowFormModal(form);
            });
    connect(findChild<QAction*>(QStringLiteral("MenuDocumentoTransporteConsulta")), &QAction::triggered, this, [this] {
        std::optional<int> id;
        {
            TFormSelCTRC busca(this);
            id = busca.Escolhe();
        }
        if (id) {
            TFormCTRC form(this, true, *id);
            ShowFormModal(form);
        }
    });
    connect(findChild<QAction*>(QStringLiteral("MenuImportarNFe")), &QAction::triggered, this, [this] {
        TFormImportarNota form(this);
        ShowFormModal(form);
    });
    for (const bool consulta : {true, false}) {
        const QString nome =
            consulta ? QStringLiteral("MenuParticipantesConsulta") : QStringLiteral("MenuParticipantesManutencao");
        connect(findChild<QAction*>(nome), &QAction::triggered, this, [this, consulta] {
            TFormSelParticipante form(this, consulta ? TFormSelParticipante::Modo::Consulta
                                                     : TFormSelParticipante::Modo::Escolha);
            ShowFormModal(form);
        });
    }
}

QToolButton* TFormMain::addButton(const QString& objectName, const QString& caption, const QString& hint, int tag,
                                  QAction* action, const char* iconName, int standardIcon, bool mostraLegenda) {
    auto* button = new QToolButton(toolBar_);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    // The desktop's icon theme when it has the icon, else the style's own picture.
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(iconName),
                                     style()->standardIcon(static_cast<QStyle::StandardPixmap>(standardIcon))));
    button->setCheckable(false);
    button->setFixedSize(40, 40);
    button->setAutoRaise(true);
    if (mostraLegenda) {
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(18, 18));
        QFont small = button->font();
        small.setPointSize(7);
        button->setFont(small);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(QSize(26, 26));
    }
    button->setProperty(kTag, tag);
    if (action)
        connect(button, &QToolButton::clicked, action, &QAction::trigger);
    toolBar_->layout()->addWidget(button);
    tagged_ << button;
    return button;
}

void TFormMain::buildBody() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Body"));
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, Qt::white);
    central->setPalette(pal);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);

    toolBar_ = new QWidget(central);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    auto* barLayout = new QHBoxLayout(toolBar_);
    barLayout->setContentsMargins(4, 2, 4, 2);
    barLayout->setSpacing(2);
    // Hint, tag and menu action of each button, left to right; the document buttons are told
    // apart by their captions, the others by their pictures only.
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
        int tag;
        const char* action;
        const char* icon;
        QStyle::StandardPixmap standard;
        bool legenda;
    } botoes[] = {
        {"SpeedButtonNovo", "Novo", "Inclui novo contribuinte", 0, "MenuNovo", "document-new", QStyle::SP_FileIcon,
         false},
        {"SpeedButtonAbrir", "Abrir", "Seleciona contribuinte", 0, "MenuAbrir", "document-open",
         QStyle::SP_DialogOpenButton, false},
        {"SpeedButtonInformante", "ID", "Identificação do Informante", 1, "MenuIdentificacao", "contact-new",
         QStyle::SP_FileDialogInfoView, false},
        {"SpeedButtonProduto", "PR", "Produtos", 1, "MenuProdutos", "package-x-generic", QStyle::SP_DirIcon, false},
        {"SpeedButton1", "NF", "Nota Fiscal", 1, "MenuNotaFiscalManutencao", "x-office-document",
         QStyle::SP_FileDialogDetailedView, true},
        {"SpeedButton2", "NFC", "Nota Fiscal Consumidor", 1, "MenuNotaFiscalConsumidorManutencao",
         "x-office-spreadsheet", QStyle::SP_FileDialogListView, true},
        {"SpeedButton4", "DFT", "Documento Fiscal de Transporte", 1, "MenuDocumentoTransporteManutencao", "mail-send",
         QStyle::SP_ArrowForward, true},
        {"SpeedButton3", "GNRE", "Guia Nacional de Recolhimento Estadual", 1, "MenuGNRE", "accessories-calculator",
         QStyle::SP_FileDialogContentsView, true},
        {"SpeedButtonGerarArquivoSint", "SINT", "Gerar  Arquivo Sintegra", 1, "MenuGerarArquivo", "document-save",
         QStyle::SP_DialogSaveButton, false},
        {"SpeedButtonHelp", "?", "Ajuda", 0, "MenuManual", "help-contents", QStyle::SP_MessageBoxQuestion, false},
        {"SpeedButtonSair", "Sair", "Sair", 0, "MenuSair", "application-exit", QStyle::SP_DialogCloseButton, false},
    };
    for (const auto& b : botoes)
        addButton(QString::fromLatin1(b.name), QString::fromLatin1(b.caption), QString::fromUtf8(b.hint), b.tag,
                  findChild<QAction*>(QString::fromLatin1(b.action)), b.icon, b.standard, b.legenda);
    barLayout->addStretch(1);
    layout->addWidget(toolBar_);

    auto* panel = new QWidget(central);
    panel->setObjectName(QStringLiteral("PanelInformante"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(40, 30, 40, 10);
    auto addRow = [&](int row, const QString& caption, const QString& name) {
        auto* title = new QLabel(caption, panel);
        title->setProperty(kTag, 1);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        auto* value = new QLabel(panel);
        value->setObjectName(name);
        value->setProperty(kTag, 1);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setWordWrap(true); // a long name breaks into lines instead of being cut
        grid->addWidget(title, row, 0);
        grid->addWidget(value, row, 1);
        tagged_ << title << value;
        return value;
    };
    LabelCNPJ = addRow(0, QStringLiteral("CNPJ:"), QStringLiteral("LabelCNPJ"));
    LabelIE = addRow(1, QStringLiteral("Inscrição Estadual:"), QStringLiteral("LabelIE"));
    LabelRazSocial = addRow(2, QStringLiteral("Razão Social:"), QStringLiteral("LabelRazSocial"));
    LabelMunicipioUF = addRow(3, QStringLiteral("Município - UF:"), QStringLiteral("LabelMunicipioUF"));
    grid->setColumnStretch(1, 1);
    layout->addWidget(panel);
    layout->addStretch(1);

    auto* footer = new QWidget(central);
    footer->setObjectName(QStringLiteral("Rodape"));
    auto* footerLayout = new QVBoxLayout(footer);
    auto* marca = new QLabel(QStringLiteral("ZEP - CV57"), footer);
    marca->setObjectName(QStringLiteral("LabelRodape"));
    QFont big = marca->font();
    big.setPointSize(36);
    big.setItalic(true);
    big.setBold(true);
    marca->setFont(big);
    marca->setStyleSheet(QStringLiteral("color: #c00000;"));
    auto* shadow = new QGraphicsDropShadowEffect(marca);
    shadow->setOffset(3, 3);
    shadow->setBlurRadius(4);
    shadow->setColor(QColor(0, 0, 0, 120));
    marca->setGraphicsEffect(shadow);
    marca->setAlignment(Qt::AlignCenter);
    auto* descricao = new QLabel(
        QStringLiteral("Documentos fiscais do estabelecimento e arquivo magnético mensal do Convênio ICMS 57/95"),
        footer);
    descricao->setAlignment(Qt::AlignCenter);
    footerLayout->addWidget(marca);
    footerLayout->addWidget(descricao);
    layout->addWidget(footer);
    setCentralWidget(central);
}

QList<QObject*> TFormMain::TaggedControls() const {
    return tagged_;
}

void TFormMain::setTagged(bool enabled) {
    for (QObject* control : tagged_) {
        if (TagOf(control) != 1)
            continue;
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setVisible(enabled);
        else if (auto* action = qobject_cast<QAction*>(control))
            action->setEnabled(enabled);
        else if (auto* widget = qobject_cast<QWidget*>(control))
            widget->setEnabled(enabled);
    }
}

void TFormMain::HabilitaMenuAbertura() {
    setTagged(false);
    GlobalState().Ativo = false;
}

void TFormMain::HabilitaItensMenu() {
    setTagged(true);
    GlobalState().Ativo = true;
}

void TFormMain::IdentificaContribuinte() {
    const auto& g = GlobalState();
    LabelCNPJ->setText(MaskCNPJ(g.CNPJ));
    LabelIE->setText(g.IE);
    LabelRazSocial->setText(g.RazSocial);
    LabelMunicipioUF->setText(g.Municipio + QLatin1Char('/') + g.UF);
}

void TFormMain::SairClick() {
    if (!ConfirmDefaultNo(QStringLiteral("Tem certeza que deseja encerrar?")))
        return;
    encerrando_ = true;
    if (!close())
        encerrando_ = false;
}

void TFormMain::closeEvent(QCloseEvent* event) {
    if (!encerrando_ && !ConfirmDefaultNo(QStringLiteral("Tem certeza que deseja encerrar?"))) {
        event->ignore();
        return;
    }
    encerrando_ = false;
    QMainWindow::closeEvent(event);
}

void TFormMain::SobreClick() {
    TFormAbout about(this);
    ShowFormModal(about);
}

QString TFormMain::TextoManualAusente(const QString& fileName) {
    return QStringLiteral("Manual do usuário não encontrado:\r") + QDir::toNativeSeparators(fileName);
}

void TFormMain::ManualClick() {
    const QString manual = path_->DocPath + QStringLiteral("Manual.PDF");
    if (!QFileInfo::exists(manual)) {
        ShowMessageKind(DialogKind::Error, TextoManualAusente(manual));
        return;
    }
    if (!documentOpener()(manual))
        ShowMessageKind(DialogKind::Error,
                        QStringLiteral("Sua estação de trabalho não possui\ro Adobe Reader instalado. O mesmo\r"
                                       "pode ser baixado em sites da internet"));
}

void TFormMain::ConferirArquivoClick() {
    FileDialogRequest r;
    r.caption = QStringLiteral("Arquivo SINTEGRA a conferir");
    r.directory = path_->GeradosPath;
    r.filter = QStringLiteral("Arquivos texto (*.txt);;Todos os arquivos (*)");
    const QString arquivo = OpenFileDialog(r);
    if (arquivo.isEmpty())
        return;

    TClaConferenteSintegra conferente(path_->TabPath);
    TGaugeCla& gauge = TGaugeCla::Instance();
    // The gauge counts MiB read.
    const qint64 mib = std::max<qint64>(1, QFileInfo(arquivo).size() >> 20);
    gauge.Init(int(std::min<qint64>(mib, INT_MAX)), QStringLiteral("Conferindo arquivo SINTEGRA"),
               QFileInfo(arquivo).fileName());
    qint64 contados = 0;
    conferente.SetProgresso([&gauge, &contados](qint64 lidos, qint64) {
        const qint64 agora = lidos >> 20;
        if (agora > contados) {
            gauge.Atualiza(int(agora - contados));
            contados = agora;
        }
        return !gauge.IsCancelado();
    });
    const bool lido = conferente.ConfereArquivo(arquivo);
    gauge.Finalize();
    if (!lido) {
        if (!conferente.Cancelado())
            ShowMessageKind(DialogKind::Error, conferente.ErroLeitura());
        return;
    }

    MostraRelatorio(path_->TempPath + QStringLiteral("conferencia_sintegra.txt"),
                    conferente.Relatorio(QDir::toNativeSeparators(arquivo)));
}

void TFormMain::CreateClienteDataSet() {
    MostraAvisos(::CreateClienteDataSet(DMZep(), path_->DadosPath));
}

void TFormMain::NovoClick() {
    TFormZepID form(this, TFormZepID::Modo::Novo);
    if (ShowFormModalResult(form) != mrOk)
        return; // the informant open before stays open
    HabilitaItensMenu();
    IdentificaContribuinte();
}

void TFormMain::AbrirClick() {
    TFormSelCNPJ form(DMZep().CDSINF(), this);
    if (ShowFormModalResult(form) != mrOk)
        return;
    HabilitaItensMenu();
    IdentificaContribuinte();
    // The file actually opened: the list may have found it in a subfolder of the data folder.
    Sucesso(ZepCriTab::Executa(DMZep().NomeBanco()));
}

void TFormMain::IdentificacaoClick() {
    TFormZepID form(this, GlobalState().CNPJ.isEmpty() ? TFormZepID::Modo::Novo : TFormZepID::Modo::Alteracao);
    if (ShowFormModalResult(form) != mrOk)
        return;
    HabilitaItensMenu();
    IdentificaContribuinte();
}

void TFormMain::ExcluirClick() {
    if (!ConfirmDefaultNo(kPerguntaExclusao))
        return;
    const auto& g = GlobalState();
    const QString fileName = path_->NomeBancoInformante(g.UF, g.CNPJ, g.IE);
    HabilitaMenuAbertura();
    Sucesso(ExcluiInformante(DMZep().IBCConnection(), DMZep().CDSINF(), fileName));
}
