#!/bin/sh
# Makes the folder GNOME Shell loads an extension from, for the shell that
# will run it, and prints its path:
#
#     sh install-extension.sh [-s MAJOR] EXTENSIONS_DIR [SOURCE_DIR]
#
# e.g. for this user: sh install-extension.sh ~/.local/share/gnome-shell/extensions
#
# SOURCE_DIR (default tethra@tethra beside this script) holds the
# extension's ES modules and its metadata.json.in; its name is the UUID.
# Every GNOME Shell loads a file named extension.js, a script up to 44 and
# an ES module from 45 on, so the folder EXTENSIONS_DIR/UUID gets the
# modules, the entry for MAJOR as extension.js, shell_calls.js, and
# metadata.json listing the versions that entry serves. MAJOR is GNOME
# Shell's major version, by default the installed gnome-shell's. A folder
# already there is replaced.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
usage="usage: sh install-extension.sh [-s MAJOR] EXTENSIONS_DIR [SOURCE_DIR]"
major=
while getopts s: option; do
    case $option in
        s) major=$OPTARG ;;
        *) echo "$usage" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "$usage" >&2
    exit 2
fi
extensions=$1
source=$(cd "${2:-$here/tethra@tethra}" && pwd)
if [ -z "$major" ]; then
    if ! version=$(gnome-shell --version 2>/dev/null); then
        echo "install-extension.sh: gnome-shell is not installed here; give its major version with -s MAJOR" >&2
        exit 1
    fi
    major=$(echo "$version" | sed -n 's/^GNOME Shell \([0-9][0-9]*\).*/\1/p')
fi

# The versions each entry serves, as its metadata lists them.
case $major in
    42 | 43 | 44) entry=extension-42.js; versions='"42", "43", "44"' ;;
    45 | 46 | 47 | 48 | 49 | 50 | 51) entry=extension-45.js; versions='"45", "46", "47", "48", "49", "50", "51"' ;;
    *)
        echo "install-extension.sh: GNOME Shell '$major' is not one of the versions this extension serves (42 to 51)" >&2
        exit 1
        ;;
esac

target=$extensions/$(basename "$source")
mkdir -p "$extensions"
rm -rf "$target"
mkdir "$target"
for file in "$source"/*; do
    case $file in
        */metadata.json.in) sed "s/@SHELL_VERSIONS@/[$versions]/" "$file" >"$target/metadata.json" ;;
        *) cp -R "$file" "$target/" ;;
    esac
done
cp "$here/shell_calls.js" "$target/shell_calls.js"
cp "$here/$entry" "$target/extension.js"
echo "$target"
