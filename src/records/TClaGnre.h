#pragma once
// GNRE payments made by the informant in favour of other states (TBGNRE): the entry checks, the
// insertion, the deletion (the screen asks first) and the search by number. Payments are never
// changed: a wrong one is deleted and entered again. Nothing here shows a dialog.

#include "common/ZepAviso.h"

#include <QDate>
#include <QList>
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
    // The entry checks in order: what to show for the first failure (a period that is no MMYYYY
    // gives two warnings), the last naming the field that takes the focus; empty when it passes.
    static QList<TAviso> Valida(const TGnre& g, const QDate& hoje = QDate::currentDate());
    static Campo CampoDoAviso(const TAviso& aviso);
    // Inserts the payment under the informant's CNPJ and UF.
    static TResultado Grava(const QSqlDatabase& conexao, const TGnre& g, const QString& cnpjInformante,
                            const QString& ufInformante);
    // The question (No preselected) the screen asks before Exclui.
    static QString PerguntaExclusao(const TGnre& g);
    static TResultado Exclui(const QSqlDatabase& conexao, const TGnre& g);
    // The list: DTGNRE, IE, UFSUBS, UFFAVO, BANCO, AGENCIA, NUMERO, DTVENC, VALOR (cents), MESANO,
    // CONVEN, ID.
    static TClaMemTable* CriaLista();
    static TResultado CarregaLista(const QSqlDatabase& conexao, TClaMemTable& lista);
    // The payment of a row of the list.
    static TGnre DaLista(const TClaMemTable& lista, int linha);
    // The first of `numeros` that begins with the trimmed answer, letter case ignored; -1 if none.
    static int Localiza(const QStringList& numeros, const QString& resposta);
};
