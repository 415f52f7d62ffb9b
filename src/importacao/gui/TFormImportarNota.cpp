#include "importacao/gui/TFormImportarNota.h"

#include "common/GlobalState.h"
#include "common/ZepDialogs.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "db/TDMZep.h"
#include "importacao/TClaImportaNFe.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The label and the bar of the screen follow the run; the window repaints between files.
class AcompanhamentoTela : public TClaAcompanhamentoImportacao {
public:
    AcompanhamentoTela(QLabel* rotulo, QProgressBar* barra) : rotulo_(rotulo), barra_(barra) {}
    void Maximo(int maximo) override {
        barra_->setRange(0, qMax(maximo, 1));
        QApplication::processEvents();
    }
    void Posicao(int posicao) override {
        barra_->setValue(qMin(posicao, barra_->maximum()));
        QApplication::processEvents();
    }
    void Texto(const QString& texto) override {
        rotulo_->setText(texto);
        QApplication::processEvents();
    }

private:
    QLabel* rotulo_;
    QProgressBar* barra_;
};

} // namespace

TFormImportarNota::TFormImportarNota(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormImportarNota"));
    setWindowTitle(QStringLiteral("Importar XML referente às NFe/NFCe de Emissão Própria"));

    Panel1 = new QLabel(QStringLiteral("Atenção: Importar todos os arquivos"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setMinimumHeight(28);

    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setSortingEnabled(true);
    ListBox->setMinimumSize(560, 260);

    ButtonAdd =
        CriaBotao(this, "ButtonAdd", QStringLiteral("&Adicionar"), QStringLiteral("Adiciona um arquivo na lista"));
    ButtonAddPasta = CriaBotao(this, "ButtonAddPasta", QStringLiteral("Adicionar &pasta"),
                               QStringLiteral("Adiciona os arquivos xml e zip de uma pasta e de suas subpastas"));
    ButtonDel = CriaBotao(this, "ButtonDel", QStringLiteral("&Excluir"), QStringLiteral("Exclui o arquivo da lista"));
    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"),
                         QStringLiteral("Realizar importação dos arquivos selecionados"));
    ButtonFechar = CriaBotao(this, "ButtonFechar", QStringLiteral("&Fechar"), QStringLiteral("Encerra janela"));

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::Panel);
    Label1 = new QLabel(Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Barra = new QProgressBar(Panel2);
    Barra->setObjectName(QStringLiteral("Barra"));
    auto* progresso = new QVBoxLayout(Panel2);
    progresso->addWidget(Label1);
    progresso->addWidget(Barra);
    Panel2->hide();

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);

    auto* botoes = new QVBoxLayout;
    for (QPushButton* b : {ButtonAdd, ButtonAddPasta, ButtonDel, ButtonOK, ButtonFechar})
        botoes->addWidget(b);
    botoes->addStretch(1);
    auto* meio = new QHBoxLayout;
    meio->addWidget(ListBox, 1);
    meio->addLayout(botoes);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addLayout(meio, 1);
    layout->addWidget(Panel2);
    layout->addWidget(StatusBar);
    // Fixed size: room for the progress panel is kept so showing it does not move the buttons.
    setFixedSize(sizeHint() + QSize(0, Panel2->sizeHint().height()));

    connect(ButtonAdd, &QPushButton::clicked, this, &TFormImportarNota::ButtonAddClick);
    connect(ButtonAddPasta, &QPushButton::clicked, this, &TFormImportarNota::ButtonAddPastaClick);
    connect(ButtonDel, &QPushButton::clicked, this, &TFormImportarNota::ButtonDelClick);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormImportarNota::ButtonOKClick);
    connect(ButtonFechar, &QPushButton::clicked, this, &TFormImportarNota::ButtonFecharClick);
}

void TFormImportarNota::AdicionaArquivos(const QStringList& nomes) {
    QSet<QString> presentes;
    for (int i = 0; i < ListBox->count(); ++i)
        presentes.insert(ListBox->item(i)->text());
    for (const QString& nome : nomes)
        if (!presentes.contains(nome)) {
            presentes.insert(nome);
            ListBox->addItem(nome);
        }
    SelecionaUltimo();
}

void TFormImportarNota::SelecionaUltimo() {
    if (ListBox->count() > 0)
        ListBox->setCurrentRow(ListBox->count() - 1);
    ListBox->setFocus();
}

void TFormImportarNota::ButtonAddClick() {
    FileDialogRequest pedido;
    pedido.caption = QStringLiteral("Selecionar um ou mais arquivos xml");
    pedido.filter = QStringLiteral("XML files (*.xml);;Arquivos zip (*.zip)");
    AdicionaArquivos(OpenFilesDialog(pedido));
}

void TFormImportarNota::ButtonAddPastaClick() {
    FileDialogRequest pedido;
    pedido.caption = QStringLiteral("Selecionar uma pasta com arquivos xml");
    const QString pasta = SelectFolderDialog(pedido);
    if (!pasta.isEmpty())
        AdicionaArquivos({pasta});
}

void TFormImportarNota::ButtonDelClick() {
    if (!ListBox->currentItem()) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Não há arquivos para serem excluídos"));
        ListBox->setFocus();
        return;
    }
    if (ConfirmDefaultNo(QStringLiteral("Deseja excluir todos os arquivos na lista?"))) {
        SetBusyCursor(true);
        ListBox->clear();
        SetBusyCursor(false);
    } else {
        delete ListBox->takeItem(ListBox->currentRow());
    }
    SelecionaUltimo();
}

void TFormImportarNota::ButtonFecharClick() {
    reject();
}

void TFormImportarNota::ButtonOKClick() {
    if (ListBox->count() == 0) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Favor selecionar arquivo xml para importação"));
        return;
    }
    QStringList nomes;
    for (int i = 0; i < ListBox->count(); ++i)
        nomes << ListBox->item(i)->text();

    Panel2->show();
    ButtonOK->setEnabled(false);
    TDMZep* dm = TDMZep::Instance();
    const TInformanteImportacao informante{GlobalState().CNPJ.trimmed(), GlobalState().IE.trimmed(),
                                           GlobalState().UF.trimmed()};
    TClaImportaNFe importacao(dm ? dm->IBCConnection() : QSqlDatabase(), informante);
    AcompanhamentoTela acompanhamento(Label1, Barra);
    importacao.SetAcompanhamento(&acompanhamento);
    const QList<TResultadoArquivo> resultados = importacao.Importa(nomes);
    ButtonOK->setEnabled(true);

    ListBox->clear();
    QList<const TResultadoArquivo*> falhas;
    for (const TResultadoArquivo& r : resultados)
        if (r.Situacao == TSituacaoArquivo::NaoImportado)
            falhas << &r;
    if (falhas.isEmpty()) {
        Panel2->hide();
        ShowMessageKind(DialogKind::Information, QStringLiteral("Operação realizada com sucesso!"));
        accept();
        return;
    }

    SetBusyCursor(true);
    Label1->setText(QStringLiteral("Listando arquivos não importados"));
    QStringList origens, linhas;
    for (const TResultadoArquivo* r : std::as_const(falhas)) {
        Label1->setText(QStringLiteral("Arquivo de nome: ") + r->Arquivo.Nome);
        // What the user named comes back to the list, so that a new run reads it again.
        if (!origens.contains(r->Arquivo.Origem))
            origens << r->Arquivo.Origem;
        if (linhas.size() < kMaximoListados)
            linhas << r->Arquivo.Nome + QStringLiteral(": ") + r->Motivo;
    }
    if (falhas.size() > kMaximoListados)
        linhas << QStringLiteral("e mais %1 arquivo(s)").arg(falhas.size() - kMaximoListados);
    AdicionaArquivos(origens);
    Panel2->hide();
    SetBusyCursor(false);
    ShowMessageKind(DialogKind::Error,
                    QStringLiteral("Operação finalizada.\r\rOs arquivos listados não foram importados:\r\r") +
                        linhas.join(QLatin1Char('\r')));
}
