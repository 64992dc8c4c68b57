#!/bin/sh
# Runs a test command as an unprivileged user when started as root, for whom
# file permissions do not bite; otherwise runs it as it is.
if [ "$(id -u)" = 0 ]; then
    exec setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
fi
exec "$@"
