#pragma once
// The main window: menus and tool bar that open every screen, and the panel of the current
// informant. Commands that need an informant carry tag 1 and stay disabled until one is open.

#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class TClaPath;
class TDMZep;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    // exeDir: the folder of the executable (the installation is laid out beside it).
    explicit TFormMain(const QString& exeDir, QWidget* parent = nullptr);
    ~TFormMain() override;

    void HabilitaMenuAbertura();
    void HabilitaItensMenu();
    void IdentificaContribuinte();
    // Builds the informant list (CDSINF) from the database files of the data folder.
    void CreateClienteDataSet();

    TClaPath& Path() const { return *path_; }

    // Every labelled control with its tag (menu actions, tool buttons, panel labels).
    QList<QObject*> TaggedControls() const;
    static int TagOf(const QObject* control);

    // Opens a document with the system's associated program; replaceable for tests (nullptr
    // puts the desktop's opener back).
    using DocumentOpener = std::function<bool(const QString& fileName)>;
    static void SetDocumentOpener(DocumentOpener opener);

    static QString LongTitle();

    // Shown by "Manual" when the manual file is missing from the installation.
    static QString TextoManualAusente(const QString& fileName);

    QLabel* LabelCNPJ;
    QLabel* LabelIE;
    QLabel* LabelRazSocial;
    QLabel* LabelMunicipioUF;

public Q_SLOTS:
    void SairClick();
    void SobreClick();
    void ManualClick();
    void NovoClick();
    void AbrirClick();
    void IdentificacaoClick();
    void ExcluirClick();
    // Asks for a SINTEGRA file, checks it under the gauge and shows the report in the viewer.
    void ConferirArquivoClick();

protected:
    // The close box asks as "Sair" does.
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* addItem(QMenu* menu, const QString& objectName, const QString& caption, int tag);
    QMenu* addSubMenu(QMenu* menu, const QString& objectName, const QString& caption, int tag);
    QToolButton* addButton(const QString& objectName, const QString& caption, const QString& hint, int tag,
                           QAction* action, const char* iconName, int standardIcon, bool mostraLegenda);
    void buildMenus();
    void buildBody();
    void setTagged(bool enabled);
    void initSession();

    TClaPath* path_ = nullptr;
    TDMZep* dm_ = nullptr; // owned when the window created it
    QWidget* toolBar_ = nullptr;
    QList<QObject*> tagged_;
    bool encerrando_ = false; // "Sair" already asked; the close that follows must not ask again
};
