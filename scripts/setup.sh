#!/usr/bin/env bash
# Installs everything the build, the program and the tests need (Debian 12). Safe to run again.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  clang libclang-rt-dev
  qt6-base-dev qt6-svg-dev libqt6svg6
  libjpeg62-turbo-dev
  libemf2svg-dev libuemf-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-liberation2 fontconfig
  xvfb xauth x11-apps imagemagick poppler-utils xdotool
  fp-utils-3.2.2 xchm xdg-utils libchm-bin
  libcurl4-openssl-dev libssl-dev qt6-translations-l10n
  shared-mime-info desktop-file-utils libglib2.0-bin
  cups-daemon cups-client cups-common cups-server-common libcups2-dev
)

# One query for all of them: a start of the program runs this every time.
declare -A installed=()
while read -r status name; do
  [ "$status" = "ii" ] && installed[$name]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Font aliases: the program's documents name Windows fonts; map them onto metric-compatible ones.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
conf_dir=/etc/fonts/conf.d
if [ -w "$conf_dir" ] || [ "$(id -u)" -eq 0 ]; then
  if ! cmp -s "$here/scripts/30-wendolia-aliases.conf" "$conf_dir/30-wendolia-aliases.conf" 2>/dev/null; then
    cp "$here/scripts/30-wendolia-aliases.conf" "$conf_dir/30-wendolia-aliases.conf"
    fc-cache -f >/dev/null 2>&1 || true
  fi
fi
