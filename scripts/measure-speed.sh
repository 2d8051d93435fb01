#!/usr/bin/env bash
# Measures speed and memory of a build and prints medians of repeated runs
# beside their targets. Builds nothing; not a test (the figures depend on the
# machine), so it only fails when something cannot be measured.
#
#   fenrik-batch analyze of the full-capacity model, as a whole process, on
#     the temporary directory's disc and in memory, and against an empty C++
#     program (int main() {}, g++ -O2) as a ratio
#   fenrik-batch size of the full-capacity model from the round tubes, as a
#     whole process, against analyze as a ratio
#   fenrik-batch study of the full-capacity model at 1, 2, 4 and 8 threads,
#     in memory (/dev/shm) and on the temporary directory's disc (study_bench)
#   Fenrik's start-up until both input windows are shown, as a whole process
#     under its own Xvfb server, against a bare Qt program that shows two
#     empty windows (bench/two_windows.cpp) as a ratio, and its resident
#     memory at that point
#   the peak resident memory of a process that opens the results window on
#     the full-capacity model again and again (results_window_bench)
#   the analysis benchmark and the results window benchmark, repeated
#   influence lines of the full-capacity bottom chord from one factorisation
#     against one analyze process per node, as a ratio, and a 10-axle
#     vehicle's extremes (influence_bench)
#
# Usage: scripts/measure-speed.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  default build (RelWithDebInfo, as scripts/build.sh makes it)
#   RUNS       whole-process runs of fenrik-batch, default 50
# Environment: STARTS, starts of Fenrik (default 20); REPETITIONS, repetitions
# of each benchmark (default 10).
# Needs: Xvfb, xdotool, /usr/bin/time (apt-get install xvfb xdotool time).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
runs=${2:-50}
starts=${STARTS:-20}
repetitions=${REPETITIONS:-10}
bin="$dir/bin"
model=examples/warren-full-capacity.dat

die() {
  echo "measure-speed: $*" >&2
  exit 1
}
for program in fenrik-batch Fenrik analysis_bench study_bench empty_program; do
  [ -x "$bin/$program" ] || die "$bin/$program is missing; build $dir first (bash scripts/build.sh $dir)"
done
bin=$(cd "$bin" && pwd)
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || die "$tool is not installed"; done
[ -x /usr/bin/time ] || die "/usr/bin/time is not installed (apt-get install time)"

work=$(mktemp -d)
xvfb_pid=""
fenrik_pid=""
cleanup() {
  [ -n "$fenrik_pid" ] && kill "$fenrik_pid" 2>/dev/null && wait "$fenrik_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
  [ -n "${shm:-}" ] && rm -rf "$shm"
}
trap cleanup EXIT

# Median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
# Seconds between two $EPOCHREALTIME readings, in milliseconds.
elapsed_ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f\n", (b - a) * 1000 }'; }
# "  name ... value unit (target ...) ok|OVER"
report() {  # label value unit target
  local verdict
  verdict=$(awk -v v="$2" -v t="$4" 'BEGIN { print (v + 0 < t + 0 ? "ok" : "OVER") }')
  printf '  %-58s %10s %-3s (target < %s %s) %s\n' "$1" "$2" "$3" "$4" "$3" "$verdict"
}

echo "Build $dir on $(nproc) CPUs, $(uname -r)"
echo

# --- fenrik-batch analyze as a whole process, its work folder on the
# temporary directory's disc and in memory, against an empty C++ program.
# The three take turns, so that a change in the machine's load falls on all.
out="$work/batch"
shm=$(mktemp -d /dev/shm/fenrik-measure-XXXXXX)
"$bin/fenrik-batch" analyze "$model" "$out" >/dev/null  # warm the page cache
"$bin/fenrik-batch" analyze "$model" "$shm" >/dev/null
"$bin/empty_program"
: >"$work/batch.ms"
: >"$work/shm.ms"
: >"$work/empty.ms"
for ((i = 0; i < runs; ++i)); do
  s=$EPOCHREALTIME
  "$bin/fenrik-batch" analyze "$model" "$out" >/dev/null
  e=$EPOCHREALTIME
  "$bin/fenrik-batch" analyze "$model" "$shm" >/dev/null
  f=$EPOCHREALTIME
  "$bin/empty_program"
  g=$EPOCHREALTIME
  elapsed_ms "$s" "$e" >>"$work/batch.ms"
  elapsed_ms "$e" "$f" >>"$work/shm.ms"
  elapsed_ms "$f" "$g" >>"$work/empty.ms"
done
rm -rf "$shm"
shm=""
batch_rss=$(/usr/bin/time -f %M "$bin/fenrik-batch" analyze "$model" "$out" 2>&1 >/dev/null | tail -1)
batch_ms=$(median <"$work/batch.ms")
shm_ms=$(median <"$work/shm.ms")
empty_ms=$(median <"$work/empty.ms")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "fenrik-batch analyze $model ($runs runs, whole process: read, analyse, report, pictures)"
printf '  %-58s %10s ms\n' "median wall time, work folder in $(dirname "$work")" "$batch_ms"
printf '  %-58s %10s ms\n' "median wall time, work folder in /dev/shm" "$shm_ms"
printf '  %-58s %10s MB\n' "peak resident memory" "$(awk -v k="$batch_rss" 'BEGIN { printf "%.1f", k / 1024 }')"
printf '  %-58s %10s ms\n' "median wall time of an empty C++ program (g++ -O2)" "$empty_ms"
report "whole-process analyze in /dev/shm / empty program" "$(ratio "$shm_ms" "$empty_ms")" x 2
printf '  %-58s %10s x\n' "whole-process analyze in $(dirname "$work") / empty program" \
  "$(ratio "$batch_ms" "$empty_ms")"
echo

# --- fenrik-batch size of the full-capacity model from the round tubes, as a
# whole process, against analyze of the same model, on disc and in memory.
tubes=examples/sections/round-tubes.csv
sizing=(--sections "$tubes" --strength 235 --rule ec3-a --safety 1.1)
shm=$(mktemp -d /dev/shm/fenrik-measure-XXXXXX)
analyses=$("$bin/fenrik-batch" size "$model" "$out" "${sizing[@]}" | sed -n 's/.* after \([0-9]*\) analys.*/\1/p')
: >"$work/size.ms"
: >"$work/size-shm.ms"
for ((i = 0; i < (runs + 4) / 5; ++i)); do
  s=$EPOCHREALTIME
  "$bin/fenrik-batch" size "$model" "$out" "${sizing[@]}" >/dev/null
  e=$EPOCHREALTIME
  "$bin/fenrik-batch" size "$model" "$shm" "${sizing[@]}" >/dev/null
  f=$EPOCHREALTIME
  elapsed_ms "$s" "$e" >>"$work/size.ms"
  elapsed_ms "$e" "$f" >>"$work/size-shm.ms"
done
rm -rf "$shm"
shm=""
size_ms=$(median <"$work/size.ms")
size_shm_ms=$(median <"$work/size-shm.ms")
echo "fenrik-batch size $model from $tubes ($(( (runs + 4) / 5 )) runs, $analyses analyses and the design's own)"
printf '  %-58s %10s ms\n' "median wall time, work folder in $(dirname "$work")" "$size_ms"
printf '  %-58s %10s ms\n' "median wall time, work folder in /dev/shm" "$size_shm_ms"
printf '  %-58s %10s x\n' "size / analyze in $(dirname "$work")" "$(ratio "$size_ms" "$batch_ms")"
printf '  %-58s %10s x\n' "size / analyze in /dev/shm" "$(ratio "$size_shm_ms" "$shm_ms")"
echo

# --- Fenrik's start-up under Xvfb, until both input windows are mapped.
display=""
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || die "no free X display number"
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for ((i = 0; i < 100; ++i)); do
  DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.05
done
DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 || die "Xvfb did not start: $(cat "$work/xvfb.log")"

form1="Truss --- Nodal Data, Boundary Conditions and Loading Conditions"
form3="Truss --- Element Data"
shown() { DISPLAY=$display xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# One start: prints the milliseconds to both windows shown, then VmRSS and
# VmHWM in kB at that moment; the program is then ended.
start_once() {  # [PROGRAM], Fenrik unless given
  local s e
  s=$EPOCHREALTIME
  (cd "$work" && exec env DISPLAY="$display" "$bin/${1:-Fenrik}") >/dev/null 2>&1 &
  fenrik_pid=$!
  local deadline=$((SECONDS + 20))
  until shown "$form1" && shown "$form3"; do
    kill -0 "$fenrik_pid" 2>/dev/null || die "Fenrik ended during start-up"
    [ $SECONDS -lt $deadline ] || die "Fenrik's windows did not appear within 20 s"
  done
  e=$EPOCHREALTIME
  local rss hwm
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$fenrik_pid/status")
  hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$fenrik_pid/status")
  kill "$fenrik_pid"
  wait "$fenrik_pid" 2>/dev/null || true
  fenrik_pid=""
  echo "$(elapsed_ms "$s" "$e") $rss $hwm"
}

start_once >/dev/null  # fonts and libraries into the cache
: >"$work/start.txt"
for ((i = 0; i < starts; ++i)); do start_once >>"$work/start.txt"; done
start_ms=$(awk '{ print $1 }' "$work/start.txt" | median)
rss_mb=$(awk '{ print $2 / 1024 }' "$work/start.txt" | median)
hwm_mb=$(awk '{ print $3 / 1024 }' "$work/start.txt" | median)
echo "Fenrik start-up under Xvfb ($starts starts, launch until both input windows are mapped;"
echo "  polled with xdotool, which adds a few ms)"
report "median start-up" "$(awk -v v="$start_ms" 'BEGIN { printf "%.3f", v / 1000 }')" s 0.5
# The same for a bare Qt program with two empty windows of the same titles.
start_once two_windows >/dev/null
: >"$work/bare.txt"
for ((i = 0; i < starts; ++i)); do start_once two_windows >>"$work/bare.txt"; done
bare_ms=$(awk '{ print $1 }' "$work/bare.txt" | median)
printf '  %-58s %10s ms\n' "median start-up of a bare two-window Qt program" "$bare_ms"
report "start-up / bare two-window Qt program" "$(ratio "$start_ms" "$bare_ms")" x 1.5
report "median resident memory after start-up (VmRSS)" "$(printf '%.1f' "$rss_mb")" MB 80
report "median peak resident memory up to then (VmHWM)" "$(printf '%.1f' "$hwm_mb")" MB 80
echo

# --- The benchmarks, each run once with its repetitions; their medians.
run_bench() {  # csv-file binary
  local csv=$1 binary=$2
  "$binary" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv >"$csv" 2>/dev/null || die "$binary failed"
  awk -F, '/_median"/ { gsub(/"/, "", $1); printf "  %-60s %12.3f %s\n", $1, $3, $5 }' "$csv"
}
median_of() {  # csv-file benchmark-name-prefix
  awk -F, -v name="\"$2" 'index($1, name) == 1 && /_median"/ { printf "%.1f", $3; exit }' "$1"
}

echo "analysis_bench ($repetitions repetitions, medians of real time)"
run_bench "$work/analysis.csv" "$bin/analysis_bench"
tmp_dir=$(dirname "$(mktemp -u)")
report "RunAnalysis, scratch file and report in memory (/dev/shm)" \
  "$(median_of "$work/analysis.csv" BM_RunAnalysis_Memory)" us 200
tmp_type=$(findmnt -no FSTYPE -T "$tmp_dir" 2>/dev/null || stat -f -c %T "$tmp_dir")
report "RunAnalysis, scratch file and report in $tmp_dir ($tmp_type)" \
  "$(median_of "$work/analysis.csv" BM_RunAnalysis_TempDirectory)" us 200
echo

if [ -x "$bin/results_window_bench" ]; then
  echo "results_window_bench ($repetitions repetitions, medians of real time; offscreen)"
  QT_QPA_PLATFORM=offscreen /usr/bin/time -f %M -o "$work/bench.rss" \
    bash -c "$(declare -f run_bench die); repetitions=$repetitions run_bench '$work/window.csv' '$bin/results_window_bench'"
  report "Post-Process to the results window shown, 27 nodes" \
    "$(median_of "$work/window.csv" BM_PostProcessToShown)" ms 50
  report "peak resident memory, results window opened again and again" \
    "$(awk '{ k = $1 } END { printf "%.1f", k / 1024 }' "$work/bench.rss")" MB 80
else
  echo "results_window_bench: not built in $dir"
fi
echo

if [ -x "$bin/model_view_bench" ]; then
  echo "model_view_bench ($repetitions repetitions, medians of real time; offscreen)"
  QT_QPA_PLATFORM=offscreen run_bench "$work/model-view.csv" "$bin/model_view_bench"
  report "one redraw of the model view, 27 nodes and 51 members" \
    "$(median_of "$work/model-view.csv" BM_ModelViewRedraw)" ms 5
else
  echo "model_view_bench: not built in $dir"
fi
echo

if [ -x "$bin/influence_bench" ]; then
  echo "influence_bench ($repetitions repetitions, medians of real time; CPU time for the vehicle)"
  run_bench "$work/influence.csv" "$bin/influence_bench"
  lines=$(median_of "$work/influence.csv" BM_InfluenceLines_InProcess)
  command=$(median_of "$work/influence.csv" BM_InfluenceCommand_Process)
  separate=$(median_of "$work/influence.csv" BM_AnalyzeProcesses_OnePerNode)
  awk -v l="$lines" -v c="$command" -v s="$separate" 'BEGIN {
    v = s / l; printf "  %-58s %10.1f x   (target >= 20 x) %s\n", "14 analyze processes against the lines from one factorisation", v, v >= 20 ? "ok" : "UNDER"
    printf "  %-58s %10.1f x\n", "14 analyze processes against one influence process", s / c }'
  report "a 10-axle vehicle over the Warren truss's bottom chord, CPU" \
    "$(awk -F, -v name='"BM_Vehicle10Axles_median"' '$1 == name { printf "%.3f", $4 / 1000; exit }' "$work/influence.csv")" ms 5
else
  echo "influence_bench: not built in $dir"
fi
echo

# --- fenrik-batch study, models a second by threads, in memory and on disc.
echo "study_bench ($repetitions repetitions, medians; 500 models of $model a study)"
"$bin/study_bench" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$work/study.csv" 2>/dev/null || die "$bin/study_bench failed"
# Models a second of a benchmark's median (the items_per_second column).
models_per_s() {  # name
  awk -F, -v name="\"$1/real_time_median\"" '$1 == name { printf "%.0f", $7; exit }' "$work/study.csv"
}
for place in Memory TempDirectory; do
  [ $place = Memory ] && where="in /dev/shm (tmpfs)" || where="in $tmp_dir ($tmp_type)"
  one=$(models_per_s "BM_Study_$place/1")
  for threads in 1 2 4 8; do
    rate=$(models_per_s "BM_Study_$place/$threads")
    speedup=$(awk -v r="$rate" -v o="$one" 'BEGIN { printf "%.2f", r / o }')
    label="study $where, $threads thread(s): models/s (speed-up x$speedup)"
    if [ $place = Memory ] && [ $threads = 4 ]; then
      verdict=$(awk -v v="$rate" 'BEGIN { print (v + 0 >= 5000 ? "ok" : "UNDER") }')
      printf '  %-66s %8s (target >= 5000) %s\n' "$label" "$rate" "$verdict"
    else
      printf '  %-66s %8s\n' "$label" "$rate"
    fi
  done
done
