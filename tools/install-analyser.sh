#!/usr/bin/env bash
# Installs the morphological analyser the dictionary builder and its tests
# call: the npm package az, pinned by tools/package-lock.json, into
# tools/node_modules. Node and npm come from Debian unless some other install
# already provides them. Idempotent: when az is there it returns at once.
set -euo pipefail

tools="$(cd "$(dirname "$0")" && pwd)"
[ -f "$tools/node_modules/az/package.json" ] && exit 0
if ! command -v npm >/dev/null 2>&1; then
  bash "$tools/../scripts/install-packages.sh" nodejs npm
fi
(cd "$tools" && npm ci --no-audit --no-fund)
