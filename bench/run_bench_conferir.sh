#!/usr/bin/env bash
# Compila e roda o medidor da conferência de arquivo SINTEGRA com prioridade baixa:
#   bench/run_bench_conferir.sh [MiB] [pasta]    (padrão: 1024 /tmp)
# Sem tamanho, mede também um mês realista (50 MiB, cerca de 100 mil notas): metas de 1 GiB em até 10
# vezes `wc -l` e do mês de 50 MiB em até 0,25 s.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${ZEP_BENCH_BUILD_DIR:-$root/build-bench}"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEP_BUILD_BENCH=ON -DZEP_BUILD_TESTS=OFF >/dev/null
nice cmake --build "$dir" --target zep_bench_conferir
nice "$dir/bench/zep_bench_conferir" "${1:-1024}" "${2:-/tmp}"
if [ $# -eq 0 ]; then
    nice "$dir/bench/zep_bench_conferir" 50 /tmp
fi
