#!/usr/bin/env bash
# Groups the reproducers in fuzz/findings/ by what went wrong: each one is
# fed to its harness's fuzz build (build-fuzz) and the first line naming the
# fault is kept (a failed property, a sanitizer's report, a runtime error).
# Prints one line per harness and kind: count, message, one example file.
#   scripts/triage-fuzz.sh [HARNESS...]
set -uo pipefail
cd "$(dirname "$0")/.."
build="${FUZZ_BUILD:-build-fuzz}"
if [ $# -gt 0 ]; then harnesses=("$@"); else mapfile -t harnesses < <(ls fuzz/findings 2>/dev/null); fi
for h in "${harnesses[@]}"; do
  [ -d "fuzz/findings/$h" ] || continue
  for f in fuzz/findings/"$h"/*; do
    [ -f "$f" ] || continue
    what="$("$build/fuzz/fuzz_$h" -runs=1 "$f" 2>&1 |
      grep -a -m1 -E 'property failed|ERROR: (Address|Undefined|Leak)Sanitizer|runtime error|ERROR: libFuzzer' |
      sed -E 's/0x[0-9a-f]+/ADDR/g; s/pid [0-9]+/pid N/; s/==[0-9]+==//; s|^[^ ]*/(src\|fuzz)/|\1/|')"
    printf '%s\t%s\t%s\n' "$h" "${what:-no fault (passes now)}" "$f"
  done
done | sort | awk -F'\t' '{key=$1"\t"$2; n[key]++; if (!(key in ex)) ex[key]=$3} END {for (k in n) {split(k,a,"\t"); printf "%-13s %4d  %s  (e.g. %s)\n", a[1], n[k], a[2], ex[k]}}' | sort
