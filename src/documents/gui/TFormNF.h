#pragma once
// Fiscal notes ("Notas Fiscais") of models 01, 04, 06, 21, 22 and 55: the key with the checks made
// on leaving each field, the identification that creates the note's row and locks its key, the
// header amounts, the items (typed in TFormCadNewITNF), the consistency check and save of OK,
// deletion, closing, the printed page, and the read-only consultation with its navigator. An
// imported NF-e opens read-only.

#include "documents/TClaNotaFiscal.h"
#include "documents/gui/TFormCadNewITNF.h"
#include "validation/TClaCFOP.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QToolButton;
class TFieldChecks;
class TGuardaDigitacao;
class TZepNavigator;

class TFormNF : public QDialog {
    Q_OBJECT
public:
    // In consultation the note chosen in the list opens read-only with the navigator. `nota` is the
    // key of the note picked in the list, which AbreNotaDaLista() opens.
    explicit TFormNF(QWidget* parent = nullptr, bool consulta = false,
                     const std::optional<TChaveNF>& nota = std::nullopt);

    QLineEdit* MaskEditMesAno;
    QLineEdit* EditModelo;
    QLineEdit* EditSerie;
    QLineEdit* EditNumNF;
    QToolButton* SpeedButton1;
    QLineEdit* EditCGC;
    QLineEdit* EditUF;
    QLineEdit* EditIE;
    QLineEdit* DateEditEmissao;
    QLineEdit* EditCFOP;
    QLabel* LabelDescCFOP;
    QComboBox* cbemissao;
    QComboBox* cbSituacao;
    QLineEdit* CEBCIcms;
    QLineEdit* CEIcms;
    QLineEdit* CEBCIcmsST;
    QLineEdit* CEIcmsST;
    QLineEdit* CETotProd;
    QLineEdit* CEFrete;
    QLineEdit* CeSeguro;
    QLineEdit* CEOutDesp;
    QLineEdit* CEIPI;
    QLineEdit* CETotalNF;
    QLineEdit* CEDescontos;
    QLineEdit* CVrPisCofins;
    QLineEdit* CServTributado;
    QLineEdit* CCompValor;
    QTableWidget* Lista;
    QPushButton* BtIncluirProduto;
    QPushButton* BtAlterarProduto;
    QPushButton* BtExcluirProduto;
    QCheckBox* CheckCstCfopNota;
    QPushButton* ButtonExcluir;
    QPushButton* ButtonLocalizar;
    QPushButton* ButtonImprimir;
    QPushButton* ButtonOK;
    QPushButton* ButtonFechar;
    TZepNavigator* BarraNavega;

    bool Identificada() const { return identificada_; }
    int IdNota() const { return idNota_; }
    const TChaveNF& Chave() const { return chave_; }
    const QList<TItemNF>& Itens() const { return itens_; }
    bool SomenteLeitura() const { return somenteLeitura_; }

    bool MaskEditMesAnoExit();
    bool EditModeloExit();
    bool EditSerieExit();
    bool EditNumNFExit();
    bool EditCGCExit();
    bool EditUFExit();
    bool EditIEExit();
    bool DateEditEmissaoExit();
    bool EditCFOPExit();
    bool cbemissaoExit();
    bool cbSituacaoExit();
    // The repeated-digit test on the CNPJ/CPF (its message shown, the focus on EditCGC).
    bool TesteDigitosRepetidos();
    // Whether the key is complete; when not, the first empty field's check shows its message.
    bool ChaveCompleta();
    // Steps the screen checks itself on its controls, then the core's steps; `cab` receives the
    // header read from the fields.
    bool ConsistenciaNotaFiscal(TCabecalhoNF& cab, QList<TItemNF>& rateados);

    // Loads the header of the current key into the fields; false when the note is not stored.
    bool ListaDadosNotaFiscal();
    void ListaItensNotaFiscal();
    void DesabilitaChave();
    // Opens the note given to the constructor; false when there is none or it is not stored.
    bool AbreNotaDaLista();
    // Opens the note of that key, as picked in the list or reached by the navigator.
    bool AbreNota(const TChaveNF& nota);

    bool SpeedButton1Click();
    void ButtonLocalizarClick();
    void BtIncluirProdutoClick();
    void BtAlterarProdutoClick();
    void BtExcluirProdutoClick();
    void ButtonOKClick();
    void ButtonExcluirClick();
    void ButtonFecharClick();
    void ButtonImprimirClick();

protected:
    void reject() override;

private:
    TChaveNF chaveDosCampos() const;
    bool leCabecalho(TCabecalhoNF& cab, bool semSinal);
    bool identifica();
    void Reinicia();
    void mostraCabecalho(const TCabecalhoNF& cab);
    void aposMudarItens();
    void mostraItens(const QList<TItemNF>& itens);
    void somenteLeitura(bool tudo);
    void navegou();
    QList<QLineEdit*> valores() const;
    QList<QWidget*> camposChave() const;
    QWidget* campoDe(TCampoNF campo) const;

    TFieldChecks* checks_;
    TGuardaDigitacao* guarda_;
    TClaCFOP cfop_;
    TChaveNF chave_;
    std::optional<TChaveNF> notaDaLista_;
    TCfopCst repetido_; // the pair "Repetir CFOP e CST" puts on new items
    QList<TItemNF> itens_;
    QTableView* gradeNotas_ = nullptr;
    int idNota_ = 0;
    bool identificada_ = false;
    bool novaAqui_ = false;       // identified by an insert made on this screen
    bool daLista_ = false;        // opened through "&Localizar"
    bool talvezAlterada_ = false; // a field of a note opened from the list was entered
    bool consulta_ = false;
    bool somenteLeitura_ = false; // an imported NF-e
    bool fechando_ = false;
};
