# Shared by play.sh and test.sh: installs the Debian packages the build needs, then configures and
# builds incrementally into the given folder.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Compiler and build tools, Qt 6 Widgets, libpulse for the sound effects, the X11 client library
# the dialogs' frame hints go through, GoogleTest, the free font that stands in for "MS Sans
# Serif", the validators the install tests run, the private sound server with its recorder that
# the sound tests listen through, the X server, window manager and X tools of the desktop tests,
# and what builds and checks the Debian package.
PACKAGES=(g++ cmake make pkg-config qt6-base-dev qt6-base-dev-tools libpulse-dev
          libasound2-dev libxcb1-dev libgl-dev libgtest-dev libgmock-dev fonts-liberation2
          desktop-file-utils appstream pulseaudio pulseaudio-utils xvfb openbox x11-utils xdotool
          dpkg-dev file lintian
          # The desktop tests' second X11 window managers, and a headless Wayland compositor with
          # its XWayland, screen grabber and X access tool, with Qt's Wayland platform.
          xfwm4 metacity sway xwayland grim x11-xserver-utils qt6-wayland
          # The catalogues of the game's texts (msgfmt, xgettext) and the locales' sources the
          # language tests make their private de_DE, en_US and fr_FR locales from.
          gettext locales
          # The accessibility test: a private D-Bus session, the AT-SPI registry, a reader in Python,
          # and the screen reader Orca with speech-dispatcher, whose speech the spoken-play test
          # captures to a file through its generic output module.
          dbus at-spi2-core python3-pyatspi orca speech-dispatcher
          # ALSA's plugin for PulseAudio, as on a desktop: the sound test with a server that does not
          # answer checks that the game never waits on it through ALSA.
          libasound2-plugins
          # clang with its runtime libraries (libFuzzer and the sanitizers) for the fuzz targets of
          # the file readers; both names follow Debian's default clang, 14 on 12 and 19 on 13.
          clang libclang-rt-dev)

ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure BUILD_DIR [cmake options...]: only where the folder has not been configured yet.
configure() {
    local dir="$1"
    shift
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    fi
}

# configure_and_build BUILD_DIR [cmake options...]
configure_and_build() {
    configure "$@"
    cmake --build "$1" --parallel "$(nproc)"
}
