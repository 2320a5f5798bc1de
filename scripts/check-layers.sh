#!/usr/bin/env bash
# Checks the includes between the modules of a source tree against the layer
# table in the tree's README.md (rows "| `folder` | what it is | may include |",
# highest layer first), and the imports of the page beside it.
#
#   check-layers.sh [tree] [--page page-tree] [--graph]
#
# Fails (exit 1, one line per fault) when a row may include a folder that is
# not below it, when a source file lies in a folder the table does not name,
# or when an #include "<folder>/..." names a module that the including file's
# module may not include. With --graph it also prints, per module, the modules
# its files include.
#
# The page's rule: only the action modules (js/actions/ of the page tree)
# call the api client, js/api.js and js/calls.js (which may import each
# other); any other module of the page tree that imports either is a fault,
# named by its file. The page tree is the one --page names (it must hold the
# api client), else the tree's sibling `ui` when it holds one.
set -euo pipefail

tree=src
page=""
graph=0
while [ $# -gt 0 ]; do
  case "$1" in
    --graph) graph=1 ;;
    --page)
      [ $# -ge 2 ] || { echo "check-layers: --page needs a folder" >&2; exit 1; }
      page=$2
      [ -f "$page/js/api.js" ] || { echo "check-layers: no api client $page/js/api.js" >&2; exit 1; }
      shift ;;
    *) tree=$1 ;;
  esac
  shift
done
if [ -z "$page" ] && [ -f "$tree/../ui/js/api.js" ]; then page="$tree/../ui"; fi
readme="$tree/README.md"
[ -f "$readme" ] || { echo "check-layers: no $readme" >&2; exit 1; }

declare -A rank allowed
modules=()
while IFS= read -r row; do
  folder=$(sed -E 's/^\| `([^`]+)`.*/\1/' <<<"$row")
  deps=$(awk -F'|' '{print $(NF-1)}' <<<"$row" | tr ',' ' ')
  rank[$folder]=${#modules[@]}
  allowed[$folder]=" $(echo $deps) "
  modules+=("$folder")
done < <(grep -E '^\| `[a-z0-9_/]+` \|' "$readme")
[ ${#modules[@]} -gt 0 ] || { echo "check-layers: $readme has no layer table" >&2; exit 1; }

faults=0
fault() { echo "$1"; faults=$((faults + 1)); }

for m in "${modules[@]}"; do
  for d in ${allowed[$m]}; do
    if [ -z "${rank[$d]+x}" ]; then
      fault "table: $m may include $d, which has no row"
    elif [ "${rank[$d]}" -le "${rank[$m]}" ]; then
      fault "table: $m may include $d, which is not below it"
    fi
  done
done

# Sets `found` to the module a relative path lies in: the longest table
# folder that is a prefix of it ("storage/folder/listing.h" -> storage/xml), else
# empty. (No subshell: it runs once per include.)
moduleOf() {
  found=""
  local m
  for m in "${modules[@]}"; do
    if [[ "$1" == "$m/"* ]] && [ ${#m} -gt ${#found} ]; then found=$m; fi
  done
}

declare -A edges
while IFS= read -r -d '' file; do
  rel=${file#"$tree"/}
  moduleOf "$rel"
  from=$found
  if [ -z "$from" ]; then
    fault "$rel: its folder has no row in the layer table"
    continue
  fi
  while IFS= read -r target; do
    top=${target%%/*}
    [ -d "$tree/$top" ] || continue  # not one of ours (a library header)
    moduleOf "$target"
    to=$found
    if [ -z "$to" ]; then
      fault "$rel: includes $target, whose folder has no row in the layer table"
      continue
    fi
    [ "$to" = "$from" ] && continue
    edges[$from]+=" $to"
    if [[ "${allowed[$from]}" != *" $to "* ]]; then
      list=$(echo ${allowed[$from]})
      fault "$rel: includes $target, but $from may include only: ${list:-nothing}"
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+\/[^"]+)".*/\1/p' "$file")
done < <(find "$tree" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$graph" = 1 ]; then
  for m in "${modules[@]}"; do
    echo "$m -> $(tr ' ' '\n' <<<"${edges[$m]:-}" | sed '/^$/d' | sort -u | tr '\n' ' ')"
  done
fi

# The relative module paths a page file imports: `import ... from '...'`,
# `export ... from '...'`, `import '...'` and `import('...')`, one per line,
# outside line comments.
pageImports() {
  grep -vE '^[[:space:]]*(//|\*|/\*)' "$1" \
    | sed -nE "s/.*(from|import)[[:space:]]*\(?[[:space:]]*['\"](\.{1,2}\/[^'\"]+)['\"].*/\2/p"
}

pageFaults=0
if [ -n "$page" ]; then
  root=$(cd "$page" && pwd)
  base=$(dirname "$root")
  client_api="$root/js/api.js"
  client_calls="$root/js/calls.js"
  while IFS= read -r -d '' file; do
    case "$file" in
      "$root/js/actions/"* | "$client_api" | "$client_calls") continue ;;
    esac
    dir=$(dirname "$file")
    while IFS= read -r imported; do
      target=$(realpath -m -s "$dir/$imported")
      if [ "$target" = "$client_api" ] || [ "$target" = "$client_calls" ]; then
        echo "${file#"$base"/}: imports ${target#"$base"/}, but only the modules in ${root#"$base"/}/js/actions/ may call the api client"
        pageFaults=$((pageFaults + 1))
      fi
    done < <(pageImports "$file")
  done < <(find "$root" -type f -name '*.js' -not -path '*/node_modules/*' -print0 | sort -z)
fi

if [ "$faults" -gt 0 ]; then
  echo "check-layers: $faults fault(s) against the layer table of $readme" >&2
fi
if [ "$pageFaults" -gt 0 ]; then
  echo "check-layers: $pageFaults fault(s) against the page's rule that only its action modules call the api client, in $root" >&2
fi
[ "$faults" -eq 0 ] && [ "$pageFaults" -eq 0 ] || exit 1
