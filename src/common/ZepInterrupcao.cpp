/*
 * Records SIGINT or SIGTERM in a flag that long runs poll. On systems other than Unix no handler
 * is installed and SinalRecebido stays 0.
 */
#include "common/ZepInterrupcao.h"

#include <QtGlobal>

#include <csignal>

#ifdef Q_OS_UNIX
#include <signal.h>
#endif

namespace {

volatile std::sig_atomic_t sinal = 0;

#ifdef Q_OS_UNIX
extern "C" void anota(int s) {
    sinal = s;
}
#endif

} // namespace

void InstalaInterrupcao() {
#ifdef Q_OS_UNIX
    struct sigaction acao{};
    acao.sa_handler = anota;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESETHAND; // the second signal takes its default course
    sigaction(SIGINT, &acao, nullptr);
    sigaction(SIGTERM, &acao, nullptr);
#endif
}

int SinalRecebido() {
    return int(sinal);
}
