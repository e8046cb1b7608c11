#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through ctest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/scripts/setup.sh"
build=${QUOREL_BUILD_DIR:-$root/build${QUOREL_SANITIZE:+-$QUOREL_SANITIZE}}
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
