#!/usr/bin/env bash
# ostrel-cli align against a plain decode of the same file (decodebin ! fakesink sync=false),
# on a 1280 x 720, 30 fps, 10-minute H.264 demo video with tracked objects: 20 of them, 60
# points and 20 trajectories a frame, or with BUSY=1 100 of them, 1,000 points and 100
# trajectories a frame. Prints the seconds of each and align's share of the plain decode's
# time. With ROUNDS above 1 the two are timed in turn that many times, each round printed,
# and the median share last.
#   [BUSY=1] bench/align_bench.sh BUILD_DIR [WORK_DIR] [ROUNDS]
set -euo pipefail
build=${1:?usage: align_bench.sh BUILD_DIR [WORK_DIR] [ROUNDS]}
work=${2:-/tmp/ostrel-align-bench}
rounds=${3:-1}

objects=(--objects 20)
if [ "${BUSY:-0}" = 1 ]; then
  work="$work/busy"
  objects=(--objects 100 --points-per-object 10)
fi
mkdir -p "$work"
video="$work/demo01.mov"
if [ ! -f "$video" ]; then
  echo "generating $video (ten minutes of 720p, a few minutes' work) ..." >&2
  "$build/tools/demo/make_demo_data" "$work" --containers mov --seconds 600 --size 1280x720 \
    "${objects[@]}" >/dev/null
fi

source "$(dirname "$0")/timing.sh"

shares=""
for round in $(seq 1 "$rounds"); do
  [ "$rounds" -gt 1 ] && echo "round $round"
  plain=$(timed gst-launch-1.0 -q filesrc location="$video" ! decodebin ! fakesink sync=false)
  align=$(timed "$build/cli/ostrel-cli" align "$video")
  printf '%-28s %7.1f s\n' "gst-launch-1.0 plain decode" "$plain"
  printf '%-28s %7.1f s  (%.2fx plain)\n' "ostrel-cli align" "$align" "$(echo "$align / $plain" | bc -l)"
  shares+="$(echo "$align / $plain" | bc -l)"$'\n'
done
if [ "$rounds" -gt 1 ]; then
  printf 'median of %d rounds: align takes %.2fx the plain decode\n' "$rounds" \
    "$(printf '%s' "$shares" | median)"
fi
