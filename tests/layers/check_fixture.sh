#!/usr/bin/env bash
# The layer check must fail on trees that break their tables, naming exactly
# the faults: in `fixture`, the row that lists a folder above it and the
# include that goes upwards (allowed includes and headers of other libraries
# pass); in `fixture_domain`, a bridge that includes the store past its
# domain layer; in `fixture_page`, the page beside the tree, whose modules
# outside its action modules import the api client (a screen and app.js).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
failed=0

expectFaults() {
  local tree=$1 expected=$2 out rc
  shift 2
  out=$(bash "$here/../../scripts/check-layers.sh" "$here/$tree" "$@" 2>&1)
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
rule="but only the modules in ui/js/actions/ may call the api client"
expectFaults fixture_page/src "ui/app.js: imports ui/js/calls.js, $rule
ui/js/screens/week.js: imports ui/js/api.js, $rule
ui/js/screens/week.js: imports ui/js/calls.js, $rule
check-layers: 3 fault(s) against the page's rule that only its action modules call the api client, in $here/fixture_page/ui"
# A page named outright must hold the client, so a moved page cannot pass
# unchecked.
expectFaults fixture_page/src "check-layers: no api client $here/fixture_page/src/js/api.js" --page "$here/fixture_page/src"

[ "$failed" -eq 0 ] || exit 1
echo "layer check fails on the broken fixtures as expected"
