#!/usr/bin/env bash
# Builds everything and runs every test: the Qt-free core once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, the widgets under Qt's offscreen platform.
source "$(dirname "$0")/scripts/common.sh"
ensure_packages "${PACKAGES[@]}"

configure_and_build "$ROOT/build"
(cd "$ROOT/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300)

configure_and_build "$ROOT/build-sanitize" -DRONDARA_CORE_ONLY=ON -DRONDARA_SANITIZE=ON \
    -DCMAKE_BUILD_TYPE=Debug
(cd "$ROOT/build-sanitize" && ctest --output-on-failure --timeout 300)
