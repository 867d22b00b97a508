#!/usr/bin/env bash
# Start-up bench: starts the game and a minimal Qt window (one 663 x 485 picture under a menu bar)
# in turn on a private Xvfb server, and reports for each the median time until the screen shows
# its final picture and the median peak memory, and the game's ratio to the minimal window. The
# game counts as started once its main window and the program information dialog that its first
# activation opens are both on the screen and painted. Each run starts in a fresh empty folder.
# How the time is taken is told in bench/frame_watch.cpp; the processor time is shown as well,
# since it is less disturbed by other work on the machine.
#
#   bench/startup.sh [RUNS]      RUNS runs of each program, alternating (default 15)
#
# BUILD_DIR picks the build folder (default build/); LIMIT the allowed ratio (default 1.3). Exits
# with 1 when the game is over the limit on either measure. The last screen of each program is
# kept as startup-game.png and startup-minimal.png in BUILD_DIR/bench.
source "$(dirname "$0")/../scripts/common.sh"
ensure_packages "${PACKAGES[@]}" qt6-qpa-plugins xvfb libx11-dev imagemagick

export RUNS="${1:-15}"
LIMIT="${LIMIT:-1.3}"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

configure_and_build "$BUILD_DIR"
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target minimal_window frame_watch
if [ ! -x "$BUILD_DIR/Rondara" ]; then
    echo "The game is not built yet ($BUILD_DIR/Rondara is missing)." >&2
    exit 1
fi

WORK="$(mktemp -d)"
XVFB_PID=""
cleanup() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to fd 3 once it takes connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -br 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
done
if [ ! -s "$WORK/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$WORK/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(cat "$WORK/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# measure NAME WINDOWS PROGRAM: one run in a fresh folder; appends "ms KiB cpu-ms" to NAME.
measure() {
    local name="$1" windows="$2" program="$3" folder line
    folder="$(mktemp -d "$WORK/run.XXXXXX")"
    line="$(cd "$folder" && "$BUILD_DIR/bench/frame_watch" --windows "$windows" \
        --shot "$WORK/$name.ppm" -- "$program")"
    echo "  $name: $line"
    sed -E 's/startup_ms=([0-9.]+) peak_kib=([0-9]+) windows=[0-9]+ cpu_ms=([0-9.]+)/\1 \2 \3/' \
        <<<"$line" >>"$WORK/$name"
}

echo "Start-up bench on display $DISPLAY, $RUNS runs each:"
for run in $(seq "$RUNS"); do
    if [ $((run % 2)) -eq 1 ]; then
        measure minimal 1 "$BUILD_DIR/bench/minimal_window"
        measure game 2 "$BUILD_DIR/Rondara"
    else
        measure game 2 "$BUILD_DIR/Rondara"
        measure minimal 1 "$BUILD_DIR/bench/minimal_window"
    fi
done

mkdir -p "$BUILD_DIR/bench"
for name in game minimal; do
    convert "$WORK/$name.ppm" "$BUILD_DIR/bench/startup-$name.png"
done

# median FILE COLUMN
median() {
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 }
        END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

awk -v gt="$(median "$WORK/game" 1)" -v mt="$(median "$WORK/minimal" 1)" \
    -v gm="$(median "$WORK/game" 2)" -v mm="$(median "$WORK/minimal" 2)" \
    -v gc="$(median "$WORK/game" 3)" -v mc="$(median "$WORK/minimal" 3)" -v limit="$LIMIT" '
    BEGIN {
        printf "\n%-16s %14s %18s %16s\n", "median of " ENVIRON["RUNS"], "start-up (ms)",
            "peak memory (MiB)", "processor (ms)"
        printf "%-16s %14.1f %18.1f %16.1f\n", "minimal window", mt, mm / 1024, mc
        printf "%-16s %14.1f %18.1f %16.1f\n", "game", gt, gm / 1024, gc
        printf "%-16s %14.2f %18.2f %16.2f\n", "ratio", gt / mt, gm / mm, gc / mc
        over = (gt / mt > limit) || (gm / mm > limit)
        printf "The game is %s the limit of %.2f on start-up and peak memory.\n",
            over ? "OVER" : "within", limit
        exit over
    }'
