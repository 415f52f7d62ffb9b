#include "view/gui/TFormViewText.h"

#include "common/ZepDialogs.h"
#include "common/gui/ZepForms.h"
#include "view/TClaTextSearch.h"
#include "view/ZepCopyFile.h"
#include "view/gui/TFormFindDlg.h"
#include "view/gui/TZepTextView.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kFiltroTexto = QStringLiteral("Arquivo Texto (*.TXT *.txt);;Qualquer Arquivo (*)");

QFont viewerFont(const QString& family, int pointSize) {
    QFont f(family, pointSize);
    f.setStyleHint(QFont::TypeWriter); // where the family is missing a fixed-pitch one stands in
    f.setFixedPitch(true);
    return f;
}

} // namespace

TFormViewText::TFormViewText(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormViewText"));
    setWindowTitle(QStringLiteral("Visualizar Arquivo Texto"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowState(Qt::WindowMaximized);
    setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    layout->setMenuBar(MainMenu);

    auto makeAction = [this](QMenu* menu, const char* name, const QString& text, const QKeySequence& key,
                             void (TFormViewText::*handler)()) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, handler);
        if (menu)
            menu->addAction(a);
        else
            MainMenu->addAction(a);
        addAction(a); // shortcuts work with the menu closed
        return a;
    };
    MenuLocalizar = MainMenu->addMenu(QStringLiteral("&Localizar"));
    MenuLocalizar->setObjectName(QStringLiteral("MenuLocalizar"));
    Localiza1 =
        makeAction(MenuLocalizar, "Localiza1", QStringLiteral("&Localiza"), Qt::Key_F2, &TFormViewText::LocalizarClick);
    Proxima1 = makeAction(MenuLocalizar, "Proxima1", QStringLiteral("&Próxima"), Qt::Key_F3,
                          &TFormViewText::LocalizarNextClick);
    VaiParaLinha1 = makeAction(MenuLocalizar, "VaiParaLinha1", QStringLiteral("&Vai para Linha ..."), Qt::Key_F4,
                               &TFormViewText::GotoLineClick);
    connect(MenuLocalizar, &QMenu::aboutToShow, this, &TFormViewText::MenuLocalizarPopup);
    MenuZoom = MainMenu->addMenu(QStringLiteral("&Zoom"));
    MenuZoom->setObjectName(QStringLiteral("MenuZoom"));
    Aproximar1 = makeAction(MenuZoom, "Aproximar1", QStringLiteral("&Aproximar (Zoom in)"), Qt::Key_F7,
                            &TFormViewText::AumentarClick);
    Afastar1 = makeAction(MenuZoom, "Afastar1", QStringLiteral("A&fastar (Zoom out)"), Qt::Key_F8,
                          &TFormViewText::DiminuirClick);
    Salvar1 = makeAction(nullptr, "Salvar1", QStringLiteral("&Salvar"), {}, &TFormViewText::SalvarClick);
    Fonte1 = makeAction(nullptr, "Fonte1", QStringLiteral("F&onte"), {}, &TFormViewText::FonteClick);
    Fechar1 = makeAction(nullptr, "Fechar1", QStringLiteral("&Fechar"), {}, &TFormViewText::FecharClick);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(20, 20));
    layout->addWidget(ToolBar1);
    QStyle* st = style();
    SpeedButtonLocalizar =
        addButton("SpeedButtonLocalizar", QStringLiteral("Localizar"),
                  st->standardIcon(QStyle::SP_FileDialogContentsView), {}, &TFormViewText::LocalizarClick);
    SpeedButtonLocalizarNext =
        addButton("SpeedButtonLocalizarNext", QStringLiteral("Localizar Próxima"),
                  st->standardIcon(QStyle::SP_ArrowForward), {}, &TFormViewText::LocalizarNextClick);
    SpeedButtonGotoLine = addButton("SpeedButtonGotoLine", QStringLiteral("Vai para linha"),
                                    st->standardIcon(QStyle::SP_ArrowDown), {}, &TFormViewText::GotoLineClick);
    SpeedButtonAumentar = addButton("SpeedButtonAumentar", QStringLiteral("Aproximar"), {}, QStringLiteral("A+"),
                                    &TFormViewText::AumentarClick);
    SpeedButtonDiminuir = addButton("SpeedButtonDiminuir", QStringLiteral("Afastar"), {}, QStringLiteral("A-"),
                                    &TFormViewText::DiminuirClick);
    SpeedButtonFont = addButton("SpeedButtonFont", QStringLiteral("Tipo de Letra"), {}, QStringLiteral("Aa"),
                                &TFormViewText::FonteClick);
    SpeedButtonSalvar = addButton("SpeedButtonSalvar", QStringLiteral("Salvar"),
                                  st->standardIcon(QStyle::SP_DialogSaveButton), {}, &TFormViewText::SalvarClick);

    TextView = new TZepTextView(this);
    TextView->setObjectName(QStringLiteral("TextView"));
    layout->addWidget(TextView, 1);
    connect(TextView, &TZepTextView::caretMoved, this, &TFormViewText::UpdateStatusLine);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusLine = new QLabel(StatusBar1);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusBar1->addWidget(StatusLine, 1);
    layout->addWidget(StatusBar1);

    FindDlg = new TFormFindDlg(this);
    FindDlg->setObjectName(QStringLiteral("FindDlg"));

    UpdateMenuStates();
    resize(800, 600);
    AoMostrarPrimeiraVez(this, [this] { FormActivate(); });
}

TFormViewText::~TFormViewText() = default;

QToolButton* TFormViewText::addButton(const char* name, const QString& hint, const QIcon& icon, const QString& text,
                                      void (TFormViewText::*handler)()) {
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setFixedSize(30, 30);
    b->setFocusPolicy(Qt::NoFocus); // the caret stays in the text
    if (!icon.isNull())
        b->setIcon(icon);
    else
        b->setText(text);
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, handler);
    ToolBar1->addWidget(b);
    return b;
}

bool TFormViewText::Inicialize(const QString& FileName) {
    if (!FileName.isEmpty()) {
        ftxt = FileName;
    } else {
        FileDialogRequest request;
        request.filter = kFiltroTexto;
        const QString chosen = OpenFileDialog(request);
        if (chosen.isEmpty())
            return false;
        FontSizePrinter = 10;
        MargTop = 200;
        MargEsq = 200;
        ftxt = chosen;
    }
    setWindowTitle(QStringLiteral("Visualizar Arquivo: ") + ftxt);
    if (!file_.open(ftxt)) {
        ShowMessageKind(DialogKind::Error, QStringLiteral("Não foi possível abrir o arquivo ") + ftxt +
                                               QStringLiteral("\r") + file_.errorString());
        TextView->setTextFile(nullptr);
        UpdateMenuStates();
        return false;
    }
    TextView->setTextFile(&file_);
    UpdateMenuStates();
    TextView->setFont(viewerFont(QStringLiteral("Courier New"), 10));
    TextView->setPalette(QPalette());
    UpdateStatusLine();
    return true;
}

void TFormViewText::FormActivate() {
    TextView->setCaret({0, 0});
    UpdateStatusLine();
    TextView->setFocus(Qt::ActiveWindowFocusReason);
}

QString TFormViewText::StatusText(qint64 line, qint64 column) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("Linha: ") + br.toString(line).trimmed() + QStringLiteral("  Coluna: ") +
           QString::number(column);
}

void TFormViewText::UpdateStatusLine() {
    const TextPosition c = TextView->caret();
    StatusLine->setText(StatusText(c.line + 1, c.column + 1));
}

void TFormViewText::UpdateMenuStates() {
    const bool hasLines = file_.isOpen() && file_.lineCount() > 0;
    Localiza1->setEnabled(hasLines);
    VaiParaLinha1->setEnabled(hasLines);
    Proxima1->setEnabled(hasLines && !FindDlg->Edit1->text().isEmpty());
    SpeedButtonLocalizar->setEnabled(Proxima1->isEnabled());
    SpeedButtonLocalizarNext->setEnabled(Proxima1->isEnabled());
    SpeedButtonGotoLine->setEnabled(hasLines);
}

void TFormViewText::MenuLocalizarPopup() {
    UpdateMenuStates();
}

bool TFormViewText::Search(const QString& text, bool backward, bool wholeFile, const QString& endOfMessage) {
    if (text.isEmpty() || !file_.isOpen())
        return false;
    SetBusyCursor(true);
    TClaTextSearch search(file_, text);
    TextHit hit;
    if (backward) {
        const qint64 before = wholeFile ? file_.size() : file_.offsetOf(TextView->selectionStart());
        hit = search.findBackward(before);
    } else {
        // From the caret; past the start of the current hit so that the next one is found.
        const qint64 from = wholeFile                  ? 0
                            : TextView->hasSelection() ? file_.offsetOf(TextView->selectionStart()) + 1
                                                       : file_.offsetOf(TextView->caret());
        hit = search.findForward(from);
    }
    SetBusyCursor(false);
    if (!hit.found()) {
        ShowMessageKind(DialogKind::Information,
                        QStringLiteral("Texto '") + text + QStringLiteral("' não encontrado") + endOfMessage);
        return false;
    }
    const TextPosition start = file_.positionOf(hit.offset);
    const TextPosition end = file_.positionOf(hit.offset + hit.length);
    TextView->select(start, end, start);
    UpdateStatusLine();
    return true;
}

void TFormViewText::LocalizarClick() {
    UpdateMenuStates();
    if (!Localiza1->isEnabled())
        return;
    const int result = RunFindDialog ? RunFindDialog(*FindDlg) : FindDlg->exec();
    UpdateMenuStates();
    TextView->setFocus(Qt::OtherFocusReason);
    if (result != QDialog::Accepted)
        return;
    Search(FindDlg->text(), FindDlg->backward(), FindDlg->wholeFile(), QStringLiteral("."));
}

void TFormViewText::LocalizarNextClick() {
    UpdateMenuStates();
    if (!Proxima1->isEnabled())
        return;
    Search(FindDlg->text(), FindDlg->backward(), false, QString());
}

void TFormViewText::GotoLineClick() {
    UpdateMenuStates();
    if (!VaiParaLinha1->isEnabled())
        return;
    QString value;
    if (!InputBox(QStringLiteral("Vai para linha"),
                  QStringLiteral("Número da Linha (1 até ") + QString::number(file_.lineCount()) + QStringLiteral(")"),
                  value))
        return;
    bool ok = false;
    const qint64 n = value.trimmed().toLongLong(&ok);
    if (!ok)
        return;
    TextView->goToLine(std::clamp<qint64>(n, 1, file_.lineCount()) - 1);
    TextView->setFocus(Qt::OtherFocusReason);
}

void TFormViewText::SetViewFontSize(int pointSize) {
    QFont f = TextView->font();
    f.setPointSize(std::max(1, pointSize));
    TextView->setFont(f);
}

void TFormViewText::AumentarClick() {
    SetViewFontSize(TextView->font().pointSize() + 1);
}

void TFormViewText::DiminuirClick() {
    SetViewFontSize(TextView->font().pointSize() - 1);
}

void TFormViewText::FonteClick() {
    FontChoice choice{TextView->font().family(), TextView->font().pointSize()};
    if (!FontDialog(choice, true))
        return;
    TextView->setFont(
        viewerFont(choice.family, choice.pointSize > 0 ? choice.pointSize : TextView->font().pointSize()));
}

void TFormViewText::SalvarClick() {
    FileDialogRequest request;
    request.caption = QStringLiteral("Selecione o Arquivo Texto para Gravar");
    request.filter = kFiltroTexto;
    const QString target = SaveFileDialog(request);
    if (target.isEmpty())
        return;
    if (CopyFileBytes(ftxt, target))
        ShowMessageKindYes(DialogKind::Information, QStringLiteral("Arquivo gravado com sucesso!\r\r") + target);
    else
        ShowMessageKindYes(DialogKind::Error, QStringLiteral("Erro Salvando Arquivo: ") + target +
                                                  QStringLiteral("\r") +
                                                  QStringLiteral("Verifique se há espaço suficiente em disco."));
}

void TFormViewText::FecharClick() {
    close();
}
