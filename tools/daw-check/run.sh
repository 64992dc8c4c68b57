#!/usr/bin/env bash
# The plug-in in Ardour 7's GUI, as a user drives it: opens the editor from
# the mixer, goes full screen and back five times (button, menu, Escape),
# chooses presets from Ardour's processor menu while playing and stopped,
# presses Space after a click in the editor, closes and reopens the editor 30
# times, and compares Ardour's CPU with the editor closed against never opened.
# Fails on an Ardour exit, a hang (no screen change for 2 s while playing) or an
# X error in Ardour's log. Built on ../shared/ardour-kit (see its README).
#
# Then it opens, uses and closes each preset dialog and the instance-name
# dialog, switches help mode on and off (also across closing and reopening the
# editor), shows every settings page, exports and imports the local data
# through the file chooser, and uses the share window.
#
# Usage: tools/daw-check/run.sh [BUNDLE.vst3]   (default: the Release build's bundle)
# Needs: ardour xvfb openbox xdotool wmctrl imagemagick x11-utils x42-plugins bc
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
kit=${ARDOUR_KIT:-$root/../shared/ardour-kit}
bundle=${1:-$root/build/BvrVantelle_artefacts/Release/VST3/BVR Vantelle.vst3}
export ARDOUR_KIT_WORK=${ARDOUR_KIT_WORK:-${TMPDIR:-/tmp}/vantelle-daw-check}

"$root/scripts/install-deps.sh" --daw-check > /dev/null || { echo "daw-check: could not install what it needs"; exit 2; }
[ -x "$kit/start.sh" ] || { echo "daw-check: no ardour-kit at $kit"; exit 2; }
[ -d "$bundle" ] || { echo "daw-check: no bundle at $bundle"; exit 2; }

passed=0 failed=0
pass() { echo "  ok   $*"; passed=$((passed + 1)); }
fail() { echo "  FAIL $*"; failed=$((failed + 1)); }
check() { local what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }

# A state a user waits for: checked twice a second for up to ten seconds
# (software OpenGL draws a full-screen frame slowly, the more so on a busy machine).
within10s() { local i; for i in $(seq 1 20); do "$@" && return 0; sleep 0.5; done; return 1; }

finish() {
    "$kit/stop.sh" > /dev/null 2>&1
    echo "daw-check: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit $?
}

"$kit/start.sh" "$bundle" > "$ARDOUR_KIT_WORK.start.log" 2>&1 || { cat "$ARDOUR_KIT_WORK.start.log"; fail "Ardour starts"; finish; }
source "$ARDOUR_KIT_WORK/env"
shots=$ARDOUR_KIT_WORK/shots

# --- What a user and a watchdog see ----------------------------------------------------------
alive()      { kill -0 "$ARDOUR_PID" 2>/dev/null; }
noXErrors()  { ! grep -q "X Window System error" "$ARDOUR_LOG"; }
healthy()    { alive && noXErrors; }
shot()       { import -window root -crop "$1" +repage png:- 2>/dev/null | md5sum; }
# The clock moves while playing; the buses' meters move (noise) whenever Ardour's GUI runs.
clockMoves() { local a b; a=$(shot 330x40+490+45); sleep 1; b=$(shot 330x40+490+45); [ "$a" != "$b" ]; }
notHung()    { local a b; a=$(shot 1920x1080+0+0); sleep 2; b=$(shot 1920x1080+0+0); [ "$a" != "$b" ]; }
playing()    { clockMoves; }
stopped()    { ! clockMoves; }
cpuShare()   { local hz a b; hz=$(getconf CLK_TCK); a=$(awk '{print $14+$15}' "/proc/$ARDOUR_PID/stat")
               sleep 5; b=$(awk '{print $14+$15}' "/proc/$ARDOUR_PID/stat"); echo "scale=2; ($b - $a) / $hz / 5" | bc; }

editorTitle="NoiseBus: BVR Vantelle"
pluginInMixer=(448 247)              # the plug-in in NoiseBus's processor box, mixer maximised
editorOpen()       { wmctrl -l | grep -q "$editorTitle"; }
fullScreenShown()  { wmctrl -lG | awk '$3 == 0 && $4 == 0 && $5 == 1920 && $6 == 1080' | grep -q .; }
notFullScreen()    { ! fullScreenShown; }
# JUCE takes a press for a click on a button once the pointer has arrived there.
clickAt()          { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool click "${3:-1}"; }
clickMain()        { clickAt 1000 150; sleep 0.3; }
openEditor()       { xdotool mousemove "${pluginInMixer[@]}"; sleep 0.2; xdotool click --repeat 2 --delay 80 1; sleep 1.5; }
closeEditor()      { wmctrl -c "$editorTitle"; sleep 0.8; }

# The editor's own window (the plug-in's 734 x 539 child of Ardour's window): its screen position.
editorOrigin() {
    local id
    id=$(wmctrl -l | awk -v t="$editorTitle" 'index($0, t) { print $1; exit }')
    xwininfo -id "$id" -tree | awk '/734x539\+0\+/ { split($NF, p, "+"); print p[2], p[3]; exit }'
}

# The editor's context menu, from a right click on its plot: the seventh item is
# "Fullscreen", or "Exit Fullscreen" in full screen. Up goes to the last item
# whether or not the pointer highlighted the first, Down wraps round to the first.
menuFullScreen() { clickAt "$1" "$2" 3; sleep 0.7; xdotool key Up Down Down Down Down Down Down Down Return; }

# Ardour's processor menu: Presets, then the item n places above the submenu's last
# (its first items change with the preset loaded; the last is the 30th user slot).
hostPreset() { clickAt "${pluginInMixer[@]}" 3; sleep 0.7; xdotool key Right; sleep 0.3; xdotool key End
               local i; for ((i = 0; i < $1; ++i)); do xdotool key Up; done; xdotool key Return; sleep 1; }

saveAndReadFrequency() {
    clickMain; xdotool key ctrl+s; sleep 1.5
    python3 "$kit/params.py" "$SESS/sess.ardour" | grep -o "Frequency=[0-9.]*" | head -1
}

# --- The checks ------------------------------------------------------------------------------
echo "daw-check: Ardour on $DISPLAY, log $ARDOUR_LOG"
xdotool key alt+m; sleep 2
clickMain; xdotool key space; sleep 1
check "transport plays" playing
neverOpened=$(cpuShare)
echo "  Ardour's CPU, editor never opened: $neverOpened of a core"

openEditor
check "the editor opens from the mixer" editorOpen
wmctrl -r "$editorTitle" -e 0,700,300,-1,-1; sleep 1
read -r ex ey < <(editorOrigin)
[ -n "${ex:-}" ] || { fail "the editor's window is found"; finish; }
import -window root "$shots/editor.png"

# Full screen five times in and out: in by the button or the menu, out by Escape, the
# button (at its place in a 1920 pixel wide full screen) or the menu.
for round in 1 2 3 4 5; do
    if (( round % 2 )); then clickAt $((ex + 668)) $((ey + 14)); how="button"
    else menuFullScreen $((ex + 300)) $((ey + 200)); how="menu"; fi
    check "full screen $round in by the $how" within10s fullScreenShown
    sleep 1
    import -window root "$shots/fullscreen_$round.png"
    case $((round % 3)) in
        1) xdotool key Escape; how="Escape" ;;
        2) clickAt $((1920 - 66)) 14; how="button" ;;
        0) menuFullScreen 900 500; how="menu" ;;
    esac
    check "full screen $round out by $how" within10s notFullScreen
    check "Ardour alive without an X error after full screen $round" healthy
done

# Space after a click in the editor reaches Ardour's transport.
clickAt $((ex + 400)) $((ey + 200)); sleep 0.5
xdotool key space; sleep 0.5
check "Space after a click in the editor stops the transport" stopped
clickAt $((ex + 400)) $((ey + 200)); sleep 0.5
xdotool key space; sleep 0.5
check "and starts it again" playing

# Dialogs, help and settings, used as a user uses them; every window is the plug-in's own,
# which the window manager lists without a client machine, newest last.
newestDialog()   { wmctrl -lG | awk '$7 == "N/A" { print $3, $4, $5, $6 }' | tail -1; }
dialogCount()    { wmctrl -l | awk '$3 == "N/A"' | wc -l; }
noDialog()       { [ "$(dialogCount)" -eq 0 ]; }
dialogShown()    { [ "$(dialogCount)" -ge 1 ]; }
# The names of the stored presets (a deleted one stays in the file, marked deleted).
userPresets()    { python3 -c 'import sys, xml.etree.ElementTree as x
try: print(" ".join(p.get("_Name_", "") for p in x.parse(sys.argv[1]).iter("preset") if p.get("_Deleted_") != "1"))
except Exception: pass' "$HOME/.config/Brisvane Labs/BVR Vantelle.conf"; }
# The preset box's state menu, then its item at a height below the editor's top.
stateMenu()      { clickAt $((ex + 170)) $((ey + 14)) 3; sleep 0.8; clickAt $((ex + 169)) $((ey + $1)); sleep 1; }
typeInto()       { clickAt "$1" "$2"; sleep 0.3; xdotool key ctrl+a; xdotool type --delay 40 "$3"; sleep 0.3; xdotool key Return; sleep 1.2; }
confirmDialog()  { local x y w h; read -r x y w h < <(newestDialog); clickAt $((x + w - 70)) $((y + h - 27)); sleep 1.2; }
closeDialog()    { local x y w h; read -r x y w h < <(newestDialog); clickAt $((x + w - 24)) $((y + 16)); sleep 1; }
nameDialog()     { local x y w h; read -r x y w h < <(newestDialog); typeInto $((x + 230)) $((y + 107)) "$1"; }

stateMenu 68; check "the create dialog opens" within10s dialogShown
nameDialog "Daw Check"
check "a preset is created" grep -q 'Daw Check' <<< "$(userPresets)"
stateMenu 89; check "the overwrite dialog opens" within10s dialogShown
nameDialog "Daw Check Two"
check "the preset is renamed and overwritten" grep -q 'Daw Check Two' <<< "$(userPresets)"
stateMenu 110; check "the delete dialog opens" within10s dialogShown
import -window root "$shots/dialog_delete.png"
confirmDialog
check "the preset is deleted" test -z "$(grep 'Daw Check' <<< "$(userPresets)")"
stateMenu 141; check "the store-default dialog opens" within10s dialogShown; confirmDialog
stateMenu 162; check "the revert-default dialog opens" within10s dialogShown; confirmDialog
check "the dialogs close" noDialog
menuInstance() { clickAt $((ex + 300)) $((ey + 200)) 3; sleep 0.7; xdotool key Up Up Up Up Return; sleep 1; }
menuInstance; check "the instance-name dialog opens" within10s dialogShown
nameDialog "Check Bus"
check "and closes on Return" noDialog
check "Ardour alive without an X error after the preset dialogs" healthy

# Help mode: a tip (a window of its own, over the others) shows over the Freq dial after a
# rest there, and goes with help mode.
tipShown() {
    local id
    for id in $(xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
        xwininfo -id "$id" 2>/dev/null | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } /Map State: IsViewable/ { v = 1 }
                                               /Override Redirect State: yes/ { o = 1 } END { exit ! (v && o && w > 200 && h > 60) }' && return 0
    done
    return 1
}
noTip() { ! tipShown; }
clickAt $((ex + 693)) $((ey + 14)); sleep 0.5
xdotool mousemove $((ex + 220)) $((ey + 470)); sleep 0.3; xdotool mousemove $((ex + 222)) $((ey + 472))
check "in help mode a tip shows over the Freq dial" within10s tipShown
import -window root "$shots/help_tip.png"
clickAt $((ex + 693)) $((ey + 14)); sleep 1
check "help mode switches off, the tip goes" within10s noTip
check "Ardour alive without an X error after help mode" healthy

# --- Help after a hide/show (help tips): help on and a tip shown; the editor closed and
# reopened from the mixer; a tip shows again without help mode being toggled.
clickAt $((ex + 693)) $((ey + 14)); sleep 0.5
xdotool mousemove $((ex + 220)) $((ey + 470)); sleep 0.3; xdotool mousemove $((ex + 222)) $((ey + 472))
check "help on: a tip shows over the Freq dial" within10s tipShown
closeEditor
check "the tip goes with the closed editor" within10s noTip
openEditor
check "the editor reopens in help mode" editorOpen
read -r ex ey < <(editorOrigin)
xdotool mousemove $((ex + 220)) $((ey + 470)); sleep 0.3; xdotool mousemove $((ex + 222)) $((ey + 472))
check "after the reopening a tip shows again without toggling help" within10s tipShown
import -window root "$shots/help_tip_reopened.png"
clickAt $((ex + 693)) $((ey + 14)); sleep 1
check "help mode switches off, the tip goes" within10s noTip
check "Ardour alive without an X error after help across a hide/show" healthy
# --- end of help after a hide/show

# Settings: every page, an export and an import through the file chooser.
clickAt $((ex + 718)) $((ey + 14)); check "the settings window opens" within10s dialogShown
read -r sx sy sw sh < <(newestDialog)
for page in 0 1 2 3 4 5 6; do
    clickAt $((sx + 35)) $((sy + 58 + 23 * page)); sleep 0.6
    import -window root -crop "${sw}x${sh}+$sx+$sy" "$shots/settings_$page.png"
done
check "the seven settings pages show" healthy
package=$ARDOUR_KIT_WORK/daw-check.zip; rm -f "$package"
chooseFile() { local x y w h; sleep 1.5; read -r x y w h < <(newestDialog); typeInto $((x + 232)) $((y + 438)) "$1"; xdotool key Return; sleep 2; }
clickAt $((sx + 35)) $((sy + 127)); sleep 0.6
clickAt $((sx + 233)) $((sy + 246)); chooseFile "$package"
check "local data exported through the file chooser" test -s "$package"
xdotool key Return; sleep 1
clickAt $((sx + 233)) $((sy + 339)); chooseFile "$package"
check "and imported again" test -d "$HOME/.config/Brisvane Labs.old"
xdotool key Return; sleep 1
closeDialog; check "the settings window closes" noDialog

# The share window: a name typed, the code copied.
stateMenu 235; check "the share window opens" within10s dialogShown
read -r hx hy hw hh < <(newestDialog)
clickAt $((hx + 220)) $((hy + 62)); xdotool type --delay 40 "Shared"; sleep 0.5
clickAt $((hx + 113)) $((hy + 371)); sleep 0.5
import -window root "$shots/share.png"
closeDialog; check "the share window closes" noDialog
check "Ardour alive without an X error after settings and sharing" healthy

# The host's keys still work after all of that.
clickAt $((ex + 400)) $((ey + 200)); sleep 0.5; xdotool key space; sleep 0.5
check "Space after the dialogs stops the transport" stopped
clickAt $((ex + 400)) $((ey + 200)); sleep 0.5; xdotool key space; sleep 0.5
check "and starts it again" playing

# Five presets from Ardour's processor menu, playing and stopped; the host reads the new values.
defaultFrequency=$(saveAndReadFrequency)
declare -A presetItem=([Default]=36 [Sharp Center]=34 [Smooth Widener]=33)
for step in "Sharp Center:playing" "Default:playing" "Smooth Widener:stopped" "Default:stopped" "Sharp Center:playing"; do
    name=${step%%:*} state=${step##*:}
    clickMain
    if [ "$state" = stopped ] && playing; then xdotool key space; sleep 0.5; fi
    if [ "$state" = playing ] && ! playing; then xdotool key space; sleep 0.5; fi
    hostPreset "${presetItem[$name]}"
    check "preset \"$name\" from Ardour's menu ($state): Ardour not hung" notHung
    check "preset \"$name\" ($state): Ardour alive without an X error" healthy
    frequency=$(saveAndReadFrequency)
    if [ "$name" = Default ]; then check "Ardour reads the values of \"$name\" ($frequency)" test "$frequency" = "$defaultFrequency"
    else check "Ardour reads the values of \"$name\" ($frequency)" test "$frequency" != "$defaultFrequency"; fi
done
clickMain; playing || { xdotool key space; sleep 0.5; }

# Close and reopen thirty times.
reopened=0
for i in $(seq 1 30); do
    closeEditor; openEditor
    editorOpen && reopened=$((reopened + 1))
done
check "the editor closes and reopens 30 times ($reopened)" test "$reopened" -eq 30
check "Ardour alive without an X error after 30 closes" healthy

closeEditor
check "transport still plays" playing
closed=$(cpuShare)
echo "  Ardour's CPU, editor closed: $closed of a core (never opened: $neverOpened)"
check "a closed editor costs no more than one never opened" test "$(echo "$closed <= $neverOpened * 1.5 + 0.15" | bc)" -eq 1
check "Ardour alive without an X error at the end" healthy

finish
