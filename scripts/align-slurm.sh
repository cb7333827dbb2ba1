#!/usr/bin/env bash
# Aligns an archive of camera videos as a Slurm job array: one task a video, each writing its
# one-line JSON result to a file of its own (files on a shared folder take appends from many
# hosts badly), joined afterwards with `cat RESULTS/*.jsonl`.
#
#   sbatch --array=1-$(wc -l < videos.txt) scripts/align-slurm.sh videos.txt RESULTS [ALIGN OPTIONS]
#
# videos.txt holds one path a line, as every node sees it; ostrel-cli must be on the nodes'
# PATH (or set OSTREL_CLI). A video that cannot be aligned still gives its line, with its
# verdict; Slurm records the task's exit status (1 when no correction was found).
#SBATCH --job-name=ostrel-align
#SBATCH --cpus-per-task=2
#SBATCH --mem=2G
#SBATCH --time=01:00:00
#SBATCH --output=ostrel-align-%A_%a.log
set -euo pipefail

list=${1:?usage: align-slurm.sh VIDEO_LIST RESULTS_FOLDER [ALIGN OPTIONS]}
results=${2:?usage: align-slurm.sh VIDEO_LIST RESULTS_FOLDER [ALIGN OPTIONS]}
shift 2
task=${SLURM_ARRAY_TASK_ID:?run as a job array: sbatch --array=1-N}
video=$(sed -n "${task}p" "$list")
[ -n "$video" ] || { echo "line $task of $list is empty" >&2; exit 2; }

mkdir -p "$results"
out="$results/$(printf '%06d' "$task").jsonl"
# Written under a temporary name, so that a task cut short leaves no half line behind.
status=0
"${OSTREL_CLI:-ostrel-cli}" align "$video" --json-lines "$@" >"$out.part" || status=$?
mv "$out.part" "$out"
exit "$status"
