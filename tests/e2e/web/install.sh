#!/usr/bin/env bash
# Installs what the web page's browser test needs: Debian's chromium, node
# and npm, and the npm package puppeteer-core, pinned by package-lock.json,
# into tests/e2e/web/node_modules. puppeteer-core downloads no browser: the
# test drives /usr/bin/chromium. Idempotent: returns at once when all is there.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
packages=(chromium)
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
bash "$here/../../../scripts/install-packages.sh" "${packages[@]}"
[ -f "$here/node_modules/puppeteer-core/package.json" ] && exit 0
(cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
