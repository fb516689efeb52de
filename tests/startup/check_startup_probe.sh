#!/usr/bin/env bash
# check_startup_probe.sh PROGRAM PROBE: the start-up benchmark's probe, preloaded into the
# program on the X server that DISPLAY names, reports the first paint of the main window with
# the resident memory then, and ends the program. Without an X server: skipped (77).
set -uo pipefail
program="$1"
probe="$2"
if [ -z "${DISPLAY:-}" ]; then
    echo "needs a real X server (scripts/test runs this under Xvfb)"
    exit 77
fi
home="$(mktemp -d)"
trap 'rm -rf "${home}"' EXIT
line="$(env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb LD_PRELOAD="${probe}" \
    XDG_CONFIG_HOME="${home}/config" XDG_DATA_HOME="${home}/data" \
    timeout 30 "${program}" 2>"${home}/stderr")"
status=$?
if [ ${status} -ne 0 ] || ! [[ "${line}" =~ ^painted\ [1-9][0-9]*$ ]]; then
    echo "the probe reported '${line}' (exit ${status})"
    cat "${home}/stderr"
    exit 1
fi
echo "${line}"
