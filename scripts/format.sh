#!/usr/bin/env bash
# Checks (default) or applies (--fix) the project's clang-format style on every C++ source, with
# the one formatter version the tree is kept in (other versions break lines differently). The
# set-up installs it; without it the check is skipped, saying so.
set -euo pipefail
cd "$(dirname "$0")/.."
formatador="${ZEP_CLANG_FORMAT:-clang-format-19}"
if ! command -v "$formatador" >/dev/null 2>&1; then
    echo "Formatação não conferida: $formatador não está instalado (scripts/setup.sh o instala)." >&2
    exit 0
fi
mapfile -t files < <(find src tests bench fuzz tools -name '*.cpp' -o -name '*.h' 2>/dev/null | sort)
if [ "${1:-}" = "--fix" ]; then
    "$formatador" -i "${files[@]}"
else
    "$formatador" --dry-run -Werror "${files[@]}"
fi
