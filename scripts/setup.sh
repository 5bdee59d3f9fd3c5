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
  xvfb xauth x11-apps imagemagick poppler-utils xdotool xclip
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

# Font aliases: the program's documents and windows name Windows fonts; map them onto metric-compatible
# ones. Root installs them for every user; anyone else for themselves, without sudo, because a start
# of the program runs this and must not ask for a password when nothing is missing.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
aliases="$here/scripts/30-wendolia-aliases.conf"
if [ "$(id -u)" -eq 0 ]; then
  conf_dir=/etc/fonts/conf.d
elif [ -n "${XDG_CONFIG_HOME:-}" ] || [ -n "${HOME:-}" ]; then
  conf_dir="${XDG_CONFIG_HOME:-$HOME/.config}/fontconfig/conf.d"
else
  conf_dir=""
fi
# The new content goes in under another name and is renamed over the old file, so that a program
# starting meanwhile reads one whole file or the other. Errors go to stderr for the caller to quote.
put_aliases() {
  local tmp
  mkdir -p -- "$conf_dir" || return
  tmp=$(mktemp -- "$conf_dir/.30-wendolia-aliases.conf.XXXXXX") || return
  if cp -- "$aliases" "$tmp" && chmod 644 -- "$tmp" && mv -f -- "$tmp" "$conf_dir/30-wendolia-aliases.conf"; then
    return 0
  fi
  rm -f -- "$tmp"
  return 1
}
fallback="the program's windows will show other fonts than the ones it names (MS Sans Serif, Arial, Times New Roman)"
if [ -z "$conf_dir" ]; then
  echo "setup.sh: font aliases not installed: neither HOME nor XDG_CONFIG_HOME is set; $fallback" >&2
elif ! cmp -s "$aliases" "$conf_dir/30-wendolia-aliases.conf"; then
  if err=$(put_aliases 2>&1); then
    if [ "$(id -u)" -eq 0 ]; then
      fc-cache -f >/dev/null 2>&1 || true
    fi
  else
    echo "setup.sh: could not install the font aliases into $conf_dir (${err%%$'\n'*}); $fallback" >&2
  fi
fi
