#!/usr/bin/env bash
# Sound bench: clicks one ball of the game's window again and again (SELECT and UNDO in turn, each
# pause longer than its cue), records what a private PulseAudio server's null sink (48 kHz
# stereo, as a desktop's) plays, and finds every cue in the recording by cross-correlation with
# its sound. Prints how many cues were heard whole of those clicked (and how many the game dropped
# because they could not start within 100 ms of their click), and the median and 95th
# percentile time from the click to the cue's start in the recording: once on the quiet machine,
# once beside two busy processes. After the quiet run the game sits idle: when the sink is
# suspended, the processor time of the next 60 s, and the first cue after that. Needs no sound
# hardware and no display (the window runs offscreen).
#
#   bench/sound.sh [CUES]      CUES clicks (default 100)
#
# BUILD_DIR picks the build folder (default build/). SOUND_SERVER=pipewire measures against a
# private PipeWire (with WirePlumber and its pulse server, as Debian 12's desktops run it) instead
# of PulseAudio.
source "$(dirname "$0")/../scripts/common.sh"
ensure_packages "${PACKAGES[@]}"

BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
configure_and_build "$BUILD_DIR"

LOG="$(mktemp)"
PIPEWIRE_DIR=""
PIPEWIRE_PIDS=()
cleanup() {
    rm -f "$LOG"
    if [ -n "$PIPEWIRE_DIR" ]; then
        kill "${PIPEWIRE_PIDS[@]}" 2>/dev/null
        wait "${PIPEWIRE_PIDS[@]}" 2>/dev/null
        [ -s "$PIPEWIRE_DIR/bus.pid" ] && kill "$(cat "$PIPEWIRE_DIR/bus.pid")" 2>/dev/null
        rm -rf "$PIPEWIRE_DIR"
    fi
}
trap cleanup EXIT

# PipeWire, WirePlumber and the pulse server in a folder of their own, on a private session bus,
# with a null sink named as the listening tests' own server names theirs.
start_pipewire() {
    ensure_packages pipewire pipewire-pulse wireplumber pipewire-bin
    PIPEWIRE_DIR="$(mktemp -d)"
    mkdir -m 700 "$PIPEWIRE_DIR/run"
    mkdir "$PIPEWIRE_DIR/home"
    local bus
    bus="$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$PIPEWIRE_DIR/bus.pid")"
    local environment=(XDG_RUNTIME_DIR="$PIPEWIRE_DIR/run" HOME="$PIPEWIRE_DIR/home"
        XDG_CONFIG_HOME="$PIPEWIRE_DIR/home" DBUS_SESSION_BUS_ADDRESS="$bus")
    env "${environment[@]}" pipewire >>"$PIPEWIRE_DIR/log" 2>&1 &
    PIPEWIRE_PIDS+=($!)
    env "${environment[@]}" wireplumber >>"$PIPEWIRE_DIR/log" 2>&1 &
    PIPEWIRE_PIDS+=($!)
    env "${environment[@]}" pipewire-pulse >>"$PIPEWIRE_DIR/log" 2>&1 &
    PIPEWIRE_PIDS+=($!)
    local server="unix:$PIPEWIRE_DIR/run/pulse/native"
    for _ in $(seq 100); do
        pactl --server="$server" info >/dev/null 2>&1 && break
        sleep 0.1
    done
    pactl --server="$server" load-module module-null-sink sink_name=cues rate=48000 channels=2 \
        >/dev/null || { cat "$PIPEWIRE_DIR/log" >&2; exit 1; }
    for _ in $(seq 100); do
        pactl --server="$server" list sinks short 2>/dev/null | grep -q cues && break
        sleep 0.1
    done
    pactl --server="$server" set-default-sink cues
    echo "server: $(pactl --server="$server" info | sed -n 's/^Server Name: //p')"
    export RONDARA_OTHER_SOUND_SERVER="$server"
}
[ "${SOUND_SERVER:-pulseaudio}" = pipewire ] && start_pipewire
# run LABEL [VARIABLE=VALUE...]: one bench run with the given environment.
run() {
    local label="$1"
    shift
    echo "$label:"
    if ! env "$@" RONDARA_CUES="${CUES:-100}" RONDARA_SINK_RATE=48000 RONDARA_SINK_CHANNELS=2 \
        QT_QPA_PLATFORM="offscreen:configfile=$ROOT/tests/gui/offscreen_screen.json" \
        "$BUILD_DIR/tests/listening/listening_tests" --gtest_also_run_disabled_tests \
        --gtest_filter='*ClickToCueBench' >"$LOG" 2>&1; then
        cat "$LOG" >&2
        exit 1
    fi
    grep -E '^(cues heard|click to sound|sink suspended|processor time|first cue)' "$LOG" |
        sed 's/^/  /'
}
CUES="${1:-100}"
run "quiet machine" RONDARA_IDLE=1
run "beside two busy processes" RONDARA_BUSY=1
