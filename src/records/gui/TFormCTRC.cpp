/*
 * Dialog for entering, viewing, finding and deleting transport documents. Each field is checked by
 * TFieldChecks as it is filled. ButtonOKClick validates the whole form, runs the same field checks
 * again with the automatic checks turned off, and then saves through TClaCTRC. id_ and editando_
 * decide whether OK updates a loaded document or inserts a new one: a loaded document keeps its
 * id, a new one is saved with 0. Whenever fields are filled or cleared by code, the automatic
 * checks are switched off first and restored afterwards, so that they do not fire on values the
 * user did not type.
 */
#include "records/gui/TFormCTRC.h"

#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "common/gui/TFieldChecks.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "common/gui/ZepTeclado.h"
#include "db/TDMZep.h"
#include "documents/gui/TFormSelParticipante.h"
#include "documents/gui/ZepAvisoTela.h"
#include "records/TClaCTRC.h"
#include "records/gui/TFormSelCTRC.h"
#include "records/gui/ZepCamposRegistros.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// With no path object, the CFOP table is loaded from an empty path.
QString pastaTabelas() {
    return TClaPath::Instance() ? TClaPath::Instance()->TabPath : QString();
}

} // namespace

TFormCTRC::TFormCTRC(QWidget* parent, bool visualiza, int id)
    : QDialog(parent), cfop_(CarregaTabela<TClaCFOP>(pastaTabelas())), visualiza_(visualiza) {
    setObjectName(QStringLiteral("FormCTRC"));
    setWindowTitle(QStringLiteral("Documento Fiscal de Transporte"));

    auto* principal = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    principal->addLayout(grid);
    auto edit = [this, grid](const char* nome, const QString& rotulo, int tamanho, bool maiusculas = true,
                             const QString& dica = QString()) {
        return CriaEditRotulado(this, grid, nome, rotulo, dica, tamanho, maiusculas);
    };
    MaskEditMesAno = edit("MaskEditMesAno", QStringLiteral("Apuração"), 7, false,
                          QStringLiteral("Informe o MÊS e ANO do Período de Apuração\r\na que se refere o documento de "
                                         "Transporte\r\n(formato mm/aaaa)"));
    // The mask allows only digits in both parts. Each unfilled position shows as a space.
    MaskEditMesAno->setInputMask(QStringLiteral("99/9999; "));
    EditModelo = edit("EditModelo", QStringLiteral("Modelo"), 2);
    EditSerie = edit("EditSerie", QStringLiteral("Série"), 3);
    edSubSerie = edit("edSubSerie", QStringLiteral("Sub-Série"), 3);
    EditNumNF = edit("EditNumNF", QStringLiteral("Número"), 9);
    SpeedButton1 = CriaBotao(this, "SpeedButton1", QStringLiteral("...."), QStringLiteral("Localizar participante"));
    // The list is offered when the number is left; Enter and Tab go on to the CNPJ.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    // The last row of the grid is the number's row, so the button sits beside the number.
    grid->addWidget(SpeedButton1, grid->rowCount() - 1, 2);
    EditCGC = edit("EditCGC", QStringLiteral("CNPJ / CPF"), 14, false);
    EditUF = edit("EditUF", QStringLiteral("UF"), 2);
    EditIE = edit("EditIE", QStringLiteral("Inscrição Estadual"), 14);
    TValidadorDocumento::Aplica(EditCGC);
    TValidadorDocumento::Aplica(EditIE);
    // The emission date must also be consistent with the period. Its check (ChecaData) runs after
    // both fields are filled.
    DateEditEmissao = CriaEditData(this, grid, "DateEditEmissao", QStringLiteral("Emissão"), QString());
    EditCFOP = edit("EditCFOP", QStringLiteral("CFOP"), 4, false);
    // A long description is cut to the room it has: the screen keeps its width.
    LabelDescCFOP = new TRotuloElidido(this);
    LabelDescCFOP->setObjectName(QStringLiteral("LabelDescCFOP"));
    grid->addWidget(LabelDescCFOP, grid->rowCount() - 1, 2);

    auto* opcoes = new QHBoxLayout;
    QGroupBox* caixaTipo = nullptr;
    QGroupBox* caixaSituacao = nullptr;
    rtipo = CriaGrupoOpcoes(this, "rtipo", QStringLiteral("Tipo de frete"), {"&CIF", "FO&B", "Ou&tros"}, &caixaTipo);
    rSituacao = CriaGrupoOpcoes(this, "rSituacao", QStringLiteral("Situação do documento"), {"&Ativo", "Ca&ncelado"},
                                &caixaSituacao);
    opcoes->addWidget(caixaTipo);
    opcoes->addWidget(caixaSituacao);
    principal->addLayout(opcoes);

    auto* valores = new QGridLayout;
    principal->addLayout(valores);
    CEBCIcms = CriaEditValor(this, valores, "CEBCIcms", QStringLiteral("Base de Cálculo ICMS"));
    CEIcms = CriaEditValor(this, valores, "CEIcms", QStringLiteral("Vr. Icms"));
    edIsentas = CriaEditValor(this, valores, "edIsentas", QStringLiteral("Isentas/ Ñ Tributadas"));
    edOutras = CriaEditValor(this, valores, "edOutras", QStringLiteral("Outras"));
    edTotal = CriaEditValor(this, valores, "edTotal", QStringLiteral("Valor total"));

    ButtonExcluir = CriaBotao(this, "ButtonExcluir", QStringLiteral("&Excluir"));
    ButtonLocalizar = CriaBotao(this, "ButtonLocalizar", QStringLiteral("&Localizar"));
    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"));
    ButtonFechar = CriaBotao(this, "ButtonFechar", QStringLiteral("&Fechar"));
    AdicionaLinhaBotoes(principal, {ButtonExcluir, ButtonLocalizar, ButtonOK, ButtonFechar});
    // After the total the next stop is OK.
    setTabOrder(edTotal, ButtonOK);

    // Leaving a field for Localizar, Fechar or Excluir does not run the check, so the user can
    // search, close or delete over a half-typed field.
    checks_ = new TFieldChecks(this);
    checks_->setSkipButtons({ButtonLocalizar, ButtonFechar, ButtonExcluir});
    const QString cnpjInformante = GlobalState().CNPJ;
    const QString ieInformante = GlobalState().IE;
    // An empty period passes here. OK still runs ChecaPeriodo on it later.
    checks_->addCheck(MaskEditMesAno,
                      [this] { return EditVazio(MaskEditMesAno) || Passa(TClaCTRC::ChecaPeriodo(mesAno())); });
    checks_->addCheck(EditModelo, [this] { return Passa(TClaCTRC::ChecaModelo(EditModelo->text())); });
    checks_->addCheck(EditSerie, [this] { return Passa(TClaCTRC::ChecaSerie(EditModelo->text(), EditSerie->text())); });
    checks_->addCheck(EditNumNF, [this] {
        QString numero = EditNumNF->text();
        // The number is passed as a modifiable copy and written back when it passes, so the field
        // shows whatever form ChecaNumero leaves it in.
        if (!Passa(TClaCTRC::ChecaNumero(EditModelo->text(), numero)))
            return false;
        EditNumNF->setText(numero);
        // The counterparty comes next: offer the participant list while there is none yet.
        if (EditCGC->text().trimmed().isEmpty())
            QTimer::singleShot(0, this, [this] {
                if (EditCGC->text().trimmed().isEmpty() && !SpeedButton1Click())
                    EditCGC->setFocus(Qt::OtherFocusReason);
            });
        return true;
    });
    // The informant's CNPJ and IE are read once, when the dialog is built. A true result from
    // Decide means the check refused, so the field fails.
    checks_->addCheck(EditCGC, [this, cnpjInformante] {
        return !Decide([&](const TRespostas& respostas) {
            return TClaCTRC::ChecaCNPJ(EditCGC->text(), cnpjInformante, respostas);
        });
    });
    checks_->addCheck(EditUF, [this] { return Passa(TClaCTRC::ChecaUF(EditUF->text())); });
    checks_->addCheck(EditIE, [this, ieInformante] {
        if (Decide([&](const TRespostas& respostas) {
                return TClaCTRC::ChecaIE(EditIE->text(), EditUF->text(), ieInformante, respostas);
            }))
            return false;
        TCtrc d;
        d.CNPJ = EditCGC->text();
        d.IE = EditIE->text();
        d.UF = EditUF->text();
        // The participant is registered once the IE passes. A failed registration is reported, but
        // the IE still counts as valid.
        Sucesso(TClaCTRC::RegistraParticipante(DMZep().IBCConnection(), d));
        return true;
    });
    checks_->addCheck(DateEditEmissao,
                      [this] { return Passa(TClaCTRC::ChecaData(LeData(DateEditEmissao), mesAno())); });
    checks_->addCheck(EditCFOP, [this] {
        QString descricao;
        if (!Passa(TClaCTRC::ChecaCFOP(EditCFOP->text(), cfop_, descricao)))
            return false;
        LabelDescCFOP->setText(descricao);
        return true;
    });

    connect(ButtonOK, &QPushButton::clicked, this, &TFormCTRC::ButtonOKClick);
    connect(ButtonLocalizar, &QPushButton::clicked, this, &TFormCTRC::ButtonLocalizarClick);
    connect(ButtonExcluir, &QPushButton::clicked, this, &TFormCTRC::ButtonExcluirClick);
    connect(ButtonFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        if (!SpeedButton1Click())
            EditNumNF->setFocus(Qt::OtherFocusReason);
    });

    // LimpaForm runs before guarda_ exists, which is why it tests guarda_ for null.
    LimpaForm();
    guarda_ = new TGuardaDigitacao(this);
    if (visualiza_) {
        // In view mode every edit becomes read-only and all actions except Fechar are disabled.
        // The checks are turned off too, so moving the focus triggers nothing.
        for (QLineEdit* e : findChildren<QLineEdit*>())
            e->setReadOnly(true);
        for (QWidget* w : {static_cast<QWidget*>(ButtonOK), static_cast<QWidget*>(ButtonExcluir),
                           static_cast<QWidget*>(ButtonLocalizar), static_cast<QWidget*>(SpeedButton1),
                           static_cast<QWidget*>(caixaTipo), static_cast<QWidget*>(caixaSituacao)})
            w->setEnabled(false);
        checks_->setEnabled(false);
    }
    AoMostrarPrimeiraVez(this, [this] {
        QWidget* foco = visualiza_ ? static_cast<QWidget*>(ButtonFechar) : MaskEditMesAno;
        foco->setFocus(Qt::OtherFocusReason);
    });
    // Loading comes last: ListaDadosCTRC uses guarda_ without a null test, so guarda_ must already
    // exist.
    if (id != 0)
        ListaDadosCTRC(id);
}

QString TFormCTRC::mesAno() const {
    return Digitos(MaskEditMesAno->displayText());
}

void TFormCTRC::foca(QWidget* campo) {
    checks_->refocus(campo);
}

void TFormCTRC::LimpaForm() {
    // Clearing the fields would otherwise run their checks. The previous state is restored at the
    // end, so that in view mode the checks stay off.
    const bool ativos = checks_->isEnabled();
    checks_->setEnabled(false);
    for (QLineEdit* e : {MaskEditMesAno, EditModelo, EditSerie, edSubSerie, EditNumNF, EditCGC, EditUF, EditIE,
                         DateEditEmissao, EditCFOP})
        e->clear();
    for (QLineEdit* e : {CEBCIcms, CEIcms, edIsentas, edOutras, edTotal})
        PoeCentavos(e, 0);
    LabelDescCFOP->clear();
    // Each group starts on its usual choice (CIF, active), so Enter can walk past it.
    MarcaOpcao(rtipo, 0);
    MarcaOpcao(rSituacao, 0);
    // After a clear, the next OK inserts a new document.
    editando_ = false;
    if (guarda_)
        guarda_->Marca();
    checks_->setEnabled(ativos);
}

TCtrc TFormCTRC::leTela() const {
    TCtrc d;
    // Only a document that was loaded keeps its id. Otherwise Id is 0, and ButtonOKClick reports
    // the save as an insertion.
    d.Id = editando_ ? id_ : 0;
    d.MesAno = mesAno();
    d.Modelo = EditModelo->text().trimmed();
    d.Serie = EditSerie->text();
    d.SubSerie = edSubSerie->text();
    d.NumCtrc = EditNumNF->text().trimmed();
    d.UF = EditUF->text();
    d.CNPJ = EditCGC->text();
    d.IE = EditIE->text();
    d.CFOP = EditCFOP->text();
    d.DtEmissao = LeData(DateEditEmissao);
    // The stored code is the button id plus one, e.g. button id 1 gives "2". With nothing checked,
    // the code is empty. ListaDadosCTRC subtracts one to reverse this.
    d.TipoFrete = rtipo->checkedId() >= 0 ? QString::number(rtipo->checkedId() + 1) : QString();
    d.Situacao = rSituacao->checkedId() >= 0 ? QString::number(rSituacao->checkedId() + 1) : QString();
    return d;
}

void TFormCTRC::ButtonOKClick() {
    if (visualiza_)
        return;
    TCtrc d = leTela();
    const TValoresCtrcTexto valores{CEBCIcms->text(), CEIcms->text(), edIsentas->text(), edOutras->text(),
                                    edTotal->text()};
    using C = TClaCTRC::Campo;
    // Maps a warning's field to the widget to focus. The option groups focus their first button,
    // and Nenhum gives null.
    auto campo = [this](C c) -> QWidget* {
        switch (c) {
        case C::Periodo:
            return MaskEditMesAno;
        case C::Modelo:
            return EditModelo;
        case C::Serie:
            return EditSerie;
        case C::SubSerie:
            return edSubSerie;
        case C::Numero:
            return EditNumNF;
        case C::CNPJ:
            return EditCGC;
        case C::UF:
            return EditUF;
        case C::IE:
            return EditIE;
        case C::Data:
            return DateEditEmissao;
        case C::CFOP:
            return EditCFOP;
        case C::BC:
            return CEBCIcms;
        case C::Icms:
            return CEIcms;
        case C::Isenta:
            return edIsentas;
        case C::Outra:
            return edOutras;
        case C::Total:
            return edTotal;
        case C::Frete:
            return rtipo->buttons().value(0);
        case C::Situacao:
            return rSituacao->buttons().value(0);
        case C::Nenhum:
            break;
        }
        return nullptr;
    };
    // The header checks run only if the form checks pass, so at most one warning is shown before
    // returning.
    std::optional<TAviso> falha = TClaCTRC::ValidaForm(d, valores, !EditVazio(DateEditEmissao));
    if (!falha)
        falha = TClaCTRC::VerificaCabecalho(d);
    if (falha) {
        Passa(falha);
        foca(campo(TClaCTRC::CampoDoAviso(*falha)));
        return;
    }
    // The field checks once more: a document that would not pass them is not saved.
    const bool ativos = checks_->isEnabled();
    // The automatic checks are paused so that the messages and focus moves below do not set them
    // off again. The checks run in field order and stop at the first widget that fails.
    checks_->setEnabled(false);
    QWidget* errado = nullptr;
    QString descricao;
    if (!Passa(TClaCTRC::ChecaPeriodo(d.MesAno)))
        errado = MaskEditMesAno;
    else if (!Passa(TClaCTRC::ChecaModelo(d.Modelo)))
        errado = EditModelo;
    else if (!Passa(TClaCTRC::ChecaSerie(d.Modelo, d.Serie)))
        errado = EditSerie;
    else if (Decide([&](const TRespostas& r) { return TClaCTRC::ChecaCNPJ(d.CNPJ, GlobalState().CNPJ, r); }))
        errado = EditCGC;
    else if (!Passa(TClaCTRC::ChecaUF(d.UF)))
        errado = EditUF;
    else if (Decide([&](const TRespostas& r) { return TClaCTRC::ChecaIE(d.IE, d.UF, GlobalState().IE, r); }))
        errado = EditIE;
    else if (!Passa(TClaCTRC::ChecaData(d.DtEmissao, d.MesAno)))
        errado = DateEditEmissao;
    else if (!Passa(TClaCTRC::ChecaCFOP(d.CFOP, cfop_, descricao)))
        errado = EditCFOP;
    checks_->setEnabled(ativos);
    if (errado) {
        foca(errado);
        return;
    }
    // Read before saving and used to choose the success message: "Atualização" for a loaded
    // document, "Operação" for a new one.
    const bool atualizacao = d.Id != 0;
    // If the save fails, the form keeps its contents so the user can correct and retry.
    if (!Sucesso(TClaCTRC::Grava(DMZep().IBCConnection(), d)))
        return;
    ShowMessageKind(DialogKind::Information, atualizacao ? QStringLiteral("Atualização realizada com sucesso!")
                                                         : QStringLiteral("Operação realizada com sucesso!"));
    LimpaForm();
    id_ = 0;
    foca(MaskEditMesAno);
}

void TFormCTRC::ListaDadosCTRC(int id) {
    TResultado leitura;
    // A missing document and a failed read both give no data. leitura then holds the status, and
    // Sucesso reports it.
    const auto d = TClaCTRC::Carrega(DMZep().IBCConnection(), id, &leitura);
    if (!d) {
        Sucesso(leitura);
        return;
    }
    const bool ativos = checks_->isEnabled();
    checks_->setEnabled(false);
    MaskEditMesAno->setText(d->MesAno);
    EditModelo->setText(d->Modelo);
    EditSerie->setText(d->Serie);
    edSubSerie->setText(d->SubSerie);
    EditNumNF->setText(d->NumCtrc);
    EditCGC->setText(d->CNPJ);
    EditUF->setText(d->UF);
    EditIE->setText(d->IE);
    PoeData(DateEditEmissao, d->DtEmissao);
    EditCFOP->setText(d->CFOP);
    QString descricao = cfop_.GetDescricao(d->CFOP.trimmed());
    LabelDescCFOP->setText(descricao);
    // The stored codes are turned back into button ids by subtracting one, e.g. "2" gives 1.
    MarcaOpcao(rtipo, d->TipoFrete.toInt() - 1);
    MarcaOpcao(rSituacao, d->Situacao.toInt() - 1);
    PoeCentavos(CEBCIcms, d->VlrBC);
    PoeCentavos(CEIcms, d->VlrIcms);
    PoeCentavos(edIsentas, d->VlrIsenta);
    PoeCentavos(edOutras, d->VlrOutra);
    PoeCentavos(edTotal, d->VlrTotal);
    id_ = d->Id;
    // From here the next OK updates this document, and guarda_ takes the loaded values as its
    // reference.
    editando_ = true;
    guarda_->Marca();
    checks_->setEnabled(ativos);
}

void TFormCTRC::ButtonLocalizarClick() {
    // If the search is closed without a pick, editando_ is set back to false. The next OK then
    // inserts, even if the fields still hold earlier contents.
    editando_ = true;
    TFormSelCTRC busca(this);
    // A search closed without a pick leaves no document found.
    id_ = busca.Escolhe().value_or(0);
    if (id_ != 0) {
        ListaDadosCTRC(id_);
        ButtonFechar->setFocus(Qt::OtherFocusReason);
    } else {
        editando_ = false;
    }
}

void TFormCTRC::ButtonExcluirClick() {
    // Nothing is deleted in view mode or when no document is loaded.
    if (visualiza_ || id_ == 0)
        return;
    // Asks with No preselected. On success the form is cleared and the focus goes back to the
    // period.
    if (!ExcluiPerguntando(
            DialogKind::ConfirmNo, QStringLiteral("Tem certeza da exclusão do registro selecionado?"),
            [&] { return TClaCTRC::Exclui(DMZep().IBCConnection(), id_); },
            QStringLiteral("Operação realizada com sucesso!")))
        return;
    LimpaForm();
    id_ = 0;
    MaskEditMesAno->setFocus(Qt::OtherFocusReason);
}

// Both callers treat false as no participant picked, and then put the focus back on a field
// themselves.
bool TFormCTRC::SpeedButton1Click() {
    return TFormSelParticipante::EscolheParaCampos(this, checks_, EditCGC, EditIE, EditUF, DateEditEmissao);
}
