# Shared by the scripts: the Debian packages the project needs, and the build.
PACKAGES="cmake g++ make qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n desktop-file-utils appstream man-db qt6-serialport-dev libqcustomplot-dev libqcustomplot2.1-qt6 fonts-dejavu-core libgtest-dev libbenchmark-dev qt6-websockets-dev libqrencode-dev pkg-config qt6-multimedia-dev libqt6sql6-sqlite nec2c"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Installs what is missing when run as root; otherwise names the command and stops.
ensure_packages() {
    local missing="" p
    for p in $PACKAGES "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install -y$missing" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -q $missing || { apt-get update -q && apt-get install -y -q $missing; }
}

# The cross compiler, Wine and GoogleTest's sources, for scripts/test --windows.
ensure_windows_packages() {
    PACKAGES="cmake make g++-mingw-w64-x86-64-posix wine wine64 googletest" ensure_packages
}

# configure DIR [cmake options...]
configure() {
    local dir="$1"; shift
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}
