#!/usr/bin/env bash
# The plug-in in Ardour 7's GUI, as a user drives it: opens the editor from
# the mixer, goes full screen and back five times (button, menu, Escape),
# chooses presets from Ardour's processor menu while playing and stopped,
# presses Space after a click in the editor, closes and reopens the editor 30
# times, and compares Ardour's CPU with the editor closed against never opened.
# While playing it also switches the phase mode (a new latency) in every way a user can.
# Fails on an Ardour exit, a hang (no screen change for 2 s while playing) or an
# X error in Ardour's log. Built on ../shared/ardour-kit (see its README).
#
# Then it opens, uses and closes each preset dialog and the instance-name
# dialog, switches help mode on and off (also across closing and reopening the
# editor), shows every settings page, exports and imports the local data
# through the file chooser, and uses the share window; takes a dialog through a
# hide and show of the editor, checks that a dialog and a message box block only
# their own editor (the box staying above Ardour's main window when that is
# clicked) and leave the other editor the wheel at once, with no click in it,
# also once a dialog is cancelled; and ends two fresh Ardours (a plug-in
# removed, a quit) with a file chooser open. In a third fresh one, with both
# editors opened, it removes the second instance and sees the first editor go
# on drawing and answering, also after a reopening. Last, in ten fresh Ardours,
# it opens both editors one right after the other as soon as the mixer shows;
# every Ardour must stay up.
#
# Usage: tools/daw-check/run.sh [BUNDLE.vst3]   (default: the Release build's bundle)
# Needs: ardour xvfb openbox xdotool wmctrl imagemagick x11-utils x42-plugins bc
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
kit=${ARDOUR_KIT:-$root/../shared/ardour-kit}
bundle=${1:-$root/build/BvrVantelle_artefacts/Release/VST3/BVR Vantelle.vst3}
export ARDOUR_KIT_WORK=${ARDOUR_KIT_WORK:-${TMPDIR:-/tmp}/vantelle-daw-check}
# The kit gives Ardour a home of its own; a user name of its own gives the plug-in's
# configuration-file lock (named after the user) to this Ardour alone, so that tests
# running beside the check cannot hold it.
export USER="daw-check-$(basename "$ARDOUR_KIT_WORK")"

"$root/scripts/install-deps.sh" --daw-check > /dev/null || { echo "daw-check: could not install what it needs"; exit 2; }
[ -x "$kit/start.sh" ] || { echo "daw-check: no ardour-kit at $kit"; exit 2; }
[ -d "$bundle" ] || { echo "daw-check: no bundle at $bundle"; exit 2; }

# A private copy of the kit whose session also has a second instance, on a bus of its
# own after the kit's two: what several instances share (presets, windows, the
# process) is checked against it.
privateKit=$ARDOUR_KIT_WORK.kit
rm -rf "$privateKit"; cp -rp "$kit" "$privateKit"; kit=$privateKit
python3 - "$kit/mksession.lua" <<'LUA' || { echo "daw-check: could not add the second instance to the session"; exit 2; }
import sys
path = sys.argv[1]
text = open(path).read()
anchor = "assert (b2:add_processor_by_index (peer, 1, nil, true) == 0)\n"
second = """local b3 = bus ("SecondBus")
local fx2 = ARDOUR.LuaAPI.new_plugin (Session, "BVR Vantelle", ARDOUR.PluginType.VST3, "")
assert (not fx2:isnil (), "second BVR Vantelle not instantiated")
assert (b3:add_processor_by_index (fx2, 1, nil, true) == 0)
"""
if anchor not in text:
    sys.exit(1)
open(path, "w").write(text.replace(anchor, anchor + second))
LUA

passed=0 failed=0
pass() { echo "  ok   $*"; passed=$((passed + 1)); }
fail() { echo "  FAIL $*"; failed=$((failed + 1)); }
check() { local what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; return 1; fi; }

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
secondTitle="SecondBus: BVR Vantelle"
secondInMixer=(669 247)              # the second instance, in SecondBus's processor box
editorOpen()       { wmctrl -l | grep -q "$editorTitle"; }
fullScreenShown()  { wmctrl -lG | awk '$3 == 0 && $4 == 0 && $5 == 1920 && $6 == 1080' | grep -q .; }
notFullScreen()    { ! fullScreenShown; }
# JUCE takes a press for a click on a button once the pointer has arrived there.
clickAt()          { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool click "${3:-1}"; }
clickMain()        { clickAt 1000 150; sleep 0.3; }
openEditor()       { xdotool mousemove "${pluginInMixer[@]}"; sleep 0.2; xdotool click --repeat 2 --delay 80 1; sleep 1.5; }
closeEditor()      { wmctrl -c "$editorTitle"; sleep 0.8; }

# An editor's own window (the plug-in's 734 x 539 child of Ardour's window titled $1): its screen position.
originOf() {
    local id
    id=$(wmctrl -l | awk -v t="$1" 'index($0, t) { print $1; exit }')
    xwininfo -id "$id" -tree | awk '/734x539\+0\+/ { split($NF, p, "+"); print p[2], p[3]; exit }'
}
editorOrigin() { originOf "$editorTitle"; }

# The second instance's editor, opened from the mixer (where the first editor, at 700,300, does
# not cover it) and put at the screen's right edge; the first editor then moves to its left edge
# so that neither covers the other. placeFirstEditorBack undoes that for the checks that follow.
secondOpen()          { wmctrl -l | grep -q "$secondTitle"; }
openSecondEditor()    { xdotool mousemove "${secondInMixer[@]}"; sleep 0.2; xdotool click --repeat 2 --delay 80 1; sleep 1.5
                        wmctrl -r "$secondTitle" -e 0,1186,480,-1,-1; wmctrl -r "$editorTitle" -e 0,0,480,-1,-1; sleep 1; }
closeSecondEditor()   { wmctrl -c "$secondTitle"; sleep 0.8; }
placeFirstEditorBack() { wmctrl -r "$editorTitle" -e 0,700,300,-1,-1; sleep 1; read -r ex ey < <(editorOrigin); }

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
check "the editor opens from the mixer" within10s editorOpen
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
# A window of the plug-in shown with its title: JUCE names its windows in UTF-8 only, which
# wmctrl does not read (it lists them as "N/A"); xdotool does.
shownNamed()     { xdotool search --onlyvisible --name "^$1\$" > /dev/null 2>&1; }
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
# The instance-name dialog from the context menu of the first editor, or of the editor at $1 $2.
menuInstance() { clickAt $((${1:-$ex} + 300)) $((${2:-$ey} + 200)) 3; sleep 0.7; xdotool key Up Up Up Up Return; sleep 1; }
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
# The file chooser, once it shows, named by what it asks for: the file's name typed into it.
chooseFile() { local x y w h; within10s shownNamed "$1" || return; read -r x y w h < <(newestDialog)
               typeInto $((x + 232)) $((y + 426)) "$2"; xdotool key Return; sleep 2; }
clickAt $((sx + 35)) $((sy + 127)); sleep 0.6
clickAt $((sx + 233)) $((sy + 246)); chooseFile "File to be exported" "$package"
check "local data exported through the file chooser" test -s "$package"
xdotool key Return; sleep 1
clickAt $((sx + 233)) $((sy + 339)); chooseFile "Select local data package to be imported" "$package"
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

# --- Dialogs through the host hiding and showing the editor (dialogs) ---
# Ardour's close button hides the plug-in's window; reopened, the create dialog is back
# above its editor, still modal, and its name field still takes what is typed.
editorId()         { wmctrl -l | awk -v t="$editorTitle" 'index($0, t) { print $1; exit }'; }
newestDialogId()   { wmctrl -l | awk '$3 == "N/A" { id = $1 } END { print id }'; }
# The window manager's stacking order, bottom to top: the dialog's place after the editor's.
dialogAboveEditor() { local d e w i=0 di=0 ei=0; d=$(($(newestDialogId))); e=$(($(editorId)))
                      for w in $(xprop -root _NET_CLIENT_LIST_STACKING | cut -d'#' -f2 | tr -d ','); do
                          i=$((i + 1)); [ $((w)) -eq "$d" ] && di=$i; [ $((w)) -eq "$e" ] && ei=$i
                      done
                      [ "$ei" -gt 0 ] && [ "$di" -gt "$ei" ]; }
stateMenu 68; check "the create dialog opens" within10s dialogShown
read -r dx dy dw dh < <(newestDialog); clickAt $((dx + 230)) $((dy + 107)); sleep 0.3; xdotool type --delay 40 "Hidden"
closeEditor; check "the dialog goes with the editor" noDialog
openEditor; check "and comes back with it" within10s dialogShown
read -r ex ey < <(editorOrigin)
check "above its editor" dialogAboveEditor
clickAt $((ex + 400)) $((ey + 200)); sleep 0.5
check "still above it after a click on the editor" dialogAboveEditor
xdotool type --delay 40 "Shown"; xdotool key Return; sleep 1.2
check "the name field took what was typed after the reopening" grep -q 'HiddenShown' <<< "$(userPresets)"
check "the transport did not see those keys" playing
check "Ardour alive without an X error after a dialog through a hide and show" healthy
playing || { clickMain; xdotool key space; sleep 0.5; }
# Its preset goes again: the shared-presets block below counts the user presets from the first.
stateMenu 110; within10s dialogShown && confirmDialog
check "the preset made through the hide and show is deleted" test -z "$(grep 'HiddenShown' <<< "$(userPresets)")"

# --- end of dialogs through a hide and show ---

# The host's keys still work after all of that.
clickAt $((ex + 400)) $((ey + 200)); sleep 0.5; xdotool key space; sleep 0.5
check "Space after the dialogs stops the transport" stopped
clickAt $((ex + 400)) $((ey + 200)); sleep 0.5; xdotool key space; sleep 0.5
check "and starts it again" playing

# Two instances: the second instance's editor opens beside the first, and both go on.
openSecondEditor
check "the second instance's editor opens beside the first" within10s secondOpen
read -r bx by < <(originOf "$secondTitle"); read -r ex ey < <(editorOrigin)
import -window root "$shots/two_editors.png"
check "both editors' windows are found" test -n "${bx:-}" -a -n "${ex:-}"

# --- The wheel over the other editor ----------------------------------------------------------
# After a click on one editor's plot, a wheel notch over the other editor's Freq dial turns
# that dial, not the one at the same place in the editor clicked last: both ways round, the
# pointer jumping there or gliding there slowly. Ardour's saved values tell which turned.
frequencyOf() {
    python3 - "$SESS/sess.ardour" "$1" <<'PY'
import sys, xml.etree.ElementTree as x
for route in x.parse(sys.argv[1]).getroot().iter("Route"):
    if route.get("name") == sys.argv[2]:
        for c in route.iter("Controllable"):
            if c.get("name") == "Frequency":
                print(c.get("value")); sys.exit()
PY
}
bothFrequencies() { clickMain; xdotool key ctrl+s; sleep 1.5; echo "$(frequencyOf NoiseBus) $(frequencyOf SecondBus)"; }
glideTo() { local X Y i; eval "$(xdotool getmouselocation --shell)"
            for i in $(seq 1 60); do xdotool mousemove $((X + ($1 - X) * i / 60)) $((Y + ($2 - Y) * i / 60)); sleep 0.03; done; }
# $1 "first" or "second": the editor clicked; $2 jump or glide to the other's Freq dial.
wheelOverTheOther() {
    local before after cx cy ox oy
    if [ "$1" = first ]; then cx=$ex cy=$ey ox=$bx oy=$by; else cx=$bx cy=$by ox=$ex oy=$ey; fi
    read -r -a before < <(bothFrequencies)
    clickAt $((cx + 300)) $((cy + 200)); sleep 0.5
    if [ "$2" = glide ]; then glideTo $((ox + 221)) $((oy + 449)); else xdotool mousemove $((ox + 221)) $((oy + 449)); fi
    sleep 0.5; xdotool click 4; sleep 1
    read -r -a after < <(bothFrequencies)
    local clicked=0 other=1; [ "$1" = second ] && { clicked=1; other=0; }
    echo "    Freq of the first ${before[0]} -> ${after[0]}, of the second ${before[1]} -> ${after[1]}"
    [ "${after[$other]}" != "${before[$other]}" ] && [ "${after[$clicked]}" = "${before[$clicked]}" ]
}
check "click the first editor, jump to the second's Freq, wheel: the second's turns" wheelOverTheOther first jump
check "click the second editor, glide to the first's Freq, wheel: the first's turns" wheelOverTheOther second glide
check "click the first editor, glide to the second's Freq, wheel: the second's turns" wheelOverTheOther first glide
check "Ardour alive without an X error after the wheel over two editors" healthy

# --- A dialog is modal to its own editor only (dialogs) ---
# Two wheel notches at a point; wheelOver clicks 60 pixels below it first.
wheelAt()     { xdotool mousemove "$1" "$2"; sleep 0.3; xdotool click 4; sleep 0.2; xdotool click 4; sleep 0.5; }
wheelOver()   { clickAt "$1" $(($2 + 60)); wheelAt "$1" "$2"; }
# With the first editor's instance-name dialog open, the wheel over the second editor's Freq
# dial turns it, and over the first's it does not.
menuInstance; check "the first editor's instance-name dialog opens" within10s dialogShown
read -r fa fb < <(bothFrequencies)
wheelOver $((bx + 220)) $((by + 470))
read -r sa sb < <(bothFrequencies)
check "the second editor responds to the wheel ($fb, then $sb)" test "$fb" != "$sb"
wheelOver $((ex + 220)) $((ey + 470))
read -r ta tb < <(bothFrequencies)
check "the first editor, under its dialog, does not ($fa, then $ta)" test "$fa" = "$ta"
check "its dialog is still open" dialogShown
closeDialog; check "the dialog closes" noDialog

# With the second editor's instance-name dialog open, and no click in either editor, the wheel
# over the first's Freq dial turns it and over the second's does not. Once that dialog is
# cancelled by its close button, the pointer glides from there onto the second's Freq dial,
# and the wheel turns it at once.
menuInstance "$bx" "$by"; check "the second editor's instance-name dialog opens" within10s dialogShown
read -r fa fb < <(bothFrequencies)
wheelAt $((bx + 220)) $((by + 470)); wheelAt $((ex + 220)) $((ey + 470))
read -r sa sb < <(bothFrequencies)
check "the first editor responds to the wheel without a click ($fa, then $sa)" test "$fa" != "$sa"
check "the second editor, under its dialog, does not ($fb, then $sb)" test "$fb" = "$sb"
closeDialog; check "the second editor's dialog is cancelled" noDialog
glideTo $((bx + 220)) $((by + 470)); wheelAt $((bx + 220)) $((by + 470))
read -r ta tb < <(bothFrequencies)
check "the second editor responds to the wheel at once after its dialog ($sb, then $tb)" test "$sb" != "$tb"
# --- end of a dialog modal to its own editor ---

# --- A message box belongs to its window (boxes) ---
# The first editor's export ends in its message box over the settings window. The pointer
# goes from the box to the second editor's Freq dial, and the wheel turns that dial at once,
# without a click in that editor. A click on Ardour's main window leaves the box above it
# (the window manager's stacking order), and the wheel over the second editor's Freq dial
# still turns that dial; the box's button answers it.
boxTitle="Local data export complete"
boxId()    { xdotool search --onlyvisible --name "^$boxTitle\$" 2>/dev/null | head -1; }
noBox()    { [ -z "$(boxId)" ]; }
# The box's place and size, in X, Y, WIDTH and HEIGHT.
boxGeometry() { eval "$(xdotool getwindowgeometry --shell "$(boxId)")"; }
# $1: a window the box must lie above in the stacking order, bottom to top.
boxAbove() { local b o w i=0 bi=0 oi=0; b=$(($(boxId))); o=$(($1))
             for w in $(xprop -root _NET_CLIENT_LIST_STACKING | cut -d'#' -f2 | tr -d ','); do
                 i=$((i + 1)); [ $((w)) -eq "$b" ] && bi=$i; [ $((w)) -eq "$o" ] && oi=$i
             done
             [ "$oi" -gt 0 ] && [ "$bi" -gt "$oi" ]; }
read -r fa fb < <(bothFrequencies)
clickAt $((ex + 718)) $((ey + 14)); check "the first editor's settings window opens" within10s dialogShown
read -r sx sy sw sh < <(newestDialog)
clickAt $((sx + 35)) $((sy + 127)); sleep 0.6
boxPackage=$ARDOUR_KIT_WORK/daw-check-box.zip; rm -f "$boxPackage"
clickAt $((sx + 233)) $((sy + 246)); chooseFile "File to be exported" "$boxPackage"
check "the export ends in a message box over the settings window" within10s shownNamed "$boxTitle"
import -window root "$shots/message_box.png"
boxGeometry; xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)); sleep 0.3
wheelAt $((bx + 220)) $((by + 470))
read -r sa sb < <(bothFrequencies)
check "the second editor's Freq dial turns at once with the wheel, no click in it ($fb, then $sb)" test "$fb" != "$sb"
clickMain; mainWindow=$(xdotool getactivewindow)
check "a click on Ardour's main window leaves the box above it" boxAbove "$mainWindow"
read -r fa fb < <(bothFrequencies)
wheelOver $((bx + 220)) $((by + 470))
read -r sa sb < <(bothFrequencies)
check "the second editor's Freq dial turns with the wheel meanwhile ($fb, then $sb)" test "$fb" != "$sb"
check "the box is still shown" shownNamed "$boxTitle"
if ! noBox; then
    boxGeometry
    clickAt $((X + WIDTH / 2)) $((Y + HEIGHT * 95 / 100 - 11))
fi
check "its button answers it" within10s noBox
closeDialog; check "the settings window closes" noDialog
check "Ardour alive without an X error after a message box" healthy
# --- end of a message box that belongs to its window ---

closeSecondEditor; placeFirstEditorBack
check "Ardour alive without an X error with two editors" healthy

# --- Presets shared by two instances (block of the presets work) -----------------------------
# A preset created in the first instance (A) is in the second's (B) preset box: B's list, walked
# down past the eight factory presets, chooses it, and Ardour then saves A's frequency for B.
# Then B opens its overwrite dialog and, while it is open, another process renames the preset in
# the file: B's confirmation writes nothing and says so in its banner.
presetFile="$HOME/.config/Brisvane Labs/BVR Vantelle.conf"
stateMenuOf()     { clickAt $(($1 + 170)) $(($2 + 14)) 3; sleep 0.8; clickAt $(($1 + 169)) $(($2 + $3)); sleep 1; }
bothFrequencies() { clickMain; xdotool key ctrl+s; sleep 1.5
                    python3 "$kit/params.py" "$SESS/sess.ardour" | grep -o "Frequency=[0-9.]*" | head -2 | tr '\n' ' '; }
openSecondEditor
read -r bx by < <(originOf "$secondTitle"); read -r ex ey < <(editorOrigin)
hostPreset 34   # "Sharp Center" in A, so that A's values differ from B's
stateMenuOf "$ex" "$ey" 68; nameDialog "Shared One"
check "A creates a preset" grep -q 'Shared One' <<< "$(userPresets)"
clickAt $((bx + 170)) $((by + 14)); sleep 0.8
xdotool key Down Down Down Down Down Down Down Down Return; sleep 1
read -r aFrequency bFrequency < <(bothFrequencies)
check "the preset created in A is in B's preset box ($aFrequency, $bFrequency)" test "${aFrequency#*=}" = "${bFrequency#*=}"
stateMenuOf "$bx" "$by" 89; check "B's overwrite dialog opens" within10s dialogShown
python3 - "$presetFile" <<'PY'
import sys, xml.etree.ElementTree as x
tree = x.parse(sys.argv[1])
for p in tree.iter("preset"):
    if p.get("_Name_") == "Shared One":
        p.set("_Name_", "Shared Elsewhere")
tree.write(sys.argv[1] + ".new", encoding="UTF-8", xml_declaration=True)
PY
mv "$presetFile.new" "$presetFile"
before=$(md5sum < "$presetFile")
nameDialog "Shared Stale"
import -window root -crop "734x28+$bx+$by" "$shots/stale_overwrite_banner.png"
check "B's stale overwrite writes nothing" test "$(md5sum < "$presetFile")" = "$before"
check "and the renamed preset stays" grep -q 'Shared Elsewhere' <<< "$(userPresets)"
stateMenuOf "$ex" "$ey" 110; check "A's delete dialog opens" within10s dialogShown; confirmDialog
check "A deletes the preset" test -z "$(grep 'Shared' <<< "$(userPresets)")"
hostPreset 36   # "Default" again in A, as the checks below expect
closeSecondEditor; placeFirstEditorBack
check "Ardour alive without an X error after the shared presets" healthy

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

# --- Phase switches while playing (latency) ---
# A new phase mode brings a new latency, which Ardour hears of through its process lock while
# its audio thread runs the plug-in. Each switch, from the editor's Min and Lin, from Ardour's
# preset menu, by undo and by A/B, must leave Ardour's window changing, and Ardour saves the new
# Phase. Last, twenty quick switches while every core is kept busy, as by a build beside it.
phaseSaved() {
    clickMain; xdotool key ctrl+s; sleep 1.5
    python3 - "$SESS/sess.ardour" <<'PY'
import sys, xml.etree.ElementTree as x
for route in x.parse(sys.argv[1]).getroot().iter("Route"):
    if route.get("name") == "NoiseBus":
        for c in route.iter("Controllable"):
            if c.get("name") == "Phase":
                print(round(float(c.get("value")))); sys.exit()
PY
}
# $1 what was done, $2 the Phase Ardour must save (0 minimum, 1 linear).
afterPhaseSwitch() {
    check "$1: Ardour not hung" notHung
    check "$1: Ardour alive without an X error" healthy
    local saved; saved=$(phaseSaved)
    check "$1: Ardour saves Phase $2 ($saved)" test "$saved" = "$2"
}
clickLin()     { clickAt $((ex + 343)) $((ey + 512)); sleep 0.5; }
clickMin()     { clickAt $((ex + 308)) $((ey + 512)); sleep 0.5; }
# The notice of a latency change covers the toolbar until a click on it.
clickToolbar() { clickAt $((ex + 470)) $((ey + 14)); sleep 0.3; clickAt $((ex + $1)) $((ey + 14)); sleep 0.8; }
read -r ex ey < <(editorOrigin)
for round in 1 2 3 4 5; do
    clickLin; afterPhaseSwitch "Lin clicked while playing ($round)" 1
    clickMin; afterPhaseSwitch "Min clicked while playing ($round)" 0
done
hostPreset 35   # "Morning Coffee (Linear Phase)"
afterPhaseSwitch "a linear-phase preset from Ardour's menu" 1
clickToolbar 15
afterPhaseSwitch "that preset undone in the toolbar" 0
# The A/B switch is live once A is copied to B ("A > B").
clickToolbar 374; clickToolbar 337; clickLin
afterPhaseSwitch "state B made linear-phase" 1
for state in A B A; do
    clickToolbar 337
    afterPhaseSwitch "A/B switched to $state" "$([ "$state" = B ] && echo 1 || echo 0)"
done
busy=(); for _ in $(seq 1 "$(nproc)"); do yes > /dev/null & busy+=($!); done
for round in $(seq 1 10); do clickAt $((ex + 343)) $((ey + 512)); sleep 0.15; clickAt $((ex + 308)) $((ey + 512)); sleep 0.15; done
check "twenty quick switches with every core busy: Ardour not hung" notHung
kill "${busy[@]}" 2> /dev/null; wait "${busy[@]}" 2> /dev/null
afterPhaseSwitch "twenty quick switches with every core busy" 0
clickMain; playing || { xdotool key space; sleep 0.5; }
# --- end of phase switches while playing ---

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

# --- A file chooser open when the instances go (dialogs) ---
# Each case ends Ardour, so each runs in a fresh one (whose new data folder has nothing to
# export yet: the import's chooser). The chooser belongs to the settings window: it goes
# with it, and Ardour ends cleanly (before, JUCE's shutdown aborted it). Each case acts only
# once the chooser shows.
# The import's chooser, opened as a user opens it, each step once the window it needs shows;
# true once the chooser shows.
openChooser() { openEditor; within10s editorOpen || return
                wmctrl -r "$editorTitle" -e 0,700,300,-1,-1; sleep 1; read -r ex ey < <(editorOrigin)
                clickAt $((ex + 718)) $((ey + 14)); within10s dialogShown || return; read -r sx sy sw sh < <(newestDialog)
                clickAt $((sx + 35)) $((sy + 127)); sleep 0.6; clickAt $((sx + 233)) $((sy + 339))
                within10s chooserShown; }
chooserShown() { shownNamed "Select local data package to be imported"; }
noChooser()    { ! chooserShown; }
# What a chooser does when its instance goes says something only if it was open.
chooserWasOpen=no
afterChooserOpened() { [ "$chooserWasOpen" = yes ] && "$@"; }
ardourEnded()  { ! alive; }
cleanExit()    { ! grep -Eq "invalid pointer|double free|Aborted|corrupted|Segmentation" "$ARDOUR_LOG"; }
freshArdour()  { "$kit/stop.sh" > /dev/null 2>&1
                 "$kit/start.sh" "$bundle" > "$ARDOUR_KIT_WORK.start.log" 2>&1 || { fail "Ardour starts again"; finish; }
                 source "$ARDOUR_KIT_WORK/env"; xdotool key alt+m; sleep 2; }
# A plug-in removed from its mixer strip: selected with a click, then Delete.
removePlugin() { clickAt "$1" "$2"; sleep 0.5; xdotool key Delete; sleep 2; }
saveAndQuit()  { clickMain; xdotool key ctrl+s; sleep 1.5; xdotool key ctrl+q; }

freshArdour; chooserWasOpen=no
check "the file chooser opens" openChooser && chooserWasOpen=yes
removePlugin "${secondInMixer[@]}"
removePlugin "${pluginInMixer[@]}"
check "with the last instance removed from its track, its chooser goes" afterChooserOpened within10s noChooser
check "and Ardour lives on without an X error" healthy
saveAndQuit
check "Ardour then quits" within10s ardourEnded
check "cleanly" cleanExit

# Closing the editor hides its windows, the chooser with them; reopened, the chooser is back
# and open when Ardour quits.
freshArdour; chooserWasOpen=no
check "the file chooser opens again" openChooser && chooserWasOpen=yes
closeEditor
check "with the editor closed, its chooser goes" afterChooserOpened within10s noChooser
openEditor
check "and comes back with the editor, open when Ardour quits" afterChooserOpened within10s chooserShown
saveAndQuit
check "Ardour quits with Ctrl+Q" within10s ardourEnded
check "cleanly, after a chooser was open" cleanExit
# --- end of a file chooser open when the instances go ---

# --- One instance removed while both editors are open (run loop) ---
# Ardour gives every editor the same run loop. With both editors opened, the second instance
# is removed from its mixer strip: the first editor goes on drawing its plot and answering the
# wheel, and draws again after it is closed and reopened. Runs in a fresh Ardour of its own.
# The screen changes of an area in three seconds, a shot every quarter second.
changesOf()   { local a b i n=0; a=$(shot "$1")
                for i in $(seq 1 12); do sleep 0.25; b=$(shot "$1"); [ "$a" != "$b" ] && n=$((n + 1)); a=$b; done; echo "$n"; }
# The first editor's plot, between the toolbar and the dials, away from its edges' meters.
firstPlotDraws() { local n; read -r ex ey < <(editorOrigin); n=$(changesOf "560x300+$((ex + 80))+$((ey + 50))")
                   echo "    the first editor's plot changed $n times in 3 s"; [ "$n" -ge 6 ]; }
firstFrequency() { clickMain; xdotool key ctrl+s; sleep 1.5; frequencyOf NoiseBus; }
secondGone()     { ! secondOpen; }

freshArdour
openEditor; within10s editorOpen && wmctrl -r "$editorTitle" -e 0,700,300,-1,-1; sleep 1
openSecondEditor; import -window root "$shots/removal_both_open.png"
check "both editors open in a fresh Ardour" within10s secondOpen
check "the first editor draws beside the second" firstPlotDraws
removePlugin "${secondInMixer[@]}"
check "the second instance is removed from its mixer strip, its editor with it" within10s secondGone
import -window root "$shots/removal_second_gone.png"
check "the first editor goes on drawing" firstPlotDraws
freqBefore=$(firstFrequency)
xdotool mousemove $((ex + 221)) $((ey + 449)); sleep 0.5; xdotool click 4; sleep 1
freqAfter=$(firstFrequency)
check "and its Freq dial turns on the wheel ($freqBefore, then $freqAfter)" test -n "$freqBefore" -a "$freqBefore" != "$freqAfter"
closeEditor; openEditor
check "the first editor reopens" within10s editorOpen
check "and draws after the reopening" firstPlotDraws
check "Ardour alive without an X error after an instance went" healthy
# --- end of one instance removed while both editors are open ---

# --- Both editors opened right after a fresh Ardour starts (first openings) ---
# JUCE sets a new editor's OpenGL context up on the render thread all editors share, and
# tears contexts down on Ardour's GUI thread; before, Ardour now and then crashed in Mesa
# when the second editor opened. Ten fresh Ardours in a row, each with both editors
# double-clicked one right after the other as soon as the mixer shows; every one must stay up.
openBothEditors() { xdotool mousemove "${pluginInMixer[@]}"; sleep 0.2; xdotool click --repeat 2 --delay 80 1
                    xdotool mousemove "${secondInMixer[@]}"; sleep 0.2; xdotool click --repeat 2 --delay 80 1; }
bothOpen()        { editorOpen && secondOpen; }

stayedUp=0
for i in $(seq 1 10); do
    freshArdour
    openBothEditors
    if within10s bothOpen && sleep 2 && healthy; then stayedUp=$((stayedUp + 1))
    else echo "    fresh Ardour $i: $(alive && echo "alive, $(bothOpen && echo "both editors open" || echo "an editor missing")" || echo ended)"
         import -window root "$shots/first_openings_$i.png"; fi
done
check "both editors opened right after a fresh Ardour starts, $stayedUp of 10 Ardours stay up" test "$stayedUp" -eq 10
# --- end of both editors opened right after a fresh Ardour starts ---

finish
