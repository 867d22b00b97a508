#!/usr/bin/env bash
# Builds the game and starts it in the current folder (its highscore file lives there).
source "$(dirname "$0")/scripts/common.sh"
ensure_packages "${PACKAGES[@]}" qt6-qpa-plugins
configure_and_build "$ROOT/build"
if [ ! -x "$ROOT/build/Rondara" ]; then
    echo "The game's main window is not built yet; only the core and its tests exist." >&2
    exit 1
fi
exec "$ROOT/build/Rondara"
