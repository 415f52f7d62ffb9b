#pragma once
// Consumer notes ("Notas Fiscais - Consumidor"): the key, the header amounts and the items of a
// note of models 02, 13, 14, 15 and 16. Leaving the date identifies the note (after a question)
// and locks its key; the items are kept through the item editor; OK checks the header against
// the items and saves it.

#include "documents/TClaNotaConsumidor.h"
#include "documents/gui/TFormSelNF61.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TFieldChecks;
class TGuardaDigitacao;

class TFormNF61 : public QDialog {
    Q_OBJECT
public:
    // In consultation the note chosen in the list opens read-only. `nota` is the note picked in the
    // list, which AbreNotaDaLista() opens.
    explicit TFormNF61(QWidget* parent = nullptr, bool consulta = false,
                       const std::optional<TNotaConsumidorEscolhida>& nota = std::nullopt);

    QLineEdit* MaskEditMesAno;
    QLineEdit* EditModelo;
    QLineEdit* EditSerie;
    QLineEdit* edSubSerie;
    QLineEdit* EditNumNF;
    QLineEdit* EditUF;
    QLineEdit* DateEditEmissao;
    QLineEdit* CEBCIcms;
    QLineEdit* CEIcms;
    QLineEdit* edValorIsento;
    QLineEdit* edValorOutras;
    QLineEdit* CEDescontos;
    QLineEdit* edValorNaoTributado;
    QLineEdit* CETotalNF;
    QTableWidget* Lista;
    QPushButton* BtIncluirProduto;
    QPushButton* BtAlterarProduto;
    QPushButton* BtExcluirProduto;
    QPushButton* ButtonExcluir;
    QPushButton* ButtonLocalizar;
    QPushButton* ButtonOK;
    QPushButton* ButtonFechar;

    bool Identificada() const { return identificada_; }
    int IdNota() const { return idNota_; }
    const TChaveNF61& Chave() const { return chave_; }

    bool MaskEditMesAnoExit();
    bool EditModeloExit();
    bool edSubSerieExit();
    bool EditNumNFExit();
    bool DateEditEmissaoExit();
    bool VerificaNumeroNota() const;
    void DesabilitaChave();
    void HabilitaChave();
    void ListaItensNotaFiscal();
    // Opens the note given to the constructor; false when there is none or it is not stored.
    bool AbreNotaDaLista();
    // Opens the note picked in the list: a consumer note for editing (read-only in consultation),
    // an NFC-e read-only.
    bool AbreNota(const TNotaConsumidorEscolhida& nota);
    void DesabilitaBotoes();
    void ButtonLocalizarClick();
    void BtIncluirProdutoClick();
    void BtAlterarProdutoClick();
    void BtExcluirProdutoClick();
    void ButtonOKClick();
    void ButtonExcluirClick();
    void ButtonFecharClick();

protected:
    void reject() override;

private:
    QString mesAnoDigitado() const;
    bool leData(QDate& data) const;
    TChaveNF61 chaveDosCampos() const;
    bool identifica();
    void Reinicia();
    bool campoObrigatorio();
    bool leTotais(TTotaisNF61& totais);
    void mostraItens();
    void mostraTotais(const TTotaisNF61& totais);

    TFieldChecks* checks_;
    TGuardaDigitacao* guarda_ = nullptr;
    TChaveNF61 chave_;
    std::optional<TNotaConsumidorEscolhida> notaDaLista_;
    QList<TItemNF61> itens_;
    void aposMudarItens(const QList<TItemNF61>& antes);
    int idNota_ = 0;
    bool identificada_ = false;
    bool novaAqui_ = false; // identified by an insert made on this screen
    bool fechando_ = false;
    bool consulta_ = false;
    bool daLista_ = false; // loaded from the list: may have been changed
    bool somenteLeitura_ = false;
};
