#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the fixture generators need.
# Only missing packages are installed; works as root, or as a user with sudo. With --clang
# it also installs clang 16 and its sanitizer runtimes, for the optional clang build
# (`make clang`).
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache python3
  libgtest-dev libgmock-dev llvm-14-tools
  libboost-dev libboost-filesystem-dev libboost-system-dev libboost-thread-dev
  libboost-regex-dev libboost-date-time-dev
  libxml2-dev
  protobuf-compiler libprotobuf-dev
  sdcc sdcc-ucsim
  csmith libcsmith-dev
  valgrind
)
if [[ ${1:-} == --clang ]]; then
  packages+=(clang-16 libclang-rt-16-dev)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
