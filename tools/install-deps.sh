#!/usr/bin/env bash
# Installs the Debian packages the textbook needs to build, run and be tested.
# Only what is missing is installed; apt-get runs through sudo when not root.
set -euo pipefail

build_pkgs=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-multimedia-dev libgstreamer1.0-dev
  libgl-dev libxapian-dev libgumbo-dev libfontconfig-dev libglib2.0-dev
  libzip-dev libpoppler-cpp-dev
  npm
)
run_pkgs=(
  libqt6webenginecore6-bin libxapian30 libgumbo1 libzip4 libpoppler-cpp0v5
  timgm6mb-soundfont  # the instruments GStreamer's MIDI decoder plays a page's tune with
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-libav gstreamer1.0-alsa gstreamer1.0-pulseaudio gstreamer1.0-x
  fonts-urw-base35 fonts-dancingscript fonts-dejavu-core
  xdg-utils qt6-translations-l10n
)
test_pkgs=(
  xvfb xauth openbox xdotool wmctrl x11-utils x11-xserver-utils imagemagick
  python3 gstreamer1.0-tools ffmpeg procps psmisc iproute2 util-linux
  appstream desktop-file-utils dpkg-dev debhelper file debootstrap lintian
  libglib2.0-bin shared-mime-info tint2 vmtouch
  mutter xwayland qt6-wayland dbus
  dbus-daemon at-spi2-core python3-pyatspi
  clang clang-tidy clang-format
  libclang-rt-14-dev  # libFuzzer for tools/run-fuzz.sh
  python3-pyflakes shellcheck gdb clazy
)

# Redrawing the pictures and the icon (tools/assetgen), which the build does not do.
asset_pkgs=(qt6-svg-dev)

want=("${build_pkgs[@]}" "${run_pkgs[@]}")
case "${1:-}" in
  --test) want+=("${test_pkgs[@]}") ;;
  --assets) want+=("${asset_pkgs[@]}") ;;
esac

missing=()
for p in "${want[@]}"; do
  # npm that came with a Node.js of its own is as good as Debian's (which would conflict).
  [ "$p" = npm ] && command -v npm >/dev/null && continue
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
