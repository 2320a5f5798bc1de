#!/usr/bin/env bash
# The layer check must fail on trees that break their tables, naming exactly
# the faults: in `fixture`, the row that lists a folder above it and the
# include that goes upwards (allowed includes and headers of other libraries
# pass); in `fixture_domain`, a bridge that includes the store past its
# domain layer.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
failed=0

expectFaults() {
  local tree=$1 expected=$2 out rc
  out=$(bash "$here/../../scripts/check-layers.sh" "$here/$tree" 2>&1)
  rc=$?
  if [ "$rc" -ne 1 ] || [ "$out" != "$expected" ]; then
    printf '%s: exit %s, output:\n%s\n--- expected exit 1 and:\n%s\n' "$tree" "$rc" "$out" "$expected"
    failed=1
  fi
}

expectFaults fixture "table: mid may include top, which is not below it
low/l.h: includes mid/m.h, but low may include only: nothing
check-layers: 2 fault(s) against the layer table of $here/fixture/README.md"
expectFaults fixture_domain "bridge/ops.cpp: includes storage/store.h, but bridge may include only: catalog
check-layers: 1 fault(s) against the layer table of $here/fixture_domain/README.md"

[ "$failed" -eq 0 ] || exit 1
echo "layer check fails on the broken fixtures as expected"
