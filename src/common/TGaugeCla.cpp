/*
 * Reports the progress of a long run through one shared gauge, shown in an optional window made by
 * the installed factory. Init resets the counters and the shared cancel flag. Atualiza counts
 * items and refreshes the window only every few items. Finalize pushes the count up to the maximum
 * and closes the window. The cancel state is read back from the window on every Atualiza.
 */
#include "common/TGaugeCla.h"

#include "common/GlobalState.h"
#include "common/ZepUtil.h"

namespace {
TGaugeCla::WindowFactory& factory() {
    static TGaugeCla::WindowFactory f;
    return f;
}
} // namespace

TGaugeCla& TGaugeCla::Instance() {
    static TGaugeCla gauge;
    return gauge;
}

void TGaugeCla::SetWindowFactory(WindowFactory f) {
    factory() = std::move(f);
}

// Example: 5000 items give an interval of 100, so the window refreshes on the first item and then
// after each further 100.
int TGaugeCla::RefreshIntervalFor(int nMax) {
    if (nMax <= 100)
        return 1;
    if (nMax <= 1000)
        return 10;
    if (nMax <= 10000)
        return 100;
    if (nMax <= 100000)
        return 1000;
    return 10000;
}

void TGaugeCla::Init(int nMax, const QString& scaption, const QString& smessage) {
    // With no factory installed, FFormGauge stays null and only the counters run.
    FFormGauge = factory() ? factory()() : nullptr;
    FnMaxValue = nMax;
    FIsCancelado = false;
    GlobalState().IsCancelado = false;
    FnStep = 0;
    FnAcumulador = 0;
    refreshes_ = 0;
    FnMaxStep = RefreshIntervalFor(nMax);
    if (FFormGauge)
        FFormGauge->open(scaption.isEmpty() ? QStringLiteral("Processando ...") : scaption,
                         smessage.isEmpty() ? QStringLiteral("Aguarde ...") : smessage, nMax);
}

void TGaugeCla::Atualiza(int nsize) {
    if (FFormGauge)
        FIsCancelado = FFormGauge->isCancelado();
    FnStep += nsize;
    FnAcumulador += nsize;
    // The first item always refreshes, because the accumulator equals 1 there, even when the
    // interval is larger.
    if (FnStep < FnMaxStep && FnAcumulador != 1)
        return;
    FnStep = 0;
    ++refreshes_;
    if (FFormGauge) {
        const QString picture = QStringLiteral("###,###,##0");
        const QString count = FormatPicture(picture, FnAcumulador).trimmed() + QStringLiteral(" de ") +
                              FormatPicture(picture, FnMaxValue).trimmed();
        FFormGauge->refresh(qMin(FnAcumulador, FnMaxValue), count);
        FIsCancelado = FFormGauge->isCancelado();
    }
}

void TGaugeCla::Finalize() {
    Atualiza(FnMaxValue);
    if (FFormGauge) {
        FFormGauge->finish();
        FFormGauge.reset();
    }
}
