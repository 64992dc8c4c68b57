#!/bin/sh
# Runs a test command as an unprivileged user when started as root, for whom
# file permissions do not bite; otherwise runs it as it is.
# The environment names that user too: the configuration-file lock is named
# after USER, and root's lock file is closed to nobody.
if [ "$(id -u)" = 0 ]; then
    exec setpriv --reuid=nobody --regid=nogroup --clear-groups env USER=nobody LOGNAME=nobody "$@"
fi
exec "$@"
