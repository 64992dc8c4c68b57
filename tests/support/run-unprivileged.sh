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

# Folders of root's, each with a file in it, in folders of nobody's: what a
# host once run with sudo leaves, and nobody cannot make. One is a data
# folder; the other a backup beside a data folder of nobody's.
folderWithFile() {
    mkdir -p -m 755 "$1" && echo '<preferences/>' > "$1/global.conf" && chmod 644 "$1/global.conf"
}
others=$(mktemp -d) || exit 1
folderWithFile "$others/data/Brisvane Labs" || exit 1
folderWithFile "$others/backup/Brisvane Labs.old" || exit 1
folderWithFile "$others/backup/Brisvane Labs" || exit 1
chown nobody:nogroup "$others" "$others/data" "$others/backup" || exit 1
chown -R nobody:nogroup "$others/backup/Brisvane Labs" || exit 1
export VANTELLE_DATA_FOLDER_OF_ANOTHER_USER="$others/data/Brisvane Labs"
export VANTELLE_BACKUP_OF_ANOTHER_USER="$others/backup/Brisvane Labs"

cd / && as_nobody "$program" "$@"
