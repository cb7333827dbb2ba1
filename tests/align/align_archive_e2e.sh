#!/usr/bin/env bash
# An archive aligned the way the README shows: GNU parallel runs ostrel-cli align over every
# video of a demo folder with --json-lines, and the joined output holds one line a video, in
# the order given, each the video's own result; a video without a camera log line still
# gives its line. Then the Slurm job array's script, run as one task of the array would be.
# Usage: align_archive_e2e.sh OSTREL_CLI MAKE_DEMO_DATA SLURM_SCRIPT
set -uo pipefail

cli=$1
make_demo_data=$2
slurm_script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v parallel >/dev/null || fail "GNU parallel is not installed (scripts/setup installs it)"
"$make_demo_data" "$work/demo" --containers all --seconds 6 >/dev/null || fail "no demo folder"
cp "$work/demo/demo01.avi" "$work/demo/stray01.avi"
videos=("$work"/demo/demo0{1..5}.* "$work/demo/stray01.avi")
printf '%s\n' "${videos[@]}" | grep -v -e '\.lpa$' -e '\.traj$' >"$work/videos.txt"
[ "$(wc -l <"$work/videos.txt")" -eq 6 ] || fail "expected six videos, got: $(cat "$work/videos.txt")"

parallel --will-cite --jobs 2 --keep-order "$cli" align {} --json-lines --range 3000 \
  :::: "$work/videos.txt" >"$work/results.jsonl" 2>"$work/align.log"
[ "$(wc -l <"$work/results.jsonl")" -eq 6 ] || fail "not one line a video: $(cat "$work/results.jsonl")"

line=0
while read -r video; do
  line=$((line + 1))
  result=$(sed -n "${line}p" "$work/results.jsonl")
  [[ $result == "{"*"}" ]] || fail "line $line is not a JSON object: $result"
  echo "$result" | grep -q "\"video\":\"$video\"" || fail "line $line is not $video's: $result"
  if [[ $video == */stray01.avi ]]; then
    echo "$result" | grep -q '"verdict":"error"' || fail "no error line for a video without log: $result"
  else
    echo "$result" | grep -q '"verdict":"found"' || fail "$video not aligned: $result"
  fi
done <"$work/videos.txt"
echo "ok: GNU parallel collected one line a video"

SLURM_ARRAY_TASK_ID=2 OSTREL_CLI=$cli bash "$slurm_script" "$work/videos.txt" "$work/slurm" \
  --range 3000 2>>"$work/align.log" || fail "the array task failed"
[ -f "$work/slurm/000002.jsonl" ] || fail "the array task wrote no result"
grep -q "\"video\":\"$(sed -n 2p "$work/videos.txt")\"" "$work/slurm/000002.jsonl" ||
  fail "the array task aligned another video: $(cat "$work/slurm/000002.jsonl")"
ls "$work"/slurm/*.part >/dev/null 2>&1 && fail "a temporary result was left behind"
echo "ok: a Slurm array task wrote its video's line"
