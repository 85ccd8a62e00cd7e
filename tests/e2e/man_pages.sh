#!/usr/bin/env bash
# The manual pages render with man -l without a single warning.
# usage: man_pages.sh PAGE...
set -euo pipefail
for page in "$@"; do
  err="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)"
  test -z "$err" || { echo "FAILED: $page: $err"; exit 1; }
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2> /dev/null | grep -q '^ИМЯ' || { echo "FAILED: $page has no ИМЯ section"; exit 1; }
done
echo "ok"
