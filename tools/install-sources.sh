#!/usr/bin/env bash
# Installs what the dictionary builder reads: Debian 12 packages, and the
# morphological analyser (npm package az, pinned by tools/package-lock.json)
# into tools/node_modules. A normal build needs none of it: the generated
# text is committed under resources/.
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
  iso-codes
  kgeography-data
  dict-freedict-deu-rus
  dict-freedict-fra-rus
  dict-freedict-pol-rus
  dict-freedict-ita-rus
  dict-freedict-nld-rus
  dict-freedict-swe-rus
  dict-freedict-ell-rus
  dict-freedict-jpn-rus
  dict-freedict-eng-rus
  fortunes-ru
  tesseract-ocr
  tesseract-ocr-rus
)

tools="$(cd "$(dirname "$0")" && pwd)"
bash "$tools/../scripts/install-packages.sh" "${PACKAGES[@]}"
bash "$tools/install-analyser.sh"
