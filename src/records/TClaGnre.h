#pragma once
// GNRE payments made by the informant in favour of other states (TBGNRE): the entry checks, the
// insertion, the deletion with its question and the search by number. Payments are never changed:
// a wrong one is deleted and entered again.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TClaMemTable;

struct TGnre {
    int Id = 0;
    QString IE, UFFavo, Banco, Agencia, Numero, MesAno, Conven; // MesAno as MMYYYY
    QDate DtGnre, DtVenc;
    qint64 Valor = 0; // cents
};

class TClaGnre {
public:
    enum class Campo { Nenhum, DataGnre, DataVencimento, UFFavo, Banco, Agencia, Numero, MesAno, Convenio, Valor, IE };
    // The entry checks in order; the first failure is shown and returned.
    static Campo Valida(const TGnre& g, const QDate& hoje = QDate::currentDate());
    // Inserts the payment under the informant's CNPJ and UF; false when the statement failed.
    static bool Grava(const QSqlDatabase& conexao, const TGnre& g, const QString& cnpjInformante,
                      const QString& ufInformante);
    // Asks (No preselected), deletes and reports; false when nothing was deleted.
    static bool Exclui(const QSqlDatabase& conexao, const TGnre& g);
    // The list: DTGNRE, IE, UFSUBS, UFFAVO, BANCO, AGENCIA, NUMERO, DTVENC, VALOR (cents), MESANO,
    // CONVEN, ID.
    static TClaMemTable* CriaLista();
    static bool CarregaLista(const QSqlDatabase& conexao, TClaMemTable& lista);
    // The payment of a row of the list.
    static TGnre DaLista(const TClaMemTable& lista, int linha);
    // The first of `numeros` that begins with the trimmed answer, letter case ignored; -1 if none.
    static int Localiza(const QStringList& numeros, const QString& resposta);
};
