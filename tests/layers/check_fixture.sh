#!/usr/bin/env bash
# The layer check must fail on a tree that breaks its table, naming exactly
# the faults: the row that lists a folder above it and the include that
# goes upwards; allowed includes and headers of other libraries pass.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(bash "$here/../../scripts/check-layers.sh" "$here/fixture" 2>&1)
rc=$?
expected="table: mid may include top, which is not below it
low/l.h: includes mid/m.h, but low may include only: nothing
check-layers: 2 fault(s) against the layer table of $here/fixture/README.md"
if [ "$rc" -ne 1 ] || [ "$out" != "$expected" ]; then
  printf 'exit %s, output:\n%s\n--- expected exit 1 and:\n%s\n' "$rc" "$out" "$expected"
  exit 1
fi
echo "layer check fails on the broken fixture as expected"
