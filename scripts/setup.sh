# Shared by scripts/run and scripts/test: installs the Debian packages that are missing
# (as root, or through sudo) and configures the build directory. Sourced, not run.

VELNOK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VELNOK_BUILD="${VELNOK_ROOT}/build"

velnok_packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libcups2-dev libgtest-dev
    libgmock-dev fonts-dejavu-core poppler-utils desktop-file-utils appstream)

velnok_install_missing() {
    local missing=()
    for p in "${velnok_packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Please install as root: ${missing[*]}" >&2; return 1; }
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
}

velnok_configure() {
    if [ ! -f "${VELNOK_BUILD}/build.ninja" ]; then
        cmake -S "${VELNOK_ROOT}" -B "${VELNOK_BUILD}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
}

velnok_build() {
    cmake --build "${VELNOK_BUILD}" "$@"
}
