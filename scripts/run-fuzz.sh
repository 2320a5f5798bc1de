#!/usr/bin/env bash
# Builds the fuzz harnesses with clang (build folder build-fuzz, VMP_FUZZ=ON)
# and runs every one of them at once for the given number of seconds:
#   scripts/run-fuzz.sh SECONDS [HARNESS...]      (make fuzz SECONDS=N)
# Each harness works on its own corpus in build-fuzz/corpus/<name>/, which
# starts from and adds to the committed seeds in fuzz/corpus/<name>/ (the
# seeds themselves are never written). A harness keeps going after a
# finding (libFuzzer's fork mode), so one known fault does not end its run.
# Reproducers land in fuzz/findings/<name>/. Prints one line per harness and
# a summary; exits 1 when any harness found something, 2 when one did not run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
build="${FUZZ_BUILD:-build-fuzz}"
build_jobs="${FUZZ_BUILD_JOBS:-6}"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DVMP_FUZZ=ON >/dev/null
cmake --build "$build" -j "$build_jobs" --target fuzz_all

if [ $# -gt 0 ]; then
  harnesses=("$@")
else
  harnesses=()
  for f in fuzz/*_fuzz.cpp; do
    n="$(basename "$f" _fuzz.cpp)"
    harnesses+=("$n")
  done
fi

# The harnesses that read files write each input to a scratch folder under
# TMPDIR; in memory those writes (and the program's own flushes) cost little.
# A harness that stops on a finding leaves its scratch folder behind, so all
# of them live in one folder of this run, removed at the end.
if [ -z "${FUZZ_TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then FUZZ_TMPDIR=/dev/shm; fi
if [ -n "${FUZZ_TMPDIR:-}" ]; then
  run_tmp="$(mktemp -d "$FUZZ_TMPDIR/vmp-fuzz-run.XXXXXX")"
else
  run_tmp="$(mktemp -d -t vmp-fuzz-run.XXXXXX)"
fi
trap 'rm -rf "$run_tmp"' EXIT
export TMPDIR="$run_tmp"

logs="$build/fuzz-logs"
mkdir -p "$logs"
start_mark="$logs/.started"
touch "$start_mark"

echo "fuzz: ${#harnesses[@]} harnesses for ${seconds} s each, all at once"
pids=()
for h in "${harnesses[@]}"; do
  mkdir -p "$build/corpus/$h" "fuzz/findings/$h"
  dict=()
  [ -f "fuzz/dicts/$h.dict" ] && dict=(-dict="fuzz/dicts/$h.dict")
  "$build/fuzz/fuzz_$h" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_funcs=0 -max_len=65536 "${dict[@]}" \
    -artifact_prefix="fuzz/findings/$h/" \
    "$build/corpus/$h" "fuzz/corpus/$h" >"$logs/$h.log" 2>&1 &
  pids+=($!)
done

failed_to_run=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    # Fork mode answers non-zero when a job crashed; only a log without any
    # progress line means the harness did not run.
    grep -q '^#[0-9]*: cov:' "$logs/${harnesses[$i]}.log" || failed_to_run=1
  fi
done

total_findings=0
total_execs=0
printf '%-14s %12s %7s %7s %7s %9s\n' harness execs cov ft corpus findings
for h in "${harnesses[@]}"; do
  log="$logs/$h.log"
  # The last progress line of fork mode:
  #   #EXECS: cov: C ft: F corp: N exec/s E oom/timeout/crash: O/T/X time: Ss job: J
  line="$(grep -a '^#[0-9]*: cov:' "$log" | tail -n 1 || true)"
  execs="$(sed -n 's/^#\([0-9]*\):.*/\1/p' <<<"$line")"
  cov="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$line")"
  ft="$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$line")"
  corp="$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$line")"
  found="$(find "fuzz/findings/$h" -type f -newer "$start_mark" | wc -l)"
  total_findings=$((total_findings + found))
  total_execs=$((total_execs + ${execs:-0}))
  printf '%-14s %12s %7s %7s %7s %9s\n' "$h" "${execs:--}" "${cov:--}" "${ft:--}" "${corp:--}" "$found"
done

echo "fuzz: ${total_execs} executions in all, ${total_findings} findings"
if [ "$total_findings" -gt 0 ]; then
  echo "fuzz: reproducers (replay one with $build/fuzz/fuzz_<harness> FILE):"
  find fuzz/findings -type f -newer "$start_mark" | sort | sed 's/^/  /'
fi
if [ "$failed_to_run" -ne 0 ]; then
  echo "fuzz: a harness did not run; see $logs/" >&2
  exit 2
fi
[ "$total_findings" -eq 0 ]
