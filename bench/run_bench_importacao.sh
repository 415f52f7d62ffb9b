#!/usr/bin/env bash
# Compila e roda o medidor da importação de NF-e com prioridade baixa:
#   bench/run_bench_importacao.sh [arquivos] [pasta]    (padrão: 10000 /tmp)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${ZEP_BENCH_BUILD_DIR:-$root/build-bench}"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEP_BUILD_BENCH=ON -DZEP_BUILD_TESTS=OFF >/dev/null
nice cmake --build "$dir" -j1 --target zep_bench_importacao
nice "$dir/bench/zep_bench_importacao" "${1:-10000}" "${2:-/tmp}"
