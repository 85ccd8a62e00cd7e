#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  g++ make cmake pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev qt6-translations-l10n nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2 fonts-wine
  xvfb xauth poppler-utils librsvg2-bin openbox xdotool imagemagick python3
  cups cups-client cups-bsd printer-driver-cups-pdf
  clang libclang-rt-14-dev
  dpkg-dev file man-db desktop-file-utils appstream hyperfine
)

bash "$(dirname "$0")/install-packages.sh" "${PACKAGES[@]}"
