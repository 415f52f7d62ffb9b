/*
 * A fixed-size dialog shows a message, a record count and a progress bar with a cancel button, and
 * TFormGaugeWindow wraps it as the window TGaugeCla drives. open builds a fresh dialog, disables
 * the window that was active at that moment and places the dialog over it; refresh moves the bar
 * and the count; finish hides and frees the dialog and hands input back to the disabled window.
 * Cancellation is recorded both in the dialog's IsCancelado and in GlobalState().IsCancelado, and
 * isCancelado reads the dialog's flag while it exists and the global one otherwise. open, refresh
 * and finish call processEvents so the dialog paints and its cancel button answers during a loop
 * that does not return to the event loop.
 */
#include "common/gui/TFormGauge.h"

#include "common/GlobalState.h"
#include "common/ZepDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TFormGauge::TFormGauge(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormGauge"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    setFixedSize(453, 113);

    PanelMSG = new QLabel(this);
    PanelMSG->setObjectName(QStringLiteral("PanelMSG"));
    PanelMSG->setFrameShape(QFrame::Panel);
    PanelMSG->setFrameShadow(QFrame::Raised);

    auto* panelCtaReg = new QFrame(this);
    panelCtaReg->setObjectName(QStringLiteral("PanelCtaReg"));
    panelCtaReg->setFrameShape(QFrame::Panel);
    panelCtaReg->setFrameShadow(QFrame::Sunken);
    auto* caption = new QLabel(QStringLiteral(" Registro: "), panelCtaReg);
    LabelNumReg = new QLabel(panelCtaReg);
    LabelNumReg->setObjectName(QStringLiteral("LabelNumReg"));
    auto* ctaLayout = new QHBoxLayout(panelCtaReg);
    ctaLayout->setContentsMargins(4, 2, 4, 2);
    ctaLayout->addWidget(caption);
    ctaLayout->addWidget(LabelNumReg, 1);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    ButtonCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    ButtonCancelar->setObjectName(QStringLiteral("ButtonCancelar"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Gauge1, 1);
    bottom->addWidget(ButtonCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PanelMSG);
    layout->addWidget(panelCtaReg);
    layout->addLayout(bottom);

    setWindowTitle(QString());
    PanelMSG->clear();
    LabelNumReg->clear();
    // Both flags start cleared, so a new gauge never reports the cancellation of an earlier run.
    IsCancelado = false;
    GlobalState().IsCancelado = false;
    connect(ButtonCancelar, &QPushButton::clicked, this, &TFormGauge::ButtonCancelarClick);
}

void TFormGauge::ButtonCancelarClick() {
    if (ConfirmDefaultNo(QStringLiteral("Cancela este processamento?"))) {
        // The global flag is set as well because it outlives the dialog: once finish has deleted
        // it, isCancelado falls back to this flag.
        GlobalState().IsCancelado = true;
        IsCancelado = true;
        close();
    }
}

void TFormGauge::closeEvent(QCloseEvent* event) {
    // Any close, from the cancel button or the title bar, first fills the bar to its maximum.
    Gauge1->setValue(Gauge1->maximum());
    QDialog::closeEvent(event);
}

TFormGaugeWindow::TFormGaugeWindow() = default;

TFormGaugeWindow::~TFormGaugeWindow() {
    // The QPointer is null when the dialog was already freed, by finish or elsewhere, so it is
    // never deleted twice.
    if (form_)
        delete form_.data();
}

void TFormGaugeWindow::open(const QString& caption, const QString& message, int maxValue) {
    form_ = new TFormGauge;
    // Closing only hides the dialog, so form_ stays valid until finish or the destructor deletes
    // it.
    form_->setAttribute(Qt::WA_DeleteOnClose, false);
    form_->setWindowTitle(caption);
    form_->PanelMSG->setText(message);
    form_->LabelNumReg->clear();
    // A negative maxValue gives the range 0..0 instead of an inverted one.
    form_->Gauge1->setRange(0, qMax(0, maxValue));
    form_->Gauge1->setValue(0);
    activeForm_ = QApplication::activeWindow();
    if (activeForm_) {
        // The window the user was working in is disabled for the whole run and re-enabled only by
        // finish.
        activeForm_->setEnabled(false);
        const QRect r = activeForm_->frameGeometry();
        // Centred horizontally on that window with its bottom 25 pixels above the window's bottom
        // edge; for a frame at left 100 and 800 wide, x = 100 + (800 - 453) / 2 = 273.
        form_->move(r.left() + (r.width() - form_->width()) / 2, r.bottom() - 25 - form_->height());
    } else if (QScreen* screen = QApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        form_->move(r.center() - QPoint(form_->width() / 2, form_->height() / 2));
    }
    form_->show();
    QApplication::processEvents();
}

void TFormGaugeWindow::refresh(int position, const QString& countText) {
    if (!form_)
        return;
    // Positions past the maximum are clamped to it, so the bar shows full rather than taking the
    // larger value.
    form_->Gauge1->setValue(qMin(position, form_->Gauge1->maximum()));
    form_->LabelNumReg->setText(countText);
    QApplication::processEvents();
}

bool TFormGaugeWindow::isCancelado() const {
    return form_ ? form_->IsCancelado : GlobalState().IsCancelado;
}

void TFormGaugeWindow::finish() {
    // Read before hide, since hiding the dialog changes which window is active.
    const bool gaugeWasActive = form_ && QApplication::activeWindow() == form_;
    if (form_)
        form_->hide();
    if (activeForm_) {
        activeForm_->setEnabled(true);
        // Focus is handed back only when the gauge held it, so a window the user switched away
        // from does not grab it.
        if (gaugeWasActive && activeForm_->focusPolicy() != Qt::NoFocus)
            activeForm_->setFocus();
        activeForm_->raise();
        activeForm_->activateWindow();
    }
    if (form_)
        delete form_.data();
    QApplication::processEvents();
}

void InstallGaugeWindow() {
    // Each call of the factory makes a new TFormGaugeWindow, so every gauge run has its own
    // dialog.
    TGaugeCla::SetWindowFactory([] { return std::make_unique<TFormGaugeWindow>(); });
}
