#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan) in build-fuzz and runs each for the
# given number of seconds. Ends non-zero when a target finds an input that crashes it, hangs it
# or breaks one of its checks; the input is kept under build-fuzz/findings/<target>/. After the
# fix, put it into fuzz/regressions/<target>/ so every test run replays it.
# Usage: scripts/fuzz.sh SECONDS
# Environment: FUZZ_PARALLEL (targets run at once, default 1), FUZZ_TARGETS (names, default all),
#              PENDRIX_BUILD_JOBS (build jobs, default all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS}
parallel=${FUZZ_PARALLEL:-1}

bash scripts/setup.sh build-fuzz -DPENDRIX_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14

root=$PWD
out=$root/build-fuzz
# A smaller quarantine keeps a long run's memory flat; leaks count as findings.
export ASAN_OPTIONS=quarantine_size_mb=64:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
else
  targets=()
  for f in fuzz/targets/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

# The corpus grows across runs; seeds, kept findings and the data files a target names in its
# "fuzz-seeds:" line are copied in on every run.
run_target() {
  local what=$1 corpus=$out/corpus/$1 findings=$out/findings/$1/ log=$out/logs/$1.log
  mkdir -p "$corpus" "$findings" "$out/logs"
  for dir in fuzz/seeds/"$what" fuzz/regressions/"$what"; do
    [ -d "$dir" ] && find "$dir" -maxdepth 1 -type f -exec cp -f {} "$corpus"/ \;
  done
  local globs
  globs=$(sed -n 's|^// fuzz-seeds:[ ]*||p' "fuzz/targets/$what.cpp")
  for g in $globs; do
    for f in $g; do [ -f "$f" ] && cp -f "$f" "$corpus/seed-$(basename "$f")"; done
  done
  (cd "$out/bin" && ./"fuzz_$what" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
      -artifact_prefix="$findings" "$corpus") >"$log" 2>&1
}

declare -A status=()
running=0
for what in "${targets[@]}"; do
  if [ "$running" -ge "$parallel" ]; then wait -n || true; running=$((running - 1)); fi
  ( rc=0; run_target "$what" || rc=$?; echo "$rc" >"$out/logs/$what.rc" ) &
  running=$((running + 1))
done
wait

failed=0
printf '%-22s %12s %8s %8s  %s\n' Ziel Ausfuehrungen Abdeckung Merkmale Ergebnis
for what in "${targets[@]}"; do
  log=$out/logs/$what.log
  rc=$(cat "$out/logs/$what.rc" 2>/dev/null || echo 1)
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  if [ "$rc" = 0 ]; then result="ohne Befund"; else result="BEFUND (siehe $log)"; failed=$((failed + 1)); fi
  printf '%-22s %12s %8s %8s  %s\n' "fuzz_$what" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$result"
done
if [ "$failed" -gt 0 ]; then
  echo "Fuzzing: $failed Ziel(e) mit Befund; die Eingaben liegen in build-fuzz/findings/." >&2
  exit 1
fi
