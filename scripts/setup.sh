#!/usr/bin/env bash
# Installs what is missing on Debian/Ubuntu and builds ZEP into $ZEP_BUILD_DIR (default: build/).
# Sourced by run.sh and test.sh.
set -euo pipefail

ZEP_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZEP_BUILD_DIR="${ZEP_BUILD_DIR:-$ZEP_ROOT/build}"

ZEP_PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev libqt6sql6-ibase qt6-translations-l10n
    libfbclient2 firebird3.0-server-core firebird3.0-utils firebird-dev
    libpugixml-dev libxlsxwriter-dev libzip-dev
    libgtest-dev libbenchmark-dev
    python3 python3-xlrd
    clang-format-19 ccache locales
)

# The tests run some checks under pt_BR.UTF-8 (decimal comma, accented names): the locale is
# generated when the system lacks it.
zep_install_locale() {
    if locale -a 2>/dev/null | grep -qix 'pt_BR\.utf-\?8'; then
        return 0
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "Gerando o locale pt_BR.UTF-8"
    "${sudo[@]}" sed -i 's/^# *\(pt_BR\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^pt_BR\.UTF-8 UTF-8' /etc/locale.gen || echo 'pt_BR.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo[@]}" locale-gen >/dev/null
}

zep_install_packages() {
    zep_install_missing_packages
    zep_install_locale
}

zep_install_missing_packages() {
    local missing=()
    for p in "${ZEP_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "Faltam os pacotes: ${missing[*]} (instale-os; este script usa apt-get)." >&2
        return 1
    fi
    echo "Instalando pacotes: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ZEP_BUILD_TYPE (default Release) and ZEP_EXTRA_CMAKE (more -D options) let CI make its
# sanitizer build with the same commands.
zep_build() {
    local extra=("$@")
    local more=()
    if [ -n "${ZEP_EXTRA_CMAKE:-}" ]; then
        read -r -a more <<<"$ZEP_EXTRA_CMAKE"
    fi
    cmake -S "$ZEP_ROOT" -B "$ZEP_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${ZEP_BUILD_TYPE:-Release}" "${extra[@]}" "${more[@]}"
    cmake --build "$ZEP_BUILD_DIR" --parallel "$(nproc)"
}
