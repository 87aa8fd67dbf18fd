#!/usr/bin/env bash
# Installs what is missing, builds the program and the simulated unit (nothing else, so the
# window does not wait for the tests), starts the simulated unit on loopback with a firmware
# image for it beside the program, and opens Pendrix preselected for a TCP/IP connection to it.
# Usage: scripts/run.sh [PROFIL]   PROFIL: ethernet (default), gprs, kvr or ng - see
#        build/bin/pendrix-unit-sim --help
# PENDRIX_BUILD_JOBS limits the build jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
profile=${1:-ethernet}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Pendrix braucht eine grafische Oberfläche (DISPLAY oder WAYLAND_DISPLAY ist nicht gesetzt)." >&2
  exit 1
fi
PENDRIX_TARGETS="pendrix pendrix-unit-sim" bash scripts/setup.sh build
bin=build/bin
portfile=$(mktemp)
# The firmware image goes beside the program, where the firmware tab looks first.
"$bin/pendrix-unit-sim" --profile "$profile" --tcp 0 --port-file "$portfile" --firmware-dir "$bin" &
sim=$!
trap 'kill $sim 2>/dev/null || true; rm -f "$portfile"' EXIT
for _ in $(seq 100); do
  [ -s "$portfile" ] && break
  kill -0 $sim 2>/dev/null || break
  sleep 0.1
done
port=$(cat "$portfile" 2>/dev/null || true)
if [ -z "$port" ]; then
  echo "Der simulierte DFÜ-Baustein ist nicht angelaufen." >&2
  exit 1
fi
echo "Simulierter DFÜ-Baustein ($profile) hört auf 127.0.0.1:$port (Passwort: 1234567890123456)"
"$bin/pendrix" I Simulator "127.0.0.1:$port" 1234567890123456
