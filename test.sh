#!/usr/bin/env bash
# Instala o que falta, confere a formatação, compila (avisos tratados como erros) e roda todos os testes.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
zep_install_packages
"$ZEP_ROOT/scripts/format.sh"
zep_build -DZEP_WERROR=ON -DZEP_BUILD_TESTS=ON
cd "$ZEP_BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@"
