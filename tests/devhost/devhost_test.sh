#!/usr/bin/env bash
# The test host from a temporary portable copy: the page server's headers,
# the token rule, and one native call of each kind over HTTP.
set -euo pipefail
host=$1 foods=$2 menus=$3
work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
cp "$host" "$foods" "$menus" "$work/"
cd "$work"
./VantrelMealPlannerDevHost >out.txt 2>err.txt &
pid=$!
for _ in $(seq 1 200); do grep -q '^DEVHOST ' out.txt 2>/dev/null && break; sleep 0.1; done
read -r _ url token <out.txt || { echo "no DEVHOST line"; cat err.txt; exit 1; }

fail() { echo "FAIL: $*"; exit 1; }
header() {  # header <path> <name>: the value of a response header
  curl -s -D - -o /dev/null "$url${1#/}" | tr -d '\r' | awk -v h="$(echo "$2" | tr 'A-Z' 'a-z')" -F': ' 'tolower($1)==h {print $2}'
}
status() { curl -s -o /dev/null -w '%{http_code}' "$@"; }
call() {  # call <name> <json args> -> body
  curl -s -X POST -H "X-Bridge-Token: $token" -H 'Content-Type: application/json' --data "$2" "$url__bridge/$1"
}
url__bridge="${url}__bridge"

[ "$(status "$url")" = 200 ] || fail "/ not 200"
[ "$(header / Cache-Control)" = "no-cache" ] || fail "/ cache header"
[ "$(status "${url}index.html")" = 301 ] || fail "/index.html not redirected"
[ "$(header /index.html Location)" = "/" ] || fail "/index.html redirect target"
[ "$(header /index.html Cache-Control)" = "no-cache" ] || fail "/index.html cache header"
[ "$(header /app.js Cache-Control)" = "public, max-age=86400, immutable" ] || fail "/app.js cache header"
[ "$(header /app.js Content-Type)" = "application/javascript; charset=utf-8" ] || fail "/app.js type"
[ "$(header /lib/ui/themes/themes.json Cache-Control)" = "public, max-age=86400, immutable" ] || fail "themes.json cache"
[ "$(status "${url}no/such/file.js")" = 404 ] || fail "missing file not 404"
# grep -q stops reading at the first match, so each answer is kept whole
# first (a pipe would fail on the writer's broken pipe under pipefail).
page=$(curl -s "$url")
grep -q "window.pywebview.api = api" <<<"$page" || fail "start script not injected"

[ "$(status -X POST --data '[]' "$url__bridge/get_meal_types")" = 403 ] || fail "call without token"
[ "$(status -X POST -H 'X-Bridge-Token: wrong' --data '[]' "$url__bridge/get_meal_types")" = 403 ] || fail "wrong token"
[ "$(status -X POST -H "X-Bridge-Token: $token" --data '[]' "$url__bridge/no_such_call")" = 404 ] || fail "unknown call"

answer=$(call get_meal_types "[]")
grep -q "^{\"status\":0,\"result\":\[{\"code\":\"mtBreakfast\",\"sort_index\":0}," <<<"$answer" || fail "list answer"
[ "$(call set_look_and_feel '["XP"]')" = '{"status":0,"result":"OK"}' ] || fail "write answer"
answer=$(call get_app_settings '[]')
grep -q '"language_prompt_done":true' <<<"$answer" || fail "map answer"
[ "$(call get_menu '["x"]')" = '{"status":0,"result":"ERROR:menu_not_found:{\"name\":\"x\"}"}' ] || fail "error answer"
[ "$(call get_menu '[]')" = '{"status":-1,"error":"function arguments mismatch"}' ] || fail "rejection"
grep -q '"look_and_feel": "xp"' VantrelMealPlanner.settings.json || fail "settings not written"

kill -TERM "$pid"
wait "$pid" || fail "host did not exit cleanly on SIGTERM"
pid=
echo "devhost ok"
