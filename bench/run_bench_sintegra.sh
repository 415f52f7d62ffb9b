#!/usr/bin/env bash
# Compila e roda o medidor da geração do arquivo SINTEGRA com prioridade baixa:
#   bench/run_bench_sintegra.sh [notas] [itens] [pasta] [itens de consumidor]
#   (padrão: 100000 1000000 /tmp 100000)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${ZEP_BENCH_BUILD_DIR:-$root/build-bench}"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEP_BUILD_BENCH=ON -DZEP_BUILD_TESTS=OFF >/dev/null
nice cmake --build "$dir" -j1 --target zep_bench_sintegra
nice "$dir/bench/zep_bench_sintegra" "${1:-100000}" "${2:-1000000}" "${3:-/tmp}" "${4:-100000}"
