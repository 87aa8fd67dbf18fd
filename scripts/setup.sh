#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs (only those missing), then configures
# and builds. Usage: scripts/setup.sh [build-folder] [extra cmake arguments...]
# PENDRIX_BUILD_JOBS limits the build jobs (default: all cores).
# PENDRIX_TARGETS (space-separated) builds only those targets instead of everything.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev
          libjpeg62-turbo-dev libgtest-dev libgmock-dev libbenchmark-dev
          poppler-utils qt6-translations-l10n
          # The accessibility bus test: a virtual X server, a session bus and the
          # accessibility bus with its registry.
          xvfb dbus-daemon at-spi2-core)
missing=()
# Fuzzing (-DPENDRIX_FUZZ=ON) needs clang and its libFuzzer and sanitizer runtimes.
case " $* " in *" -DPENDRIX_FUZZ=ON "*) packages+=(clang-14 libclang-rt-14-dev) ;; esac
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installiere fehlende Pakete: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=${1:-build}
shift || true
cmake -S . -B "$build" -G Ninja "$@" >/dev/null
targets=()
for t in ${PENDRIX_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j"${PENDRIX_BUILD_JOBS:-$(nproc)}" "${targets[@]}"
