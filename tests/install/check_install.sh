#!/usr/bin/env bash
# Installs a built tree into a scratch prefix and checks the layout a desktop needs: the
# program and the print module it loads, its menu entry, the icon in every size and the
# metainfo, and nothing else.
# Usage: check_install.sh <cmake> <build dir> <app id> <version>
set -uo pipefail

cmake_command=$1 build_dir=$2 app_id=$3 version=$4

prefix=$(mktemp -d "${TMPDIR:-/tmp}/velnok-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! out=$("$cmake_command" --install "$build_dir" --prefix "$prefix" 2>&1); then
    echo "$out"
    echo "FAIL: cmake --install"
    exit 1
fi

bin=bin/velnok
# The program loads its print module from the lib dir the build was configured with.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
print_module=${libdir:-lib}/velnok/libvelnok_print.so
desktop=share/applications/$app_id.desktop
metainfo=share/metainfo/$app_id.metainfo.xml
mimetypes=share/mime/packages/$app_id.xml
icon_sizes=(16 32 48 64 128 256)
tool=bin/velnok-tool
manpages=(share/man/man1/velnok.1.gz share/man/man1/velnok-tool.1.gz)
copyright=share/doc/velnok/copyright
expected=("$bin" "$print_module" "$tool" "${manpages[@]}" "$copyright" "$desktop" "$metainfo"
    "$mimetypes" "share/icons/hicolor/scalable/apps/$app_id.svg")
for n in "${icon_sizes[@]}"; do
    expected+=("share/icons/hicolor/${n}x${n}/apps/$app_id.png")
done

# Exactly these files: a missing rule and a stray one (a tool, a test library) both show here.
# The type database that the install step rebuilds is the system's, not ours.
installed=$(cd "$prefix" && find . -type f -printf '%P\n' |
    awk '!/^share\/mime\// || /^share\/mime\/packages\//' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
if [ "$installed" != "$wanted" ]; then
    fail "installed files differ from the expected layout (< installed, > expected):"
    diff <(echo "$installed") <(echo "$wanted") | grep '^[<>]'
fi

[ -x "$prefix/$bin" ] || fail "$bin is not executable"
# The tool needs no display: it must run with none.
if [ -x "$prefix/$tool" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/$tool" --version |
        grep -qx "velnok-tool $version" || fail "$tool --version does not print its version"
else
    fail "$tool is not executable"
fi
for manpage in "${manpages[@]}"; do
    [ -f "$prefix/$manpage" ] || continue
    gzip -t "$prefix/$manpage" 2>/dev/null || fail "$manpage is not compressed with gzip"
    if command -v man >/dev/null; then
        warnings=$(MANWIDTH=80 man --warnings -l "$prefix/$manpage" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$manpage: $warnings"
    fi
    # Every page it refers to is installed too.
    for seen in $(gzip -dc "$prefix/$manpage" | grep -o '^\.BR [a-z-]* ([0-9])' | awk '{ print $2 }'); do
        [ -f "$prefix/share/man/man1/$seen.1.gz" ] || fail "$manpage refers to $seen(1), not installed"
    done
done
# A plain install rebuilds the type database, so file managers know missions at once.
if command -v update-mime-database >/dev/null; then
    [ -f "$prefix/share/mime/application/x-xwing-mission.xml" ] ||
        fail "cmake --install did not run update-mime-database"
fi
# Printing must not be what the program pays for at start: only the module links it.
if command -v ldd >/dev/null && [ -f "$prefix/$print_module" ]; then
    ldd "$prefix/$bin" | grep -q 'libQt6PrintSupport' && fail "$bin links Qt's printer support"
    ldd "$prefix/$print_module" | grep -q 'not found' &&
        fail "$print_module needs libraries that are not there: $(ldd "$prefix/$print_module" | grep 'not found')"
fi

# A PNG's width and height sit big-endian at bytes 16..23; each size folder must hold its size.
for n in "${icon_sizes[@]}"; do
    png=$prefix/share/icons/hicolor/${n}x${n}/apps/$app_id.png
    [ -f "$png" ] || continue
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    if [ "$w" != "$n" ] || [ "$h" != "$n" ]; then fail "${n}x${n} icon is ${w}x${h}"; fi
done

# The three files name each other; a renamed one breaks the menu entry or the software centre.
if [ -f "$prefix/$desktop" ]; then
    grep -qx "Icon=$app_id" "$prefix/$desktop" || fail "$desktop does not use Icon=$app_id"
    grep -qx "Exec=velnok %f" "$prefix/$desktop" || fail "$desktop does not start Exec=velnok %f"
    grep -qx "MimeType=application/x-xwing-mission;" "$prefix/$desktop" ||
        fail "$desktop does not open application/x-xwing-mission"
fi
if [ -f "$prefix/$metainfo" ]; then
    grep -q "<id>$app_id</id>" "$prefix/$metainfo" || fail "$metainfo lacks <id>$app_id</id>"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$prefix/$metainfo" ||
        fail "$metainfo does not launch $app_id.desktop"
    grep -q "<release version=\"$version\"" "$prefix/$metainfo" ||
        fail "$metainfo has no release $version (the project's version)"
fi

if command -v desktop-file-validate >/dev/null; then
    # It prints warnings but only fails on errors; both count here. Hints are advice.
    out=$(desktop-file-validate "$prefix/$desktop" 2>&1 | grep -v ': hint: ')
    [ -z "$out" ] || fail "desktop-file-validate: $out"
else
    echo "SKIP desktop-file-validate: not installed (Debian package desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null; then
    # validate-tree also checks that the desktop entry the metainfo launches is installed.
    out=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) ||
        fail "appstreamcli validate-tree: $out"
else
    echo "SKIP appstreamcli validate-tree: not installed (Debian package appstream)"
fi

# The type of mission files: well-formed, read without complaint by the desktop's own tool,
# and given to mission names in any case. (Debian ships no schema for these files.)
if [ -f "$prefix/$mimetypes" ]; then
    if command -v xmllint >/dev/null; then
        out=$(xmllint --noout "$prefix/$mimetypes" 2>&1) || fail "xmllint $mimetypes: $out"
    else
        echo "SKIP xmllint: not installed (Debian package libxml2-utils)"
    fi
    if command -v update-mime-database >/dev/null; then
        mime_home=$prefix/mime-check
        mkdir -p "$mime_home/mime/packages"
        cp "$prefix/$mimetypes" "$mime_home/mime/packages/"
        # With the folder on the search path it prints nothing but errors.
        out=$(XDG_DATA_HOME=$mime_home XDG_DATA_DIRS=$mime_home \
            update-mime-database "$mime_home/mime" 2>&1)
        [ -z "$out" ] || fail "update-mime-database $mimetypes: $out"
        # The type globs2 gives a file name: globs match in any case unless marked "cs".
        type_of() {
            local weight type glob flags
            while IFS=: read -r weight type glob flags; do
                [[ $weight == \#* ]] && continue
                if [[ ,$flags, == *,cs,* ]]; then
                    [[ $1 == $glob ]] && { echo "$type"; return; }
                else
                    [[ ${1,,} == ${glob,,} ]] && { echo "$type"; return; }
                fi
            done <"$mime_home/mime/globs2"
        }
        for name in mission.xwi MISSION.XWI Battle.Xwi; do
            [ "$(type_of "$name")" = application/x-xwing-mission ] ||
                fail "$mimetypes: $name is not application/x-xwing-mission"
        done
        [ -z "$(type_of mission.xwi.bak)" ] || fail "$mimetypes: mission.xwi.bak has a type"
    else
        echo "SKIP update-mime-database: not installed (Debian package shared-mime-info)"
    fi
fi

[ "$failures" -eq 0 ] || exit 1
echo "Installed layout OK: ${#expected[@]} files"
