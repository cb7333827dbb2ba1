#!/usr/bin/env bash
# A video named on the real viewer's command line, inside a private X server: `ostrel
# demo/demo01.avi`, started from the folder above the demo folder, plays it at once, with the
# demo folder as its working folder: "Grabber" and "Capture" write the frame and its snapshot
# there. Then a path that does not exist: a box titled "Open video" says so, and the window
# stays, empty. Every wait is bounded; the X server and the viewer are stopped on every way out.
# Usage: viewer_argument_e2e.sh OSTREL MAKE_DEMO_DATA CONTROL_BAR_GEOMETRY
set -uo pipefail

ostrel=$1
make_demo_data=$2
bar_geometry=$3
title_pattern='^OstrelApp\[Tovik\]$'
demo_seconds=2
open_by_argument=1
source "$(dirname "$0")/demo_session.sh"

# Capture is enabled only while a video plays with its grabber on.
rm -f "$work"/demo/*.bmp
click_control 1008
click_control 1009
for _ in $(seq 50); do [ -s "$work/demo/2.bmp" ] && break; sleep 0.1; done
[ -s "$work/demo/1.bmp" ] || fail "no 1.bmp in the demo folder: the named video does not play"
[ -s "$work/demo/2.bmp" ] || fail "no 2.bmp in the demo folder after a capture"
ls "$work"/*.bmp >/dev/null 2>&1 && fail "the capture went to the folder the viewer started in"
expect_no_error_box "a capture"
echo "ok: the named video plays, in its own folder"
exit_through_menu

(cd "$work" && exec timeout -s KILL 60 "$ostrel" demo/missing.avi) >"$work/viewer.log" 2>&1 &
viewer_pid=$!
window=$(timeout 15 xdotool search --sync --onlyvisible --name "$title_pattern" | head -n 1)
[ -n "$window" ] || fail "no main window appeared for a missing video"
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Open video$' | head -n 1)
[ -n "$box" ] || fail "no box titled 'Open video' told of the missing video"
expect_running "a missing video"
timeout 5 xdotool windowfocus --sync "$box" || fail "cannot focus the box"
timeout 5 xdotool key Return || fail "cannot dismiss the box"
wait_window_gone 'Open video' "the box stayed"
expect_running "the box for a missing video"
echo "ok: a missing video is told in a box, and the window stays"
exit_through_menu
echo "argument end-to-end: all checks passed"
