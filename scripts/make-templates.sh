#!/usr/bin/env bash
# Packs every *.xml file directly in a folder into a 7z archive, entries named
# by their bare file names. Usage: make-templates.sh <folder> <archive.7z>
set -euo pipefail
src=$1
out=$2
tmp="$out.tmp.$$"
rm -f "$tmp"
cd "$src"
shopt -s nullglob
files=(*.xml)
if [ ${#files[@]} -eq 0 ]; then
  echo "make-templates: no .xml files in $src" >&2
  exit 1
fi
LC_ALL=C.UTF-8 bsdtar --format 7zip -cf "$tmp" "${files[@]}"
mv -f "$tmp" "$out"
