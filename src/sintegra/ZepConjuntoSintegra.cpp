#include "sintegra/ZepConjuntoSintegra.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

constexpr std::size_t kPaginaGrande = std::size_t(2) << 20;

} // namespace

// Anonymous memory comes zeroed. From half a huge page up, the size is rounded to whole huge
// pages and the start aligned to one (the system backs with huge pages only what covers them):
// the range is mapped with a huge page to spare, and the ends around the aligned part returned.
TMemoriaSintegra::TMemoriaSintegra(std::size_t bytes) {
    const bool grande = bytes >= kPaginaGrande / 2;
    tamanho_ = grande ? (bytes + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande : bytes;
    const std::size_t mapeado = grande ? tamanho_ + kPaginaGrande : tamanho_;
    void* p = ::mmap(nullptr, mapeado, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        tamanho_ = 0;
        throw std::bad_alloc();
    }
    if (grande) {
        const auto inicio = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t alinhado = (inicio + kPaginaGrande - 1) & ~std::uintptr_t(kPaginaGrande - 1);
        if (alinhado > inicio)
            ::munmap(p, alinhado - inicio);
        const std::uintptr_t fimUtil = alinhado + tamanho_, fim = inicio + mapeado;
        if (fim > fimUtil)
            ::munmap(reinterpret_cast<void*>(fimUtil), fim - fimUtil);
        p = reinterpret_cast<void*>(alinhado);
#ifdef MADV_HUGEPAGE
        ::madvise(p, tamanho_, MADV_HUGEPAGE); // a hint: without it the pages are small
#endif
    }
    dados_ = p;
}

TMemoriaSintegra::~TMemoriaSintegra() {
    if (dados_)
        ::munmap(dados_, tamanho_);
}
