#!/usr/bin/env bash
# Builds everything and runs every test: the Qt-free core once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, the widgets under Qt's offscreen platform, and the readers of the
# catalogue and highscore files under clang's libFuzzer for a fixed number of inputs each.
source "$(dirname "$0")/scripts/common.sh"
ensure_packages "${PACKAGES[@]}"

configure_and_build "$ROOT/build"
(cd "$ROOT/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300)

configure_and_build "$ROOT/build-sanitize" -DRONDARA_CORE_ONLY=ON -DRONDARA_SANITIZE=ON \
    -DCMAKE_BUILD_TYPE=Debug
(cd "$ROOT/build-sanitize" && ctest --output-on-failure --timeout 300)

configure "$ROOT/build-fuzz" -DCMAKE_CXX_COMPILER=clang++ -DRONDARA_CORE_ONLY=ON -DRONDARA_FUZZ=ON
cmake --build "$ROOT/build-fuzz" --parallel "$(nproc)" --target catalogue_fuzz highscore_fuzz
(cd "$ROOT/build-fuzz" && ctest -L fuzz --output-on-failure --timeout 300)
