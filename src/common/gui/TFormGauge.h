#pragma once
// The progress window of long operations, with its cancel button.

#include "common/TGaugeCla.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

class TFormGauge : public QDialog {
    Q_OBJECT
public:
    explicit TFormGauge(QWidget* parent = nullptr);

    QLabel* PanelMSG;
    QLabel* LabelNumReg;
    QProgressBar* Gauge1;
    QPushButton* ButtonCancelar;
    bool IsCancelado = false;

public Q_SLOTS:
    void ButtonCancelarClick();

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The gauge window the desktop program gives to TGaugeCla.
class TFormGaugeWindow final : public TGaugeWindow {
public:
    TFormGaugeWindow();
    ~TFormGaugeWindow() override;
    void open(const QString& caption, const QString& message, int maxValue) override;
    void refresh(int position, const QString& countText) override;
    bool isCancelado() const override;
    void finish() override;

    TFormGauge* form() const { return form_; }

private:
    QPointer<TFormGauge> form_;
    QPointer<QWidget> activeForm_;
};

// Makes TGaugeCla show TFormGauge.
void InstallGaugeWindow();
