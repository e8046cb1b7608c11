#!/usr/bin/env bash
# Prints how long the tree takes to build, so that growth can be watched:
#   cold  a fresh clone of the current sources, built with an empty compiler cache
#   warm  a second fresh clone of the same commit, built right after the first
#         with the cache the cold build filled (what CI sees after a developer's build)
# and the number of compile units and link steps. Wall time depends on the load
# of the machine; user+sys CPU time is the steadier figure.
#   scripts/build-times.sh [-j N] [--keep] [cmake options ...]
# Uncommitted changes to tracked files are measured too (untracked files are not).
# The cache is a private one in the scratch folder: the user's own cache is
# neither read nor changed. Needs about 3 GB of free space.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
keep=0
cmakeArgs=()
while (($#)); do
  case $1 in
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    --keep) keep=1; shift ;;
    -h|--help) sed -n '2,11p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) cmakeArgs+=("$1"); shift ;;
  esac
done

command -v ccache >/dev/null || { echo "build-times: ccache is not installed" >&2; exit 1; }
commit=$(git -C "$root" rev-parse --short HEAD)
# A commit of the working tree as it is, without touching the index or the branch.
sources=$(git -C "$root" stash create)
if [ -n "$sources" ]; then
  commit="$commit with uncommitted changes"
else
  sources=$(git -C "$root" rev-parse HEAD)
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorel-build-times.XXXXXX")
if ((keep)); then
  echo "build-times: scratch folder $scratch is kept" >&2
else
  trap 'rm -rf "$scratch"' EXIT
fi

export CCACHE_DIR=$scratch/ccache CCACHE_MAXSIZE=20G
unset CCACHE_DISABLE CCACHE_RECACHE CCACHE_BASEDIR CCACHE_NOHASHDIR

TIMEFORMAT='%R %U %S'
# build <name>: clones, configures and builds; leaves "wall user sys" in $scratch/<name>.time.
build() {
  local dir=$scratch/$1
  git clone -q --no-local "$root" "$dir"
  git -C "$dir" fetch -q origin "$sources"
  git -C "$dir" checkout -q "$sources"
  cmake -S "$dir" -B "$dir/build" -G Ninja "${cmakeArgs[@]}" >"$scratch/$1.log" 2>&1
  { time cmake --build "$dir/build" --parallel "$jobs" >>"$scratch/$1.log" 2>&1; } 2>"$scratch/$1.time" || {
    echo "build-times: the $1 build failed, see $scratch/$1.log" >&2
    keep=1; trap - EXIT; exit 1
  }
}

# report <name>
report() {
  read -r wall user sys <"$scratch/$1.time"
  awk -v n="$1" -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN {
    printf "%-5s build: %8.1f s wall  %8.1f s user  %8.1f s sys  %8.1f s CPU\n", n, w, u, s, u + s }'
}

build cold
ccache -z >/dev/null
build warm
units=$(grep -c '"file":' "$scratch/warm/build/compile_commands.json")
links=$(grep -cE '^build [^:]+: CXX_(SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)_LINKER' "$scratch/warm/build/build.ninja" || true)

echo "commit $commit, $jobs jobs, $(nproc) cores, $(uname -m), $(g++ -dumpfullversion 2>/dev/null | sed 's/^/g++ /')"
echo "options: ${cmakeArgs[*]:-(defaults)}"
report cold
report warm
echo "compile units: $units   link steps: $links"
ccache -s | sed -n 's/^ *\(Hits\|Misses\): *\([0-9]*\) *\/ *\([0-9]*\).*/warm cache \1: \2 of \3/p'
