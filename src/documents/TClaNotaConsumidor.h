#pragma once
// The consumer note being typed (TBNF61/TBITNF61): the checks of its key fields, its
// identification, its items (adding, changing, deleting with renumbering), the apportionment of
// the header discount, the consistency of the header against the items, saving and deletion.
// The screens read their controls, call these and show what they hand back (no dialog is shown here).
//
// Money is whole cents, rates hundredths of a percent, quantities hundredths (as stored).

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "common/ZepAviso.h"
#include "common/ZepUtil.h"

#include <optional>

class TClaMemTable;

// The key of a consumer note as the screen holds it.
struct TChaveNF61 {
    QString mesAno; // MMYYYY
    QString modelo, serie, subserie;
    QString numnf; // six digits once identified
    QString uf;
    QDate emissao;
};

struct TItemNF61 {
    int id = 0;
    int numItem = 0;
    QString produto, descricao, unidade;
    qint64 qtd = 0, vlrProd = 0, aliq = 0, bc = 0, desc = 0, isenta = 0, outras = 0, ntrib = 0;
};

// The header amounts of the note.
struct TTotaisNF61 {
    qint64 bc = 0, icms = 0, isento = 0, outras = 0, desc = 0, ntrib = 0, total = 0;
};

// Which header amount a divergence points at.
enum class TCampoNF61 { Nenhum, Lista, BCIcms, Icms, Isento, Outras, Descontos, NaoTributado, TotalNF };

struct TDivergenciaNF61 {
    TCampoNF61 campo = TCampoNF61::Nenhum;
    QString mensagem;
    bool Ok() const { return campo == TCampoNF61::Nenhum; }
};

namespace NotaConsumidor {

// An amount for an amount box: "1.234,56".
QString TextoValor(qint64 centavos);

// Exit checks of the key fields: empty when acceptable, otherwise the warning to show.
QString ConfereModelo(const QString& modelo);
QString ConfereSubSerie(const QString& subserie);
QString ConfereNumero(const QString& numero);
// True when the number is made only of zeros (one to nine of them).
bool VerificaNumeroNota(const QString& numero);
// The number as stored: left-padded with "0" to six characters.
QString NumeroArmazenado(const QString& numero);

// The id of the note with this key in `id`: an existing row's id without question, or the id of the
// row inserted now (read from the insert itself). An insert's failure is "Erro na gravação da nota
// fiscal " + the engine's message. `existia` tells whether the row was already there.
TResultado Identifica(const QSqlDatabase& db, TChaveNF61& chave, int& id, bool* existia = nullptr);

// The note's items in the order they were stored, with the product's description and unit.
TResultado Itens(const QSqlDatabase& db, const TChaveNF61& chave, QList<TItemNF61>& itens);
// Adds the item with the next number of the note.
TResultado IncluiItem(const QSqlDatabase& db, const TChaveNF61& chave, const TItemNF61& item);
// Changes the amounts of the item with this number and product.
TResultado AlteraItem(const QSqlDatabase& db, const TChaveNF61& chave, const TItemNF61& item);
// Deletes the item and numbers the remaining ones 1, 2, ... in the order they were stored, all
// in one transaction.
TResultado ExcluiItem(const QSqlDatabase& db, const TChaveNF61& chave, int numItem, const QString& produto);

// The header discount spread over the items by product value with Partilha (the shares add up to it
// to the cent): each item's discount becomes its share when the items' discounts add up to less
// than the header's, or differ from it while being themselves shares of their own sum (an earlier
// header discount). Discounts typed item by item that add up to the header's are kept. In memory:
// true when it applied (SalvaCabecalho then stores the shares with the header).
bool RateiaDesconto(QList<TItemNF61>& itens, qint64 descontoCabecalho);
// True when the items' discounts are exactly the shares of their sum (above 0) over the items'
// values: a discount spread from the header, not typed item by item.
bool DescontosRateados(const QList<TItemNF61>& itens);
// After an item was added, changed or removed: when the discounts of the items `antes` were the
// shares of a header discount, `depois` (the items now) receive the shares of that same discount
// over their values. True when a discount changed (GravaDescontos then stores them).
bool RefazRateio(const QList<TItemNF61>& antes, QList<TItemNF61>& depois);
// Stores the items' discounts, in one transaction.
TResultado GravaDescontos(const QSqlDatabase& db, const QList<TItemNF61>& itens);

// The header against the items (tolerance 0,05), the first divergence found.
TDivergenciaNF61 ConfereConsistencia(const TTotaisNF61& totais, const QList<TItemNF61>& itens);

// Writes the header amounts of the identified note and, in the same transaction, the discounts of
// `rateados` (the items RateiaDesconto spread the header discount over).
TResultado SalvaCabecalho(const QSqlDatabase& db, const TChaveNF61& chave, const TTotaisNF61& totais,
                          const QList<TItemNF61>& rateados = {});
// Deletes the note and its items in one transaction.
TResultado ExcluiNota(const QSqlDatabase& db, const TChaveNF61& chave);

// The header amounts of a stored consumer note; `achou` false when it is not there.
TResultado CarregaNota(const QSqlDatabase& db, const TChaveNF61& chave, TTotaisNF61& totais, bool& achou);

// An imported NFC-e (model 65) shown as a consumer note: other = its other costs, not taxed =
// freight + insurance, exempt 0; items with their other costs as "other". Read-only.
TResultado CarregaNfce(const QSqlDatabase& db, const TChaveNF61& chave, TTotaisNF61& totais, QList<TItemNF61>& itens,
                       bool& achou);

// The list of consumer notes together with the imported NFC-e, whose period is the month and year
// of their issue date. Columns MODELO, SERIE, SUBSERIE, NUMNF, DTEMISSAO, UF, VLRTOTAL (cents),
// MESANOAPU, ID.
TClaMemTable* CriaLista();
TResultado CarregaLista(const QSqlDatabase& db, TClaMemTable& lista);
// The typed number as the list search reads it in `numero`: digits only, up to nine, padded to nine;
// the warning "N° da Nota Fiscal requerido." or "N° da Nota Fiscal inválido." when unusable.
std::optional<TAviso> NumeroBusca(const QString& texto, QString& numero);
// First row (in `ordem`, the grid's order) whose number has the searched value, whatever the width
// it was stored with (six digits typed here, nine imported); -1 when none.
int Localiza(const TClaMemTable& lista, const QList<int>& ordem, const QString& numero);

} // namespace NotaConsumidor
