#!/usr/bin/env bash
# The desktop entry and the software-centre description pass their validators.
# usage: desktop_metadata.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
desktop-file-validate "$1"
appstreamcli validate --no-net "$2"
echo "ok"
