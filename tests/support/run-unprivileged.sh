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

# A checkout in a private folder (mktemp -d makes it 0700) is closed to
# nobody: run a copy of the program from a folder nobody can reach.
copy=
if ! as_nobody test -x "$program"; then
    copy=$(mktemp -d) || exit 1
    chmod 755 "$copy"
    cp "$program" "$copy/" || { rm -rf "$copy"; exit 1; }
    program="$copy/$(basename "$program")"
fi

cd / && as_nobody "$program" "$@"
status=$?
[ -n "$copy" ] && rm -rf "$copy"
exit $status
