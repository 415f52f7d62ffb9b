#pragma once
// Progress of a long operation, refreshed every few items so that counting stays cheap. The
// window that shows it is supplied by the program (none in zep-cli), so core code can report
// progress and honour a cancel without knowing about widgets.

#include <QString>
#include <functional>
#include <memory>

class TGaugeWindow {
public:
    virtual ~TGaugeWindow() = default;
    // Shows the window over the active one (which it disables) and lets the screen repaint.
    virtual void open(const QString& caption, const QString& message, int maxValue) = 0;
    virtual void refresh(int position, const QString& countText) = 0; // also processes pending events
    virtual bool isCancelado() const = 0;
    // Hides the window, re-enables the one below and processes pending events.
    virtual void finish() = 0;
};

class TGaugeCla {
public:
    using WindowFactory = std::function<std::unique_ptr<TGaugeWindow>()>;

    static TGaugeCla& Instance();
    static void SetWindowFactory(WindowFactory factory);

    void Init(int nMax, const QString& scaption = QString(), const QString& smessage = QString());
    void Atualiza(int nsize = 1);
    void Finalize();

    bool IsCancelado() const { return FIsCancelado; }
    int MaxStep() const { return FnMaxStep; }
    int Acumulador() const { return FnAcumulador; }
    int RefreshCount() const { return refreshes_; }

    static int RefreshIntervalFor(int nMax);

private:
    std::unique_ptr<TGaugeWindow> FFormGauge;
    int FnAcumulador = 0;
    int FnMaxValue = 0;
    int FnMaxStep = 1;
    int FnStep = 0;
    bool FIsCancelado = false;
    int refreshes_ = 0;
};
