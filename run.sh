#!/usr/bin/env bash
# Instala o que falta, compila em Release e abre o ZEP.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
zep_install_packages
zep_build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "ZEP compilado em $ZEP_BUILD_DIR/ZEP/Bin/zep, mas não há tela gráfica (DISPLAY vazio): o programa não foi aberto." >&2
    exit 1
fi
exec "$ZEP_BUILD_DIR/ZEP/Bin/zep"
