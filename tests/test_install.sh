#!/usr/bin/env bash
# Installs into a temporary prefix, checks the tree and the validators, then runs the window
# from that prefix as an unprivileged user: the settings go to the user's configuration
# folder, since the folder of the programs cannot be written, and come back at the next start.
#   test_install.sh BUILD_DIR SETTINGS_PROBE
set -euo pipefail
build="$1"
probe="$2"
prefix=$(mktemp -d /tmp/tavrik-install-XXXXXX)
home=$(mktemp -d /tmp/tavrik-home-XXXXXX)
trap 'rm -rf "$prefix" "$home"' EXIT
chmod 755 "$prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/tavrik bin/tavrik-cli bin/tavrik-analyser-sim \
    share/applications/org.tavrik.Tavrik.desktop \
    share/icons/hicolor/scalable/apps/org.tavrik.Tavrik.svg \
    share/metainfo/org.tavrik.Tavrik.metainfo.xml share/man/man1/tavrik-cli.1.gz \
    share/man/man1/tavrik.1.gz share/man/man1/tavrik-analyser-sim.1.gz; do
    [ -e "$prefix/$f" ] || { echo "missing: $f"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/org.tavrik.Tavrik.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.tavrik.Tavrik.metainfo.xml"
"$prefix/bin/tavrik-cli" --version | grep -q "^tavrik-cli [0-9]"
for page in "$prefix"/share/man/man1/*.1.gz; do
    man -l "$page" >/dev/null 2>&1 || { echo "manual page does not format: $page"; exit 1; }
done

# Run as root, the installed copy still keeps its settings in the user's folder: nothing is
# written beside the programs, where no package owns it.
roothome=$(mktemp -d /tmp/tavrik-root-XXXXXX)
trap 'rm -rf "$prefix" "$home" "$roothome"' EXIT
cp "$probe" "$prefix/bin/settings_probe"
asroot=$(env -i HOME="$roothome" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
    "$prefix/bin/settings_probe" uncheck 2>/dev/null)
[ "$asroot" = "$roothome/.config/tavrik/config.ini 1" ] || { echo "as root: $asroot"; exit 1; }
[ ! -e "$prefix/bin/config.ini" ] || { echo "settings beside the installed program (root)"; exit 1; }
# A config.ini already standing beside the program is used as it is.
printf '[show]\r\nswr=0\r\n' > "$prefix/bin/config.ini"
beside=$(env -i HOME="$roothome" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
    "$prefix/bin/settings_probe" show 2>/dev/null)
[ "$beside" = "$prefix/bin/config.ini 0" ] || { echo "beside: $beside"; exit 1; }
rm "$prefix/bin/config.ini"

if ! setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    echo "skipping the settings check: setpriv cannot run as another user here"
    exit 0
fi
chown -R 65534:65534 "$home"
run() {
    env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
        setpriv --reuid=65534 --regid=65534 --clear-groups "$prefix/bin/settings_probe" "$@" 2>/dev/null
}
first=$(run uncheck)
[ "$first" = "$home/.config/tavrik/config.ini 1" ] || { echo "first start: $first"; exit 1; }
[ -f "$home/.config/tavrik/config.ini" ] || { echo "no settings file in the configuration folder"; exit 1; }
[ ! -e "$prefix/bin/config.ini" ] || { echo "settings beside the installed program"; exit 1; }
second=$(run show)
[ "$second" = "$home/.config/tavrik/config.ini 0" ] || { echo "second start: $second"; exit 1; }
# A config.ini that root left beside the programs is not this user's: theirs stays in their
# own folder, and closing writes there.
printf '[show]\r\nswr=1\r\n' > "$prefix/bin/config.ini"
chmod 644 "$prefix/bin/config.ini"
third=$(run show)
[ "$third" = "$home/.config/tavrik/config.ini 0" ] || { echo "root's file beside: $third"; exit 1; }

# A copy outside an install prefix (an unpacked folder) keeps its settings beside it whatever
# their permissions: a read-only file is read, reported at closing and left as it was; an
# unreadable one is reported at start-up and never replaced by the user's folder.
unpacked=$(mktemp -d /tmp/tavrik-unpacked-XXXXXX)
trap 'rm -rf "$prefix" "$home" "$roothome" "$unpacked"' EXIT
cp "$probe" "$unpacked/settings_probe"
printf '[show]\r\nswr=0\r\n' > "$unpacked/config.ini"
chown -R 65534:65534 "$unpacked"
chmod 444 "$unpacked/config.ini"
before=$(md5sum < "$unpacked/config.ini")
runbeside() {
    env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
        setpriv --reuid=65534 --regid=65534 --clear-groups "$unpacked/settings_probe" "$@" 2>"$unpacked/err"
}
readonly=$(runbeside uncheck)
[ "$readonly" = "$unpacked/config.ini 0" ] || { echo "read-only beside: $readonly"; exit 1; }
grep -q "Unable to write to $unpacked/config.ini" "$unpacked/err" || { echo "read-only not reported: $(cat "$unpacked/err")"; exit 1; }
grep -q "stayed open" "$unpacked/err" || { echo "the window closed over unsaved settings"; exit 1; }
[ "$(md5sum < "$unpacked/config.ini")" = "$before" ] || { echo "read-only file changed"; exit 1; }
chmod 200 "$unpacked/config.ini"
unreadable=$(runbeside show)
[ "$unreadable" = "$unpacked/config.ini 1" ] || { echo "unreadable beside: $unreadable"; exit 1; }
grep -q "Не удалось прочитать файл $unpacked/config.ini" "$unpacked/err" || { echo "unreadable not reported: $(cat "$unpacked/err")"; exit 1; }
grep -q "stayed open" "$unpacked/err" && { echo "closing an unread file kept the window"; exit 1; }
[ "$(md5sum < "$unpacked/config.ini")" = "$before" ] || { echo "unreadable file changed"; exit 1; }
echo "installed tree, validators and settings folder: ok"
