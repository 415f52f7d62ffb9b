#pragma once
// The one session record of the process: the current informant, the keys and flags that the
// screens hand to each other, the print settings and the cancel flag of the progress gauge.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

enum class TPrinterType { pMATRIX, pGRAPHIC };
enum class TReportType { rGRAPHIC, rTEXT };
enum class TTipoFileTexto { pNone, pTextNormal, pTextSintegra, pTextECF, pTextASCEE, pTextSpedFiscal };
enum class TOrientation { poPortrait, poLandscape };

// Key of the fiscal note being edited.
struct TNotaFiscalAtual {
    QString IdNota, CGC, NUMNF, Modelo, SERIE, MesAno;
    QDate DtEmissao;
};

// Key of the consumer note being edited.
struct TNotaConsumidorAtual {
    QString IdNota, Modelo, SERIE, MesAno, NumNota, SubSerie;
    QDate DtEmissao;
};

// An item of a fiscal note handed between the note and item screens.
struct TItemNotaFiscal {
    QString Produto, DescProduto, CFOP, CST;
    double Quantid = 0, VrProduto = 0, AliIcms = 0, VrIPI = 0, VrBcIcms = 0, VrBcSt = 0, VrDesconto = 0;
    int id = 0;
};

// The participant chosen or to be registered.
struct TParticipanteAtual {
    QString CNPJ, CPF, IE, UF;
    bool Insere = false;
};

// An item of a consumer note.
struct TItemNotaConsumidor {
    QString Produto, DescProduto;
    double Quantid = 0, VrProduto = 0, AliIcms = 0, VrBcIcms = 0, VrDesconto = 0, VrIsenta = 0, VrOutras = 0,
           VrNaoTributada = 0;
    int id = 0;
};

struct TCfopCst {
    QString Cfop, Cst;
};

struct TGlobalState {
    static constexpr int kBufSize = 204800;

    QByteArray Buf;
    QDateTime TimeInic, TimeFim;
    bool IsCancelado = false;
    bool CsParticipante = false;
    QString RUVName;
    QString SystemName;
    QString sBinPath;
    TPrinterType PrinterType = TPrinterType::pMATRIX;
    TReportType ReportType = TReportType::rGRAPHIC;
    QString ExportType;
    QString Versao4;
    TTipoFileTexto TipoFileTexto = TTipoFileTexto::pNone;
    QString FileNameForView;
    int FontSizePrinter = 0, FontSizeView = 0;
    int MaxQtdLinPage = 0;
    TOrientation Orientation = TOrientation::poPortrait;
    quint16 MargTop = 0, MargEsq = 0;
    QString Ftxt;
    QString sLastDirectory;
    QString UF, CNPJ, IE, RazSocial, Municipio;
    QString IdProduto, IdNota, IdItemNota, IdProdutoNovo, IdItem;
    bool Ativo = false;
    bool EditProduto = false, ChamouProduto = false, Visualiza = false, RepetirCFOPCST = false, AlterouNota = false,
         TemIPI = false, ChPrincipal = false, InventarioAltera = false, AlteraItem = false;
    QDateTime DateEndOldCFOP;
    QString sFileNameBcoZep;
    QString Origem;
    int Inventario = 0, Registro61 = 0;

    TNotaFiscalAtual NotaFiscal;
    TNotaConsumidorAtual NotaConsumidor;
    TItemNotaFiscal ItemNota;
    TParticipanteAtual Participante;
    TItemNotaConsumidor ItemNotaConsumidor;
    TCfopCst CfopCst;

    // Every field back to zero or empty; the scratch buffer keeps its size.
    void Clear();
};

TGlobalState& GlobalState();
