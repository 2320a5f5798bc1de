#!/usr/bin/env bash
# The staged program from a temporary portable copy: prepare-data prints one
# line (the folder) and fills Foods and Menus; a second run changes nothing;
# an unknown option fails with the parser's line and the log line only.
set -euo pipefail
exe=$1 foods=$2 menus=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$foods" "$menus" "$work/"
cd "$work"
real=$(pwd -P)

out=$(./VantrelMealPlanner prepare-data)
[ "$out" = "$real" ] || { echo "prepare-data printed '$out', want '$real'"; exit 1; }
[ "$(./VantrelMealPlanner prepare-data | wc -l)" -eq 1 ] || { echo "more than one line"; exit 1; }
ls Foods/*.xml >/dev/null && ls Menus/*.xml >/dev/null || { echo "Foods or Menus not seeded"; exit 1; }

before=$(find Foods Menus -type f -printf '%p %s %T@\n' | sort)
./VantrelMealPlanner prepare-data >/dev/null
after=$(find Foods Menus -type f -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || { echo "second run changed files"; exit 1; }

set +e
./VantrelMealPlanner --no-such-option >stdout.txt 2>stderr.txt
rc=$?
set -e
[ $rc -eq 1 ] || { echo "unknown option exit $rc"; exit 1; }
[ ! -s stdout.txt ] || { echo "unexpected standard output"; cat stdout.txt; exit 1; }
[ "$(wc -l <stderr.txt)" -eq 2 ] || { echo "want two lines on stderr:"; cat stderr.txt; exit 1; }
head -1 stderr.txt | grep -q '^Error: ' || { echo "no Error: line"; cat stderr.txt; exit 1; }
tail -1 stderr.txt | grep -Eq '^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} ' || { echo "no log line"; cat stderr.txt; exit 1; }
! grep -qi usage stderr.txt || { echo "usage text printed"; exit 1; }
echo "cli ok"
