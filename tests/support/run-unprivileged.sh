#!/bin/sh
# Runs a test program as an unprivileged user when started as root, for whom
# file permissions do not bite; otherwise runs it as it is.
# The environment names that user too: the configuration-file lock is named
# after USER, and root's lock file is closed to nobody.
if [ "$(id -u)" != 0 ]; then
    exec "$@"
fi

as_nobody() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups env USER=nobody LOGNAME=nobody "$@"
}

program=$1
shift

copy=
others=
trap 'rm -rf "$copy" "$others"' EXIT

# A checkout in a private folder (mktemp -d makes it 0700) is closed to
# nobody: run a copy of the program from a folder nobody can reach.
if ! as_nobody test -x "$program"; then
    copy=$(mktemp -d) || exit 1
    chmod 755 "$copy"
    cp "$program" "$copy/" || exit 1
    program="$copy/$(basename "$program")"
fi

# A data folder of root's, with a file in it, in a folder of nobody's: what
# a host once run with sudo leaves, and nobody cannot make.
others=$(mktemp -d) || exit 1
mkdir -m 755 "$others/Brisvane Labs" || exit 1
echo '<preferences/>' > "$others/Brisvane Labs/global.conf" || exit 1
chmod 644 "$others/Brisvane Labs/global.conf"
chown nobody:nogroup "$others" || exit 1
export VANTELLE_DATA_FOLDER_OF_ANOTHER_USER="$others/Brisvane Labs"

cd / && as_nobody "$program" "$@"
