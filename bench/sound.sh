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
# BUILD_DIR picks the build folder (default build/).
source "$(dirname "$0")/../scripts/common.sh"
ensure_packages "${PACKAGES[@]}"

BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
configure_and_build "$BUILD_DIR"

LOG="$(mktemp)"
trap 'rm -f "$LOG"' EXIT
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
