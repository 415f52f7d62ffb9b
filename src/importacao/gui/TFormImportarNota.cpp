/*
 * The import screen: the constructor builds a list of names with buttons and a hidden progress
 * panel, the add and remove buttons edit that list, and OK hands every listed name to one
 * TClaImportaNFe run. Top-level entries are the names the user chose. After a run, each file's
 * result is written beside its own entry, or in a child row under the archive or folder entry it
 * came from, which entradaDe finds. A local progress adapter lets the run move the label and bar,
 * pumping events so the window repaints between files.
 */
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
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The label and the bar of the screen follow the run; the window repaints between files.
class AcompanhamentoTela : public TClaAcompanhamentoImportacao {
public:
    // Both widgets belong to the dialog. The adapter lives on the stack of ButtonOKClick, so it
    // must not be used after the run it is set on.
    AcompanhamentoTela(QLabel* rotulo, QProgressBar* barra) : rotulo_(rotulo), barra_(barra) {}
    void Maximo(int maximo) override {
        // Qt shows a range of 0 to 0 as a busy indicator. The floor of 1 keeps a run with no files
        // on an ordinary bar.
        barra_->setRange(0, qMax(maximo, 1));
        QApplication::processEvents();
    }
    void Posicao(int posicao) override {
        // The position is clamped to the maximum so a count past the range still fills the bar.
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

    // Column 0 holds the name and column 1 the result. Root decoration shows the child rows that a
    // folder or archive gets after a run.
    ListBox = new QTreeWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setColumnCount(2);
    ListBox->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Resultado")});
    ListBox->setRootIsDecorated(true);
    ListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox->setMinimumSize(760, 300);
    ListBox->setColumnWidth(0, 430);

    ButtonAdd =
        CriaBotao(this, "ButtonAdd", QStringLiteral("&Adicionar"), QStringLiteral("Adiciona um arquivo na lista"));
    ButtonAddPasta = CriaBotao(this, "ButtonAddPasta", QStringLiteral("Adicionar &pasta"),
                               QStringLiteral("Adiciona os arquivos xml e zip de uma pasta e de suas subpastas"));
    ButtonDel = CriaBotao(this, "ButtonDel", QStringLiteral("&Excluir"),
                          QStringLiteral("Tira da lista os arquivos selecionados"));
    ButtonLimpar = CriaBotao(this, "ButtonLimpar", QStringLiteral("&Limpar lista"),
                             QStringLiteral("Tira todos os arquivos da lista"));
    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"),
                         QStringLiteral("Realizar importação dos arquivos selecionados"));
    ButtonFechar = CriaBotao(this, "ButtonFechar", QStringLiteral("&Fechar"), QStringLiteral("Encerra janela"));

    // The progress panel is hidden until ButtonOKClick shows it for the length of a run.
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
    for (QPushButton* b : {ButtonAdd, ButtonAddPasta, ButtonDel, ButtonLimpar, ButtonOK, ButtonFechar})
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
    connect(ButtonLimpar, &QPushButton::clicked, this, &TFormImportarNota::ButtonLimparClick);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormImportarNota::ButtonOKClick);
    connect(ButtonFechar, &QPushButton::clicked, this, &TFormImportarNota::ButtonFecharClick);
}

// Exact-text duplicates are skipped, and the list is rebuilt sorted. For example, {b.xml} plus
// {a.xml, b.xml} gives a.xml, b.xml, with b.xml current, because the last entry in sorted order is
// selected. The clear drops every result row and text of an earlier run.
void TFormImportarNota::AdicionaArquivos(const QStringList& nomes) {
    QStringList todos = Nomes();
    for (const QString& nome : nomes)
        if (!todos.contains(nome))
            todos << nome;
    todos.sort();
    ListBox->clear();
    for (const QString& nome : std::as_const(todos))
        ListBox->addTopLevelItem(new QTreeWidgetItem(QStringList{nome}));
    SelecionaUltimo();
}

QStringList TFormImportarNota::Nomes() const {
    QStringList l;
    for (int i = 0; i < ListBox->topLevelItemCount(); ++i)
        l << ListBox->topLevelItem(i)->text(0);
    return l;
}

// Each top-level entry is checked, then its direct children, so the first match in list order
// wins.
QString TFormImportarNota::Resultado(const QString& nome) const {
    for (int i = 0; i < ListBox->topLevelItemCount(); ++i) {
        QTreeWidgetItem* entrada = ListBox->topLevelItem(i);
        if (entrada->text(0) == nome)
            return entrada->text(1);
        for (int j = 0; j < entrada->childCount(); ++j)
            if (entrada->child(j)->text(0) == nome)
                return entrada->child(j)->text(1);
    }
    return QString();
}

void TFormImportarNota::SelecionaUltimo() {
    ListBox->clearSelection();
    if (ListBox->topLevelItemCount() > 0) {
        QTreeWidgetItem* ultimo = ListBox->topLevelItem(ListBox->topLevelItemCount() - 1);
        ListBox->setCurrentItem(ultimo);
        ultimo->setSelected(true);
    }
    ListBox->setFocus();
}

// The entry of the list a file of the run came from: the file itself, the archive it is in, or
// the folder it was found under.
QTreeWidgetItem* TFormImportarNota::entradaDe(const QString& arquivo, const QString& origem) const {
    QTreeWidgetItem* pasta = nullptr;
    for (int i = 0; i < ListBox->topLevelItemCount(); ++i) {
        QTreeWidgetItem* entrada = ListBox->topLevelItem(i);
        const QString nome = entrada->text(0);
        if (nome == arquivo || nome == origem)
            return entrada;
        // The trailing slash keeps folder /d from claiming a file under /dx.
        const QString prefixo = nome.endsWith(QLatin1Char('/')) ? nome : nome + QLatin1Char('/');
        // Among folder entries that prefix the origin, the longest wins. With /d and /d/sub listed
        // and origin /d/sub/x.zip, /d/sub is chosen. A null return means nothing matched.
        if (origem.startsWith(prefixo) && (!pasta || nome.size() > pasta->text(0).size()))
            pasta = entrada;
    }
    return pasta;
}

void TFormImportarNota::ButtonAddClick() {
    FileDialogRequest pedido;
    pedido.caption = QStringLiteral("Selecionar um ou mais arquivos xml");
    // Both XML files and zip archives can be picked. The run looks inside the archives.
    pedido.filter = QStringLiteral("XML files (*.xml);;Arquivos zip (*.zip)");
    AdicionaArquivos(OpenFilesDialog(pedido));
}

void TFormImportarNota::ButtonAddPastaClick() {
    FileDialogRequest pedido;
    pedido.caption = QStringLiteral("Selecionar uma pasta com arquivos xml");
    const QString pasta = SelectFolderDialog(pedido);
    // A cancelled dialog returns an empty path, and nothing is added.
    if (!pasta.isEmpty())
        AdicionaArquivos({pasta});
}

void TFormImportarNota::ButtonDelClick() {
    QList<QTreeWidgetItem*> selecionadas;
    // Only top-level entries count. Selected result rows under a folder or archive are not removed
    // on their own; they go only with their parent.
    for (QTreeWidgetItem* item : ListBox->selectedItems())
        if (!item->parent())
            selecionadas << item;
    if (selecionadas.isEmpty()) {
        // The warning tells an empty list apart from a list with nothing selected.
        ShowMessageKind(DialogKind::Warning, ListBox->topLevelItemCount() == 0
                                                 ? QStringLiteral("Não há arquivos para serem excluídos")
                                                 : QStringLiteral("Selecione na lista os arquivos a excluir dela"));
        ListBox->setFocus();
        return;
    }
    // Deleting a tree item takes it, with its result rows, out of the list.
    qDeleteAll(selecionadas);
    SelecionaUltimo();
}

void TFormImportarNota::ButtonLimparClick() {
    // All names and all results of an earlier run go together.
    ListBox->clear();
    ListBox->setFocus();
}

void TFormImportarNota::ButtonFecharClick() {
    reject();
}

void TFormImportarNota::ButtonOKClick() {
    const QStringList nomes = Nomes();
    if (nomes.isEmpty()) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Favor selecionar arquivo xml para importação"));
        return;
    }
    // The outcomes of an earlier run give way to this one's.
    for (int i = 0; i < ListBox->topLevelItemCount(); ++i) {
        QTreeWidgetItem* entrada = ListBox->topLevelItem(i);
        // takeChildren detaches the result rows so they can be freed. The top-level names stay for
        // the new run.
        qDeleteAll(entrada->takeChildren());
        entrada->setText(1, QString());
    }

    Panel2->show();
    // The event pumping during the run lets clicks through, so OK is disabled to stop a second run
    // from starting over the same list.
    ButtonOK->setEnabled(false);
    TDMZep* dm = TDMZep::Instance();
    // The informant's data is trimmed so surrounding spaces do not enter the own-emission
    // comparison.
    const TInformanteImportacao informante{GlobalState().CNPJ.trimmed(), GlobalState().IE.trimmed(),
                                           GlobalState().UF.trimmed()};
    // With no data module instance, a default-constructed connection is passed.
    TClaImportaNFe importacao(dm ? dm->IBCConnection() : QSqlDatabase(), informante);
    AcompanhamentoTela acompanhamento(Label1, Barra);
    importacao.SetAcompanhamento(&acompanhamento);
    // The call returns only when the run ends, with one result per XML file in list order.
    const QList<TResultadoArquivo> resultados = importacao.Importa(nomes);
    ButtonOK->setEnabled(true);

    SetBusyCursor(true);
    for (const TResultadoArquivo& r : resultados) {
        QTreeWidgetItem* entrada = entradaDe(r.Arquivo.Nome, r.Arquivo.Origem);
        QTreeWidgetItem* linha = entrada;
        // A new row is made unless the entry found is the file itself. It goes under the archive
        // or folder entry, or at top level when no entry matched. For example, /d/a.xml found in
        // folder /d becomes a child of /d.
        if (!entrada || entrada->text(0) != r.Arquivo.Nome) {
            linha = new QTreeWidgetItem(QStringList{r.Arquivo.Nome});
            if (entrada)
                entrada->addChild(linha);
            else
                ListBox->addTopLevelItem(linha);
        }
        linha->setText(1, TextoResultado(r));
        linha->setToolTip(1, linha->text(1));
        // Only files that were not imported are marked in red. Cancellations and voided ranges
        // keep the normal colour.
        if (r.Situacao == TSituacaoArquivo::NaoImportado)
            linha->setForeground(1, QBrush(Qt::darkRed));
    }
    // A folder or an archive shows how many of its files were imported.
    for (int i = 0; i < ListBox->topLevelItemCount(); ++i) {
        QTreeWidgetItem* entrada = ListBox->topLevelItem(i);
        if (entrada->childCount() == 0)
            continue;
        int importados = 0;
        for (int j = 0; j < entrada->childCount(); ++j)
            importados += entrada->child(j)->text(1).startsWith(QLatin1String("não importado")) ? 0 : 1;
        entrada->setText(1,
                         QStringLiteral("%1 de %2 arquivo(s) importado(s)").arg(importados).arg(entrada->childCount()));
        entrada->setExpanded(true);
    }
    Panel2->hide();
    SetBusyCursor(false);
    // The dialog is a warning whenever at least one file was not imported, and then it points to
    // the list for the reasons.
    const TResumoImportacao resumo = TResumoImportacao::De(resultados);
    ShowMessageKind(resumo.naoImportados ? DialogKind::Warning : DialogKind::Information,
                    QStringLiteral("Importação concluída.\r\r") + resumo.Texto() +
                        (resumo.naoImportados
                             ? QStringLiteral("\r\rO motivo de cada arquivo não importado está na lista.")
                             : QString()));
    ListBox->setFocus();
}
