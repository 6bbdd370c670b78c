#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the fixture generators need.
# Only missing packages are installed; works as root, or as a user with sudo.
#   tools/install-deps.sh                 installs what is missing
#   tools/install-deps.sh --clang         also clang 16 and its sanitizer runtimes, for the
#                                         optional clang build (`make clang`)
#   tools/install-deps.sh --check-tools   names each program or file the tests call that is
#                                         missing, one line each with its package (status 1)
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache python3 lld
  libgtest-dev libgmock-dev
  libboost-dev libboost-filesystem-dev libboost-system-dev libboost-thread-dev
  libboost-regex-dev libboost-date-time-dev
  libxml2-dev
  protobuf-compiler libprotobuf-dev
  libz3-dev
  valgrind
  gcc-avr
  # The outside readers the KOBIN tests compare with (skipped where they are missing).
  python3-crcmod python3-pyelftools
)

# What the tests call, and the package each comes from: a program looked for on PATH and in
# llvm-14's folder (where lit finds it), or a file by its path.
test_tools=(
  "FileCheck llvm-14-tools" "not llvm-14-tools" "count llvm-14-tools" "split-file llvm-14-tools"
  "/usr/lib/llvm-14/build/utils/lit/lit.py llvm-14-tools"
  "llvm-readelf llvm-14" "llvm-dwarfdump llvm-14"
  "sdcc sdcc" "sdasstm8 sdcc" "sstm8 sdcc-ucsim"
  "csmith csmith" "/usr/include/csmith/csmith.h libcsmith-dev" "avr-g++ gcc-avr"
  "cc build-essential" "python3 python3" "localedef libc-bin"
  # HostPaths.TrailBytesAreNoSeparators makes a double-byte locale from these.
  "/usr/share/i18n/charmaps/SHIFT_JIS.gz locales" "/usr/share/i18n/locales/ja_JP locales"
)

check_tools() {
  local entry tool package missing=0
  for entry in "${test_tools[@]}"; do
    read -r tool package <<<"$entry"
    if [[ $tool == /* ]]; then
      [[ -e $tool ]] && continue
    elif PATH="$PATH:/usr/lib/llvm-14/bin" command -v "$tool" >/dev/null; then
      continue
    fi
    echo "install-deps: the tests need $tool, from the Debian package $package (tools/install-deps.sh installs it)" >&2
    missing=1
  done
  return $missing
}

if [[ ${1:-} == --check-tools ]]; then
  check_tools
  exit
fi

for entry in "${test_tools[@]}"; do
  read -r _ package <<<"$entry"
  packages+=("$package")
done
if [[ ${1:-} == --clang ]]; then
  packages+=(clang-16 libclang-rt-16-dev)
fi

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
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
