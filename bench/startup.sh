#!/usr/bin/env bash
# Start-up bench: starts the game and two yardsticks in turn on a private Xvfb server, and reports
# for each the median time until the screen shows its final picture and the median peak memory,
# and the game's ratios to both. The yardsticks are a minimal Qt window (one 663 x 485 picture
# under a menu bar) and a two-window program of the game's shape (that window, plus a modal dialog
# its first activation opens, plus one libpulse playback stream opened once the dialog has
# painted). The game counts as started once its main window and the program information dialog
# that its first activation opens are both on the screen and painted. Each run starts in a fresh
# empty folder, with a private PulseAudio server (a null sink) that the game and the two-window
# program reach through PULSE_SERVER, and a private session bus. How the time is taken is told in
# bench/frame_watch.cpp; the processor time is shown as well, since it is less disturbed by other
# work on the machine.
#
#   bench/startup.sh [RUNS]      RUNS runs of each program, interleaved (default 15)
#
# BUILD_DIR picks the build folder (default build/), GAME another build of the game to measure
# (default BUILD_DIR/Rondara); SOUND_SERVER=none measures without a sound server, SESSION_BUS=none
# without a session bus. FRAME_LIMIT and MEMORY_LIMIT are the allowed ratios to the two-window
# program (default 1.05 and 1.06); exits with 1 when the game is over either. The last screen of each program is
# kept as startup-game.png, startup-two-windows.png and startup-minimal.png in BUILD_DIR/bench.
source "$(dirname "$0")/../scripts/common.sh"
ensure_packages "${PACKAGES[@]}" qt6-qpa-plugins xvfb libx11-dev libxext-dev libxdamage-dev \
    imagemagick

export RUNS="${1:-15}"
FRAME_LIMIT="${FRAME_LIMIT:-1.05}"
MEMORY_LIMIT="${MEMORY_LIMIT:-1.06}"
# Absolute, as each run starts in a folder of its own.
BUILD_DIR="$(realpath -m "${BUILD_DIR:-$ROOT/build}")"
GAME="$(realpath -m "${GAME:-$BUILD_DIR/Rondara}")"

configure_and_build "$BUILD_DIR"
# Configured again, as a build folder made before the X libraries above were installed has the
# watcher left out.
cmake -S "$ROOT" -B "$BUILD_DIR" >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target minimal_window two_windows frame_watch
if [ ! -x "$GAME" ]; then
    echo "The game is not built yet ($GAME is missing)." >&2
    exit 1
fi

WORK="$(mktemp -d)"
XVFB_PID=""
PULSE_PID=""
BUS_PID=""
cleanup() {
    [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null
    [ -n "$PULSE_PID" ] && kill "$PULSE_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# waits_for SECONDS COMMAND...: true once COMMAND succeeds, polled every 0.1 s.
waits_for() {
    local seconds="$1"
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Xvfb picks a free display number itself and writes it to fd 3 once it takes connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -br 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
if ! waits_for 20 test -s "$WORK/display"; then
    echo "Xvfb did not start:" >&2
    cat "$WORK/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(cat "$WORK/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The session bus a desktop has. Without one, every Qt program's menu bar asks libdbus for it,
# which forks to start one and fails; SESSION_BUS=none measures that case.
if [ "${SESSION_BUS:-dbus}" = none ]; then
    unset DBUS_SESSION_BUS_ADDRESS
    bus="no session bus"
else
    dbus-daemon --session --nofork --address="unix:path=$WORK/bus" >"$WORK/dbus.log" 2>&1 &
    BUS_PID=$!
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/bus"
    if ! waits_for 20 test -S "$WORK/bus"; then
        echo "dbus-daemon did not start:" >&2
        cat "$WORK/dbus.log" >&2
        exit 1
    fi
    bus="a private session bus"
fi

# The sound server a desktop would have: PulseAudio with a null sink, shared memory as usual.
if [ "${SOUND_SERVER:-pulseaudio}" = none ]; then
    export PULSE_SERVER="unix:$WORK/no-server"
    sound="no sound server"
else
    mkdir -p "$WORK/pulse-home" "$WORK/pulse-run"
    HOME="$WORK/pulse-home" XDG_RUNTIME_DIR="$WORK/pulse-run" XDG_CONFIG_HOME="$WORK/pulse-home" \
        pulseaudio --daemonize=no -n --exit-idle-time=-1 --use-pid-file=no \
        --load="module-null-sink sink_name=bench" \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$WORK/pulse" \
        >"$WORK/pulse.log" 2>&1 &
    PULSE_PID=$!
    export PULSE_SERVER="unix:$WORK/pulse"
    if ! waits_for 20 pactl info >/dev/null 2>&1; then
        echo "pulseaudio did not start:" >&2
        cat "$WORK/pulse.log" >&2
        exit 1
    fi
    sound="a private PulseAudio server"
fi

# measure NAME WINDOWS PROGRAM: one run in a fresh folder; appends "ms KiB cpu-ms" to NAME.
measure() {
    local name="$1" windows="$2" program="$3" folder line
    folder="$(mktemp -d "$WORK/run.XXXXXX")"
    # The screen kept from the run before is 2.3 MB not yet on the disk; the game's first start
    # writes its highscore file and waits until that is on the disk, which would then wait for
    # the bench's own screen as well.
    sync
    line="$(cd "$folder" && "$BUILD_DIR/bench/frame_watch" --windows "$windows" \
        --shot "$WORK/$name.ppm" -- "$program")"
    echo "  $name: $line"
    sed -E 's/startup_ms=([0-9.]+) peak_kib=([0-9]+) windows=[0-9]+ cpu_ms=([0-9.]+)/\1 \2 \3/' \
        <<<"$line" >>"$WORK/$name"
}

PROGRAMS=("minimal 1 $BUILD_DIR/bench/minimal_window" "two-windows 2 $BUILD_DIR/bench/two_windows"
          "game 2 $GAME")
echo "Start-up bench on display $DISPLAY with $sound and $bus, $RUNS runs each:"
for run in $(seq "$RUNS"); do
    # Each program takes each place in the order in turn, so a slow spell of the machine falls on
    # all of them alike.
    for i in 0 1 2; do
        # shellcheck disable=SC2086
        measure ${PROGRAMS[$(((run + i) % 3))]}
    done
done

mkdir -p "$BUILD_DIR/bench"
for name in game two-windows minimal; do
    convert "$WORK/$name.ppm" "$BUILD_DIR/bench/startup-$name.png"
done

# median FILE COLUMN
median() {
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 }
        END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

awk -v gt="$(median "$WORK/game" 1)" -v tt="$(median "$WORK/two-windows" 1)" \
    -v mt="$(median "$WORK/minimal" 1)" -v gm="$(median "$WORK/game" 2)" \
    -v tm="$(median "$WORK/two-windows" 2)" -v mm="$(median "$WORK/minimal" 2)" \
    -v gc="$(median "$WORK/game" 3)" -v tc="$(median "$WORK/two-windows" 3)" \
    -v mc="$(median "$WORK/minimal" 3)" -v frame_limit="$FRAME_LIMIT" \
    -v memory_limit="$MEMORY_LIMIT" '
    BEGIN {
        printf "\n%-24s %14s %18s %16s\n", "median of " ENVIRON["RUNS"], "start-up (ms)",
            "peak memory (MiB)", "processor (ms)"
        printf "%-24s %14.1f %18.2f %16.1f\n", "minimal window", mt, mm / 1024, mc
        printf "%-24s %14.1f %18.2f %16.1f\n", "two windows and a stream", tt, tm / 1024, tc
        printf "%-24s %14.1f %18.2f %16.1f\n", "game", gt, gm / 1024, gc
        printf "%-24s %14.3f %18.3f %16.3f\n", "game / minimal window", gt / mt, gm / mm, gc / mc
        printf "%-24s %14.3f %18.3f %16.3f\n", "game / two windows", gt / tt, gm / tm, gc / tc
        over = (gt / tt > frame_limit) || (gm / tm > memory_limit)
        printf "Against the two-window program the game is %s the limits of %.2f on start-up " \
            "and %.2f on peak memory.\n", over ? "OVER" : "within", frame_limit, memory_limit
        exit over
    }'
