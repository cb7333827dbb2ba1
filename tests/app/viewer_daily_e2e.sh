#!/usr/bin/env bash
# A working session with the real viewer inside a private X server, driven with real input
# events: `ostrel demo/demo01.avi` plays the demo video; it is stopped, rewound and stepped
# three frames on with "."; the picture is zoomed with the wheel and fitted again with "0";
# the trails and boxes are turned off in the View menu; the timeline is opened and clicked. After each
# action the window's pixels and the captures made with "Grabber" and "Capture" must show
# what it promises. Every wait is bounded; the X server and the viewer are stopped on every
# way out.
# Usage: viewer_daily_e2e.sh OSTREL MAKE_DEMO_DATA CONTROL_BAR_GEOMETRY OVERLAY_SCREEN_CHECK
#        WINDOW_PICTURE
set -uo pipefail

ostrel=$1
make_demo_data=$2
bar_geometry=$3
screen_check=$4
window_picture=$5
title_pattern='^OstrelApp\[Tovik\]'
demo_seconds=4
demo_frames=$((demo_seconds * 30))
open_by_argument=1
source "$(dirname "$0")/demo_session.sh"

shot() { timeout 10 "$window_picture" shot "$window" "$work/$1.ppm" || fail "no screenshot $1"; }
differ() { timeout 10 "$window_picture" differ "$@" || fail "cannot compare $1 and $2"; }
keys() { timeout 5 xdotool key --delay 100 "$@" || fail "cannot type $*"; sleep 0.5; }
capture() {  # capture N: "Capture" writes 1.bmp afresh and the snapshot N.bmp
  click_control 1009
  for _ in $(seq 50); do [ -s "$work/demo/$1.bmp" ] && break; sleep 0.1; done
  [ -s "$work/demo/$1.bmp" ] || fail "no $1.bmp after a capture"
}

# Stopped, rewound and three frames on: the window and the snapshot show frame 3's points.
click_control 1001
keys Home period period period
rm -f "$work"/demo/*.bmp
click_control 1008
capture 2
timeout 20 "$screen_check" "$window" "$bar_y" "$work/demo" 3 2.bmp ||
  fail "after three steps the overlay is not frame 3's"
timeout 20 "$screen_check" "$window" "$bar_y" "$work/demo" 0 >/dev/null 2>&1 &&
  fail "the check cannot tell frame 3 from frame 0"
echo "ok: three steps with \".\" show frame 3, on screen and in the snapshot"

# Four wheel steps over the picture zoom it; a capture still writes the frame as it is;
# "0" fits the picture again, pixel for pixel.
shot fitted
picture_x=$((width / 2))
picture_y=$((bar_y / 2))
timeout 5 xdotool mousemove --window "$window" "$picture_x" "$picture_y" || fail "cannot point"
for _ in 1 2 3 4; do timeout 5 xdotool click 4 || fail "cannot turn the wheel"; sleep 0.2; done
sleep 0.5
shot zoomed
changed=$(differ "$work/fitted.ppm" "$work/zoomed.ppm" 0 0 "$width" "$bar_y")
[ "$changed" -gt $((width * bar_y / 4)) ] || fail "the wheel changed only $changed pixels"
capture 3
[ "$(differ "$work/demo/2.bmp" "$work/demo/3.bmp")" -eq 0 ] ||
  fail "a capture while zoomed differs from the one before"
keys 0
shot refitted
[ "$(differ "$work/fitted.ppm" "$work/refitted.ppm")" -eq 0 ] || fail "\"0\" did not fit the picture"
echo "ok: the wheel zooms, captures keep the frame, \"0\" fits again"

# Trails off: the snapshot keeps the discs and boxes but loses the trails.
keys alt+v t
capture 4
with_trails=$(differ "$work/demo/1.bmp" "$work/demo/3.bmp")
without_trails=$(differ "$work/demo/1.bmp" "$work/demo/4.bmp")
[ "$without_trails" -gt 0 ] && [ "$without_trails" -lt "$with_trails" ] ||
  fail "trails off: $without_trails annotated pixels against $with_trails with them"
echo "ok: with the trails off the snapshot draws $without_trails pixels, not $with_trails"
# The boxes go too, so that no box crosses a disc the checks below look into.
keys alt+v b

# The timeline: a strip between the picture and the bar; a click three quarters across it
# seeks there, and the window shows that frame's points.
shot before_timeline
keys alt+v l
shot timeline
strip_top=$((bar_y - 44))
[ "$(differ "$work/before_timeline.ppm" "$work/timeline.ppm" 0 "$strip_top" "$width" 44)" -gt 0 ] ||
  fail "no strip appeared above the control bar"
timeout 5 xdotool mousemove --window "$window" $((width * 3 / 4)) $((strip_top + 22)) click 1 ||
  fail "cannot click the timeline"
sleep 1
capture 5
target=$((demo_frames * 3 / 4))
seen=""
for frame in $((target - 2)) $((target - 1)) $target $((target + 1)) $((target + 2)); do
  timeout 20 "$screen_check" "$window" "$strip_top" "$work/demo" "$frame" 5.bmp >/dev/null 2>&1 &&
    seen=$frame && break
done
[ -n "$seen" ] || fail "a click three quarters across the timeline did not show frame $target"
echo "ok: the timeline shows, and a click on it seeks to frame $seen"

expect_no_error_box "the whole session"
exit_through_menu
echo "daily end-to-end: all checks passed"
