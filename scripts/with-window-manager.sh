#!/usr/bin/env bash
# Runs a command on the current X display (an Xvfb) with openbox beside it, as
# on a desktop: without a window manager JUCE's window-manager queries raise X
# errors that no user sees, and the tests fail on every X error.
set -uo pipefail

openbox --sm-disable > /dev/null 2>&1 &
wm=$!

# openbox has taken the screen once it names itself on the root window.
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
done

"$@"
status=$?

kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
