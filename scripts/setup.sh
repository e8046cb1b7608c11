#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need (only the
# missing ones), then configures and builds QUOREL. Idempotent.
#   QUOREL_SANITIZE=address|thread  build with a sanitizer (own build folder)
#   QUOREL_BUILD_DIR=<dir>          build folder (default: build, build-<sanitizer>)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config mold
  # Qt 5 (Qt Svg draws the sign pictures)
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev
  # editor charts (velkchart)
  libqt5charts5-dev
  # CJK label fonts, found through fontconfig
  fonts-noto-cjk
  # storage
  libqt5sql5-sqlite postgresql libqt5sql5-psql
  # logging
  libspdlog-dev libfmt-dev
  # user interface: QML online-map page, SVG icons, translations, CJK font
  qtdeclarative5-dev qml-module-qtquick2 libqt5svg5-dev qttools5-dev-tools qttranslations5-l10n fonts-noto-cjk
  # parallel-run message of the run control
  libqt5websockets5-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing packages (${missing[*]}); run as root to install them" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

sanitize=${QUOREL_SANITIZE:-}
build=${QUOREL_BUILD_DIR:-$root/build${sanitize:+-$sanitize}}
jobs=$(nproc)

cmake -S "$root" -B "$build" -G Ninja -DQUOREL_SANITIZE="$sanitize" >/dev/null
cmake --build "$build" --parallel "$jobs"
