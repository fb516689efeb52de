# Shared by scripts/run and scripts/test: installs the Debian packages that are missing
# (as root, or through sudo) and configures the build directory. Sourced, not run.

VELNOK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VELNOK_BUILD="${VELNOK_ROOT}/build"

velnok_packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libcups2-dev libgtest-dev
    libgmock-dev libbenchmark-dev fonts-dejavu-core poppler-utils desktop-file-utils appstream
    shared-mime-info libxml2-utils qt6-svg-dev libxcb1-dev xvfb xauth)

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

# Configures build/ once; settings given as arguments (-DNAME=VALUE) are passed on at every
# call, the first one or not.
velnok_configure() {
    velnok_configure_dir "${VELNOK_BUILD}" "$@"
}

# The same for another build directory: velnok_configure_dir DIR [-DNAME=VALUE...]. A new
# directory is a RelWithDebInfo build unless the arguments say otherwise.
velnok_configure_dir() {
    local dir="$1"
    shift
    if [ ! -f "${dir}/build.ninja" ]; then
        cmake -S "${VELNOK_ROOT}" -B "${dir}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    elif [ $# -gt 0 ]; then
        cmake -S "${VELNOK_ROOT}" -B "${dir}" "$@" >/dev/null
    fi
}

velnok_build() {
    cmake --build "${VELNOK_BUILD}" "$@"
}

# A PDF printer through CUPS, for the test that prints through a real print queue. Only as
# root on Debian; anywhere else that test is skipped and says why.
VELNOK_PDF_PRINTER=VelnokPDF
velnok_pdf_printer() {
    if [ "$(id -u)" -ne 0 ] || [ ! -f /etc/debian_version ]; then
        echo "Not root on Debian: the test that prints through CUPS will be skipped."
        return 0
    fi
    velnok_install_missing cups cups-bsd printer-driver-cups-pdf || return 0
    pgrep -x cupsd >/dev/null || cupsd || return 0
    for _ in $(seq 50); do
        lpstat -r 2>/dev/null | grep -q "is running" && break
        sleep 0.2
    done
    lpstat -v "${VELNOK_PDF_PRINTER}" >/dev/null 2>&1 ||
        lpadmin -p "${VELNOK_PDF_PRINTER}" -E -v cups-pdf:/ \
            -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null || return 0
    velnok_previous_printer="$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')"
    lpadmin -d "${VELNOK_PDF_PRINTER}" || true
}

# Gives the default printer back to the one that was the default before the tests.
velnok_restore_printer() {
    if [ -n "${velnok_previous_printer:-}" ] && [ "${velnok_previous_printer}" != "${VELNOK_PDF_PRINTER}" ]; then
        lpadmin -d "${velnok_previous_printer}" || true
    fi
}
