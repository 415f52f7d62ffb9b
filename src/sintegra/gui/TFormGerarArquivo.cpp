/*
 * A dialog that gathers the period, the nature of the operations, the purpose and the output
 * folder, and then runs the file generation. OK validates through
 * TClaGeraArquivo::ValidaParametros and asks before replacing an existing file. It then runs the
 * generator on the GUI thread, with an AcompanhamentoTela driving the bar and the status line.
 * Finally it opens the generated file and, when the data had problems, a report written to the
 * temporary folder.
 */
#include "sintegra/gui/TFormGerarArquivo.h"

#include "common/TClaPath.h"
#include "common/ZepDialogs.h"
#include "common/gui/TFieldChecks.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "db/TDMZep.h"
#include "db/ZepCriTab.h"
#include "sintegra/TClaGeraArquivo.h"
#include "sintegra/ZepProblemasGerados.h"
#include "view/TClaTextCodec.h"
#include "view/gui/TFormViewText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The bar and the status line of the screen follow the run; the window repaints between steps.
class AcompanhamentoTela : public TClaAcompanhamentoGeracao {
public:
    // Holds the dialog's bar and status bar without owning them. It lives on the stack of
    // ButtonOKClick, within the dialog's life.
    AcompanhamentoTela(QProgressBar* barra, QStatusBar* status) : barra_(barra), status_(status) {}
    void Avanca() override {
        // Capped at the maximum, so more steps than kPassos leave the bar full.
        barra_->setValue(qMin(barra_->value() + 1, barra_->maximum()));
        // The run blocks the GUI thread, so events are processed here to let the window repaint.
        QApplication::processEvents();
    }
    // An empty text clears the status line instead of showing a blank message.
    void Status(const QString& texto) override {
        if (texto.isEmpty())
            status_->clearMessage();
        else
            status_->showMessage(texto);
        QApplication::processEvents();
    }
    void Conclui() override {
        barra_->setValue(barra_->maximum());
        status_->clearMessage();
        QApplication::processEvents();
    }

private:
    QProgressBar* barra_;
    QStatusBar* status_;
};

// Makes a label parented to the dialog and linked to its field as buddy.
QLabel* rotulo(const QString& texto, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(texto, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

TFormGerarArquivo::TFormGerarArquivo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormGerarArquivo"));
    setWindowTitle(QStringLiteral("Geração do arquivo"));

    MaskEditSintegra = new QLineEdit(this);
    MaskEditSintegra->setObjectName(QStringLiteral("MaskEditSintegra"));
    // Two digits, a slash and four digits, month and year; '_' marks an empty place.
    MaskEditSintegra->setInputMask(QStringLiteral("99/9999;_"));
    MaskEditSintegra->setToolTip(QStringLiteral("Informe o MÊS e ANO do Período de Apuração\r\n"
                                                "a que se refere a Nota Fiscal (formato mm/aaaa)"));

    cb2 = new QComboBox(this);
    cb2->setObjectName(QStringLiteral("cb2"));
    // The list order gives natureza 1 to 3, as the index plus one.
    cb2->addItems({QStringLiteral("Interestaduais - somente operações sujeitas ao regime de Substituição Tributária"),
                   QStringLiteral("Interestaduais - operações com ou sem Substituição Tributária"),
                   QStringLiteral("Totalidade das operações do informante")});
    // Nothing is chosen at first, so natureza stays 0 until the user picks an item.
    cb2->setCurrentIndex(-1);

    cb3 = new QComboBox(this);
    cb3->setObjectName(QStringLiteral("cb3"));
    cb3->addItems({QStringLiteral("Normal"),
                   QStringLiteral("Retificação total de arquivo: substituição total de informações prestadas pelo "
                                  "contribuinte referentes a este período")});
    // Likewise finalidade stays 0 until chosen; the two items give 1 and 2.
    cb3->setCurrentIndex(-1);

    DirectoryEdit = new QLineEdit(this);
    DirectoryEdit->setObjectName(QStringLiteral("DirectoryEdit"));
    if (TClaPath* path = TClaPath::Instance())
        DirectoryEdit->setText(path->GeradosPath);
    DirectoryEditButton = new QToolButton(this);
    DirectoryEditButton->setObjectName(QStringLiteral("DirectoryEditButton"));
    DirectoryEditButton->setText(QStringLiteral("..."));
    auto* pasta = new QHBoxLayout;
    pasta->addWidget(DirectoryEdit, 1);
    pasta->addWidget(DirectoryEditButton);

    Barra = new QProgressBar(this);
    Barra->setObjectName(QStringLiteral("Barra"));
    // One unit per step of the run: Avanca adds one and Conclui fills the bar.
    Barra->setRange(0, TClaGeraArquivo::kPassos);
    Barra->setValue(0);

    ButtonOK =
        CriaBotao(this, "ButtonOK", QStringLiteral("&OK"), QStringLiteral("Gerar arquivo sintegra - Convênio 57"));
    ButtonCancelar = CriaBotao(this, "ButtonCancelar", QStringLiteral("&Sair"), QStringLiteral("Fechar janela"));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto* campos = new QVBoxLayout;
    campos->addWidget(rotulo(QStringLiteral("Período de Apuração"), MaskEditSintegra, this));
    campos->addWidget(MaskEditSintegra, 0, Qt::AlignLeft);
    campos->addWidget(rotulo(QStringLiteral("Descrição do Código da natureza das operações"), cb2, this));
    campos->addWidget(cb2);
    campos->addWidget(rotulo(QStringLiteral("Descrição da Finalidade"), cb3, this));
    campos->addWidget(cb3);
    campos->addWidget(rotulo(QStringLiteral("Pasta onde o arquivo gerado será gravado"), DirectoryEdit, this));
    campos->addLayout(pasta);
    campos->addWidget(Barra);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ButtonOK);
    botoes->addWidget(ButtonCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    layout->addWidget(StatusBar1);

    setTabOrder(MaskEditSintegra, cb2);
    setTabOrder(cb2, cb3);
    setTabOrder(cb3, DirectoryEdit);
    setTabOrder(DirectoryEdit, DirectoryEditButton);
    setTabOrder(DirectoryEditButton, ButtonOK);
    setTabOrder(ButtonOK, ButtonCancelar);

    // Enter moves on from the period and the lists.
    checks_ = new TFieldChecks(this);

    connect(ButtonOK, &QPushButton::clicked, this, &TFormGerarArquivo::ButtonOKClick);
    connect(ButtonCancelar, &QPushButton::clicked, this, &TFormGerarArquivo::ButtonCancelarClick);
    connect(DirectoryEditButton, &QToolButton::clicked, this, &TFormGerarArquivo::DirectoryEditButtonClick);
    AoMostrarPrimeiraVez(this, [this] { FormShow(); });
}

void TFormGerarArquivo::FormShow() {
    // An older database gets the tables and columns the writers read before the first run.
    TDMZep* dm = TDMZep::Instance();
    // Runs only with a connected database; the period gets the focus either way.
    if (dm && dm->Conectado())
        Sucesso(ZepCriTab::Executa(dm->NomeBanco()));
    MaskEditSintegra->setFocus();
}

QString TFormGerarArquivo::periodoDigitado() const {
    // The mask's slash is removed and the rest trimmed, leaving month and year as mmyyyy.
    QString texto = MaskEditSintegra->text();
    texto.remove(QLatin1Char('/'));
    return texto.trimmed();
}

bool TFormGerarArquivo::ValidaParametros() {
    // Builds the same parameters that ButtonOKClick passes to the generator, so the checks see
    // what would be run.
    TParametrosGeracao p;
    p.periodo = periodoDigitado();
    p.natureza = cb2->currentIndex() + 1;
    p.finalidade = cb3->currentIndex() + 1;
    p.pasta = DirectoryEdit->text();
    TAviso aviso;
    const TCampoGeracao campo = TClaGeraArquivo::ValidaParametros(p, &aviso);
    // The warning is shown only for a bad field; the switch then moves the focus to that field.
    if (campo != TCampoGeracao::Nenhum)
        MostraAviso(aviso);
    switch (campo) {
    case TCampoGeracao::Nenhum:
        return true;
    case TCampoGeracao::Periodo:
        MaskEditSintegra->setFocus();
        break;
    case TCampoGeracao::Natureza:
        cb2->setFocus();
        break;
    case TCampoGeracao::Finalidade:
        cb3->setFocus();
        break;
    case TCampoGeracao::Pasta:
        DirectoryEdit->setFocus();
        break;
    }
    return false;
}

void TFormGerarArquivo::ButtonOKClick() {
    if (!ValidaParametros())
        return;
    TParametrosGeracao p;
    p.periodo = periodoDigitado();
    p.natureza = cb2->currentIndex() + 1;
    p.finalidade = cb3->currentIndex() + 1;
    p.pasta = DirectoryEdit->text();

    TDMZep* dm = TDMZep::Instance();
    TClaGeraArquivo gerador(dm ? dm->IBCConnection() : QSqlDatabase());
    const QString destino = gerador.NomeDestino(p);
    // An empty destination skips the question. An existing file is replaced only if the user says
    // yes, and No is the default.
    if (!destino.isEmpty() && QFileInfo::exists(destino) &&
        !ConfirmDefaultNo(QStringLiteral("O arquivo %1 já existe.\rDeseja substituí-lo?").arg(destino))) {
        ButtonOK->setFocus();
        return;
    }
    AcompanhamentoTela acompanhamento(Barra, StatusBar1);
    gerador.SetAcompanhamento(&acompanhamento);

    Barra->setValue(0);
    // OK is disabled during the run because the events processed for the progress could deliver a
    // second click and start another run.
    ButtonOK->setEnabled(false);
    SetBusyCursor(true);
    const bool ok = gerador.GeraArquivo(p);
    SetBusyCursor(false);
    // The generator's messages are shown whether the run succeeded or not.
    MostraAvisos(gerador.Mensagens());
    ButtonOK->setEnabled(true);
    // On failure the bar and status line are reset. The period gets the focus when the generator
    // names it as the invalid field.
    if (!ok) {
        Barra->setValue(0);
        StatusBar1->clearMessage();
        if (gerador.CampoInvalido() == TCampoGeracao::Periodo)
            MaskEditSintegra->setFocus();
        return;
    }
    DirectoryEdit->setText(gerador.NomeArquivo());
    MostraArquivoGerado(gerador.NomeArquivo());
    // The problem report is written and shown only when the data had problems.
    if (!gerador.ProblemasDados().isEmpty())
        MostraProblemas(gerador.NomeArquivo(), gerador.ProblemasDados());
    Barra->setValue(0);
}

void TFormGerarArquivo::ButtonCancelarClick() {
    reject();
}

void TFormGerarArquivo::DirectoryEditButtonClick() {
    FileDialogRequest r;
    r.caption = QStringLiteral("Pasta onde o arquivo gerado será gravado");
    r.directory = DirectoryEdit->text();
    const QString pasta = SelectFolderDialog(r);
    if (!pasta.isEmpty())
        DirectoryEdit->setText(pasta);
}

// Writes the report in Windows-1252, or in UTF-8 when the text cannot be encoded that way,
// replacing any earlier file, and then opens it in the viewer. A failed open or a short write
// shows an error and opens nothing.
void MostraRelatorio(const QString& caminho, const QString& texto) {
    QByteArray bytes;
    if (!TClaTextCodec::encode(TextEncoding::Windows1252, texto, bytes))
        bytes = texto.toUtf8(); // a file name the code page cannot carry
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        ShowMessageKind(DialogKind::Error, QStringLiteral("Não consegui gravar o relatório %1: %2")
                                               .arg(QDir::toNativeSeparators(caminho), f.errorString()));
        return;
    }
    f.close();
    MostraArquivoGerado(caminho);
}

void MostraProblemas(const QString& arquivo, const QList<TProblemaGerado>& problemas) {
    // The report always has the same name in the temporary folder, so each report replaces the
    // last one. Without a TClaPath, the system temporary folder is used.
    const QString pasta = TClaPath::Instance() ? TClaPath::Instance()->TempPath : QDir::tempPath() + QLatin1Char('/');
    MostraRelatorio(pasta + QStringLiteral("problemas_sintegra.txt"), RelatorioProblemas(arquivo, problemas));
}

void MostraArquivoGerado(const QString& arquivo) {
    // The viewer is modal over the active window and is shown only when Inicialize succeeds.
    TFormViewText viewer(QApplication::activeWindow());
    if (viewer.Inicialize(arquivo))
        ShowFormModalResult(viewer);
}
