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

bash "$(dirname "$0")/../scripts/install-packages.sh" "${PACKAGES[@]}"
