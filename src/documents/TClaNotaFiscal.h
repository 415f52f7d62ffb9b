#pragma once
// The fiscal note typed by hand (TBNF/TBITNF, models 01, 04, 06, 21, 22 and 55): the checks of
// its header fields, its identification, its items (adding, changing, deleting with renumbering),
// the apportionment of the header's discount, freight, insurance, other costs and ICMS-ST over the
// items, the consistency of the header against the items, saving, deletion and the printed page.
// The screens read their controls, call these and show what they hand back: no function here shows
// a dialog. Operations return TResultado (the failure to show); checks return the warning or the
// question to put to the user, and run again with the keys of the questions answered "Sim".
//
// Money is whole cents; rates are hundredths of a percent and quantities hundredths, as stored.

#include "common/ZepAviso.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class TClaCFOP;

// The key of a fiscal note as the screen holds it. IE and UF travel with it because the items
// store them too.
struct TChaveNF {
    QString mesAno; // MMYYYY
    QString modelo, serie;
    QString numnf; // nine digits once identified
    QString cnpj;  // CNPJ (14) or CPF (11) of the counterpart
    QString uf, ie;
    QDate emissao;
};

// The header values beyond the key.
struct TCabecalhoNF {
    QString cfop;
    QString tipoEmissao; // "P" or "T"
    QString situacao;    // "1".."4"; empty when none is selected (stored as NULL)
    qint64 bc = 0, icms = 0, bcst = 0, icmsst = 0, prod = 0, frete = 0, seguro = 0, outdesp = 0, ipi = 0, total = 0,
           desc = 0, piscof = 0, servic = 0, comple = 0;
    QString tipo;     // "DIG" typed here, "NFE" imported
    QString chaveNfe; // access key of an imported note
    bool Importada() const { return tipo == QLatin1String("NFE") || !chaveNfe.trimmed().isEmpty(); }
};

struct TItemNF {
    int numItem = 0;
    QString produto, descricao, unidade, cfop, cst;
    qint64 qtd = 0, vlrProd = 0, aliqIcms = 0, aliqIpi = 0, vlrIpi = 0, bc = 0, bcst = 0, icmsst = 0, desc = 0,
           frete = 0, seguro = 0, outdesp = 0;
    QString rateio; // "S" while desc holds the item's share of the header discount
};

// Which control a failed consistency check points at.
enum class TCampoNF { Nenhum, Lista, CFOP, BCIcms, Icms, BCIcmsST, IcmsST, IPI, TotalNF };

namespace NotaFiscal {

// --- Exit checks of the header fields: empty when acceptable, otherwise the warning to show. ---
QString ConfereMesAno(const QString& mesAno, const QDate& hoje = QDate::currentDate());
QString ConfereModelo(const QString& modelo);
QString ConfereSerie(const QString& modelo, const QString& serie);
QString ConfereNumero(const QString& numero);
// Length and check digits only; the question about the informant's own CNPJ is the screen's.
QString ConfereCnpjCpf(const QString& cnpjCpf);
QString ConfereUF(const QString& uf);
// The IE exit check's steps 2 to 5 (blank, characters, rural producer, check digits) on the
// upper-cased, trimmed text.
QString ConfereIE(const QString& ie, const QString& uf);
// Date limits (01/01/1995 to today) and the period; `data` invalid gives "Data requerida!".
QString ConfereData(const QDate& data, const QString& mesAno, const QDate& hoje = QDate::currentDate());
// CFOP: blank, not numeric, not in the table; an exit CFOP must be dated in the period.
// `descricao` receives the label text (description cut to 75, then "...").
QString ConfereCfop(const QString& cfop, const TClaCFOP& tabela, const QDate& emissao, const QString& mesAno,
                    QString& descricao);
// The repeated-digit test: empty when it passes (always for UF "EX").
QString TesteDigitosRepetidos(const QString& cnpjCpf, const QString& uf);
// True when the trimmed number is made of zeros only.
bool NumeroZerado(const QString& numero);
// Entry and exit by the numeric value of a three- or four-digit CFOP.
bool CfopEntrada(const QString& cfop);
bool CfopSaida(const QString& cfop);
// A model 06, 21 or 22 note needs one of the CFOP of energy, communication and transport.
bool CfopServicoValido(const QString& cfop);
// CST or CSOSN on an item: empty when acceptable for the note's model and date.
QString ConfereCst(const QString& cst, const QString& modelo, const QDate& emissao, bool cstValido, bool csosnValido);
// The number as stored: left-padded with "0" to nine characters.
QString NumeroArmazenado(const QString& numero);

// --- The note in the database. ---
// The id of the stored note with this key in `id` (0 when none).
TResultado Localiza(const QSqlDatabase& db, const TChaveNF& chave, int& id);
// Creates the header row (TIPO "DIG"); its id, read from the insert itself, goes to `id`. The
// failure is "Erro na gravação da nota fiscal " + the engine's message.
TResultado Cria(const QSqlDatabase& db, const TChaveNF& chave, int& id);
// Header of the stored note with this key (CNPJ, number, model, series, date); `achou` false when
// absent. Fills the key's period, IE and UF from the row.
TResultado CarregaCabecalho(const QSqlDatabase& db, TChaveNF& chave, TCabecalhoNF& cab, bool& achou, int* id = nullptr);
// Writes the header values of the identified note (the fixed transport values included) and, in
// the same transaction, the apportioned shares of `rateados` (what ConfereConsistencia computed).
TResultado SalvaCabecalho(const QSqlDatabase& db, int id, const TChaveNF& chave, const TCabecalhoNF& cab,
                          const QList<TItemNF>& rateados = {});
// The stored access key of the note in `chaveNfe` (empty for a typed one).
TResultado ChaveNFe(const QSqlDatabase& db, const TChaveNF& chave, QString& chaveNfe);
// Deletes items, header and the note's own stored cancellations in one transaction.
TResultado ExcluiNota(const QSqlDatabase& db, const TChaveNF& chave);

// --- Items. ---
// The listed items (product join ignoring case; an item whose product is gone is not listed), by number.
TResultado Itens(const QSqlDatabase& db, const TChaveNF& chave, QList<TItemNF>& itens);
// One item by number and product, for the editor; `achou` false when absent.
TResultado Item(const QSqlDatabase& db, const TChaveNF& chave, int numItem, const QString& produto, TItemNF& item,
                bool& achou);
// CFOP and CST of the note's first item (lowest number): both empty when it has none.
TResultado PrimeiroCfopCst(const QSqlDatabase& db, const TChaveNF& chave, QString& cfop, QString& cst);
// Adds the item after the last one (its number is returned in item.numItem). Apportioned values
// start at 0 and RATEIO at "N".
TResultado IncluiItem(const QSqlDatabase& db, const TChaveNF& chave, TItemNF& item);
// Changes the typed values of the item with this number and product. Apportioned values go back
// to 0 (the next OK apportions them again); RATEIO becomes "N" when the discount changed.
TResultado AlteraItem(const QSqlDatabase& db, const TChaveNF& chave, const TItemNF& item, qint64 descontoAnterior);
// Deletes the item and numbers the rest 1, 2, ... in their former order, in one transaction.
TResultado ExcluiItem(const QSqlDatabase& db, const TChaveNF& chave, int numItem, const QString& produto);
// Product description and unit by code ignoring case; `achou` false when the product does not exist.
TResultado Produto(const QSqlDatabase& db, const QString& codigo, QString& descricao, QString& unidade, bool& achou,
                   QString* codigoArmazenado = nullptr);

// --- Apportionment and consistency. ---
enum class TRateio { Desconto, Frete, Seguro, OutrasDespesas, IcmsST };
// Spreads `valor` over the items (in memory) by product value with Partilha: the shares add up to
// `valor` to the cent. Freight, insurance, other costs and ICMS-ST are recomputed every time (0
// without a header value). The discount: typed item discounts that already add up to the header's
// (no item holding a share) are kept; otherwise every item's discount becomes its share of the
// header's and RATEIO "S" marks it, so a share follows the items' values whenever they change;
// without a header discount the items holding a share go back to 0 and "N". Nothing changes, and
// the warning naming the note comes back, when `valor` is positive and every item is worth 0.
std::optional<TAviso> Rateia(QList<TItemNF>& itens, const TChaveNF& chave, TRateio tipo, qint64 valor);
// The five shares of the header in their order (discount, freight, insurance, other costs,
// ICMS-ST); the first refusal stops them.
std::optional<TAviso> Rateados(QList<TItemNF>& itens, const TChaveNF& chave, const TCabecalhoNF& cab);

// Keys of the questions ConfereConsistencia may ask.
inline const QString kPerguntaIpi = QStringLiteral("NF.IPI");
inline const QString kPerguntaBaseIcms = QStringLiteral("NF.BaseIcms");
inline const QString kPerguntaBaseIcmsST = QStringLiteral("NF.BaseIcmsST");
inline const QString kPerguntaBaseSTSemValor = QStringLiteral("NF.BaseSTSemValor");
inline const QString kPerguntaBaseSemIcms = QStringLiteral("NF.BaseSemIcms");
inline const QString kPerguntaIcmsST = QStringLiteral("NF.IcmsST");
inline const QString kPerguntaTotal = QStringLiteral("NF.Total");
inline const QString kPerguntaSemCstST = QStringLiteral("NF.SemCstST");

// Steps of the check that follow the screen's own field checks: the five apportionments of the
// header (computed, not written), the items' sums against the header (tolerance 0,05), CST,
// NFCOMPVLR, ST and CFOP rules. Empty when the note passes with the questions answered "Sim" in
// `respostas`; otherwise the first warning or unanswered question, whose field (CampoDoAviso) takes
// the focus. `rateados` receives the items with their shares, for SalvaCabecalho; nothing is written.
std::optional<TAviso> ConfereConsistencia(const QSqlDatabase& db, const TChaveNF& chave, const TCabecalhoNF& cab,
                                          const QString& ufInformante, const TRespostas& respostas = {},
                                          QList<TItemNF>* rateados = nullptr);
// The control a warning or question of ConfereConsistencia points at.
TCampoNF CampoDoAviso(const TAviso& aviso);

// The item's IPI rate in hundredths of a percent as the printed note shows it: the stored rate, or,
// for an item that keeps only its IPI value (the item editor has no rate box), that value over the
// product value.
qint64 AliquotaIpi(const TItemNF& item);

// The 80-column printed page of the note (lines end in CR LF), with each item's IPI rate and value,
// and the page written to a file in the viewer's encoding.
QString TextoImpressao(const TChaveNF& chave, const TCabecalhoNF& cab, const QList<TItemNF>& itens,
                       const TClaCFOP& tabela, const QString& ufInformante);
bool GravaImpressao(const QString& arquivo, const QString& texto);

} // namespace NotaFiscal
