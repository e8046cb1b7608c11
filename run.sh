#!/usr/bin/env bash
# Installs what is missing, builds, and starts QUOREL with the given arguments.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/scripts/setup.sh"
build=${QUOREL_BUILD_DIR:-$root/build${QUOREL_SANITIZE:+-$QUOREL_SANITIZE}}
exec "$build/bin/QUOREL" "$@"
