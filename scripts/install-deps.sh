#!/usr/bin/env bash
# Installs everything the build and the tests need, from Debian's packages and
# the npm registry. Safe to run again: it only installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkg-config make
  libgtk-3-dev libwebkit2gtk-4.1-dev
  libcpp-httplib-dev nlohmann-json3-dev libexpat1-dev
  libarchive-dev libarchive-tools libssl-dev libcli11-dev libicu-dev libcsv-dev
  zenity
  libgtest-dev libgmock-dev libbenchmark-dev
  libglpk-dev
  clang libclang-rt-14-dev
  nodejs npm chromium
  xvfb xauth xdotool x11-utils imagemagick libx11-dev
  dpkg-dev file librsvg2-bin desktop-file-utils appstream lintian libfontconfig-dev
  fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# A machine may carry its own Node.js build instead of Debian's: keep it.
if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
  filtered=()
  for p in "${missing[@]}"; do
    case "$p" in nodejs|npm) ;; *) filtered+=("$p") ;; esac
  done
  missing=("${filtered[@]}")
fi

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  echo "install-deps: installing ${missing[*]}"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ -f package.json ]; then
  stamp=node_modules/.install-stamp
  if [ ! -f "$stamp" ] || [ package-lock.json -nt "$stamp" ] || [ package.json -nt "$stamp" ]; then
    npm ci --no-audit --no-fund
    touch "$stamp"
  fi
fi
