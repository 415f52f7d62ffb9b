#pragma once
// Writers of the NF-e import: they turn one prepared document, one cancellation or one voided
// range into rows of the taxpayer database. Each writer replaces what an earlier import of the
// same document wrote, so importing a file again gives the same rows.
//
// The writers do not begin or commit anything: the import runs each document (header, items,
// products, participants, apportionment and totals), each cancellation and each voided range
// with its placeholder notes inside one TClaTransacao, so a failure leaves no part of it behind.
// A failed statement returns false and leaves the runner's "Erro DSQL" text in Erro(); nothing is shown.
//
// Money goes from the model's ten-thousandths to the cents of the NUMERIC(15,2) columns by
// rounding halves away from zero on the integer, never through a binary fraction.

#include "nfe/Currency.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>
#include <memory>

struct TNFe;
struct TNF;
struct TInutiliza;
struct TDetCollectionItem;

// Key of an imported note: the counterpart's document, IE and UF, model, two-character series,
// nine-digit number, emission date and the formatted access key.
struct TChaveNota {
    QString CNPJ, IE, UF, Modelo, Serie, NumNF;
    QDate DtEmissao;
    QString ChaveNFe;
};

// Sums over the items written, in cents, that replace the header's provisional totals.
struct TTotaisItens {
    qint64 VlrBC = 0, VlrProd = 0, VlrIPI = 0, VlrBCST = 0, VlrICMSST = 0;
};

// The item column a note total is spread into.
enum class TColunaRateio { Desconto, Frete, Seguro, OutrasDespesas };

enum class TResultadoRateio { Gravado, SemBase, Falhou };

// The 44 digits laid over the mask "99-99/99-99.999.999/9999-99-99-999-999.999.999-999.999.999-9".
QString FormataChaveNFe(const QString& chave);
// SITUACAO of an imported note from the first three characters of the protocol text; a null
// string for a status the table does not know.
QString SituacaoProtocolo(const QString& protocolo);
// TIPOFRETE from modFrete: 0 (sender) -> 1, 1 (recipient) -> 2, 2 (third party) and 9 (none) -> 0;
// own transport by the sender (3) -> 1 and by the recipient (4) -> 2; anything else -> 0.
QString CodigoFrete(const QString& modFrete);
// Two-letter UF of an IBGE state code ("35" -> "SP"); empty for an unknown code.
QString UFDoCodigoIBGE(const QString& codigo);
// Stored CST of an item: origin and CST as three characters ("0" + "40" -> "040"), so that the
// taxation code sits in characters 2-3 for the registers that read it; with only a CSOSN, its
// three digits; with neither (an item taxed by ISSQN only) the origin + "41", not taxed by ICMS.
QString ConverteCST(const QString& origem, const QString& cst, const QString& csosn);
// MESANOAPU of a date: two-digit month and four-digit year.
QString MesAnoApuracao(const QDate& data);

class TClaGravaNFe {
public:
    explicit TClaGravaNFe(const QSqlDatabase& conexao);
    ~TClaGravaNFe();
    TClaGravaNFe(const TClaGravaNFe&) = delete;
    TClaGravaNFe& operator=(const TClaGravaNFe&) = delete;

    QString Erro() const { return erro_; }

    // To be called when the transaction the statements were prepared in has ended: the driver
    // ties a prepared statement to the transaction it was prepared in. A run whose transactions
    // follow one another under one handle (TClaTransacaoRetida) keeps them prepared.
    void NovaTransacao() { preparadas_.clear(); }

    // The access key (formatted) of a stored own note with the model, series and number of
    // `chave` and another access key; empty when there is none. False with Erro() on a failure.
    bool ChaveDoMesmoNumero(const TChaveNota& chave, QString& outra);
    // Replaces the header of the note (deleting an earlier import of it together with its items).
    bool GravaNota(const TNFe& nfe, const TChaveNota& chave, const QString& codigoFrete, const QString& protocolo);
    // Whether the last GravaNota replaced a note stored by an earlier import.
    bool SubstituiuNota() const { return substituiuNota_; }
    // Writes the product and the item row (its ICMS base as the import left it after the freight cap).
    bool GravaItem(const TChaveNota& chave, int numItem, const TDetCollectionItem& item, const QString& cst);
    // Normalises code, unit, description and NCM (trimmed, symbols removed, cut to the column,
    // code and unit in upper case) and replaces the product.
    bool GravaProduto(QString& codigo, QString& unidade, QString& descricao, QString& ncm);
    bool AtualizaTotais(const TChaveNota& chave, const TTotaisItens& totais);
    // Spreads a total (cents) over the note's items by their value, or by their quantity when the
    // values add up to zero, with Partilha: whole cents that add up to the total. SemBase when
    // both values and quantities add up to zero: nothing is written.
    TResultadoRateio Rateia(const TChaveNota& chave, TColunaRateio coluna, qint64 total);

    bool GravaCancelamento(const TNF& cancel);
    // Marks the notes of a 44-digit key cancelled and the items of the first one; nothing when
    // the note is not stored (yet).
    bool CancelaNota(const QString& chave);
    // Stores a voided range and one placeholder note per number. False with Erro() set when the
    // range's numbers are not integers in order, or a statement failed.
    bool GravaInutilizados(const TInutiliza& faixa, const QString& ieInformante);
    bool GravaNotaInutilizada(const QString& UF, const QString& ano, const QString& CNPJ, const QString& modelo,
                              const QString& serie, const QString& status, const QString& numero, const QDate& dataNota,
                              const QString& ieInformante);

    // Largest voided range accepted: a reply with absurd ends would otherwise write millions of rows.
    static constexpr qint64 kMaximoInutilizados = 100000;

private:
    // Runs a statement prepared once (a document repeats the same few statements).
    bool Executa(const QString& sql, const QVariantMap& params);
    static void Vincula(QSqlQuery& q, const QVariantMap& params);
    QSqlQuery* Prepara(const QString& sql); // nullptr (Erro() set) when it does not prepare

    QSqlDatabase db_;
    QHash<QString, std::shared_ptr<QSqlQuery>> preparadas_;
    bool substituiuNota_ = false;
    QString erro_;
};
