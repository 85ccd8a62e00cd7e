#!/usr/bin/env bash
# Installs what the ipuz client test needs: node and npm from Debian, and the
# npm package @xwordly/xword-parser, pinned by package-lock.json, into
# tests/e2e/ipuz/node_modules. Version 1.0.5: 1.1.0 depends on a package the
# registry does not have. Idempotent: returns at once when all is there.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v npm >/dev/null 2>&1; then
  bash "$here/../../../scripts/install-packages.sh" nodejs npm
fi
[ -f "$here/node_modules/@xwordly/xword-parser/package.json" ] && exit 0
(cd "$here" && npm ci --no-audit --no-fund)
