#!/usr/bin/env bash
# Compila e roda o medidor da exportação da lista de notas com prioridade baixa:
#   bench/run_bench_export.sh [linhas] [pasta]    (padrão: 65536 /tmp)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${ZEP_BENCH_BUILD_DIR:-$root/build-bench}"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEP_BUILD_BENCH=ON -DZEP_BUILD_TESTS=OFF >/dev/null
nice cmake --build "$dir" --target zep_bench_export
nice "$dir/bench/zep_bench_export" "${1:-65536}" "${2:-/tmp}"
