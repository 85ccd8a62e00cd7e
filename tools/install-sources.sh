#!/usr/bin/env bash
# Installs the Debian 12 packages the dictionary builder reads. A normal build
# does not need them: the generated text is committed under resources/.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  python3
  hunspell-ru
  mythes-ru
  mueller7-dict
  wordnet-base
  unicode-cldr-core
  tzdata
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
