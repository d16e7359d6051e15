#!/usr/bin/env bash
# What speaking lesson 1 costs the app, beside an audio-only player on the same track.
#
#   bench/cost_vs_player.sh [--size WxH] [--rounds N] [--seconds S] [--app PATH]
#   bench/cost_vs_player.sh --memory [--size WxH] [--app PATH]
#   bench/cost_vs_player.sh --idle [--size WxH] [--app PATH]
#
# The app runs in a window of the given size (1280 x 800 unless told) on its own Xvfb screen,
# sound through SDL's disk driver at its real-time pace into /dev/null. It is
# driven as a learner would: the clock, the pacing arrow once (a second after each line), lesson
# 1, then the pointer rests where no control answers it. Over S seconds of speaking its CPU time is
# read from /proc, then that of `gst-launch-1.0 ... opusdec ! fakesink sync=true` playing the
# same track for as long; the rounds alternate, and the medians are printed as CPU-seconds per
# minute, with their ratio. --memory instead plays the whole lesson once and prints the app's
# peak resident memory; --idle leaves the app at rest on its main screen for 60 s and prints
# the share of a core it used.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
app="$here/build/release/english-course"
size=1280x800
rounds=3
seconds=30
memory=0
idle=0
while [ $# -gt 0 ]; do
  case "$1" in
    --size) size=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --app) app=$2; shift 2 ;;
    --memory) memory=1; shift ;;
    --idle) idle=1; shift ;;
    *) echo "usage: $0 [--size WxH] [--rounds N] [--seconds S] [--app PATH] [--memory|--idle]" >&2; exit 2 ;;
  esac
done
content="$(dirname "$app")/assets"
track="$content/generated/mysound.opus"
for tool in Xvfb xdotool gst-launch-1.0; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (scripts/install-deps)" >&2; exit 1; }
done
[ -x "$app" ] && [ -f "$track" ] || { echo "$0: build the app first (make build)" >&2; exit 1; }

width=${size%x*}
height=${size#*x}
# A window of the size asked for, on a screen that holds it (Xvfb has no window manager to
# make a window full screen).
screen="$((width > 1920 ? width : 1920))x$((height > 1080 ? height : 1080))x24"

display=""
for n in $(seq 90 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "$0: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() {  # user + system time of a process, in clock ticks
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}
# CPU-seconds per minute that process $1 uses over the next $seconds seconds.
cpu_per_minute() {
  local before after
  before=$(cpu_ticks "$1")
  sleep "$seconds"
  after=$(cpu_ticks "$1")
  awk -v d=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN { printf "%.2f", d / hz * 60 / s }'
}

# Design point (x, y) on the screen: the window's top-left corner plus the stretched point.
click_design() {
  local x y
  x=$(awk -v x="$1" -v w="$width" 'BEGIN { printf "%d", x * w / 1280 }')
  y=$(awk -v y="$2" -v h="$height" 'BEGIN { printf "%d", y * h / 800 }')
  xdotool mousemove --window "$window" "$x" "$y"
  [ "${3:-}" = move ] || xdotool click 1
  sleep 0.3
}

start_app() {
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$app" --windowed --no-state >/dev/null 2>&1 &
  app_pid=$!
  pids+=("$app_pid")
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --sync --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
  done
  if [ "$size" != 1280x800 ]; then
    xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" "$width" "$height"
  fi
}

start_lesson() {
  start_app
  sleep 8                      # the opening, until the pacing arrows answer
  click_design 972 723         # the clock shows the pacing
  click_design 1228 723        # one step on: a second after each line
  click_design 136 86          # lesson 1
  click_design 660 654 move    # off the lesson menu, between the speech panel and the controls
  sleep 1
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

if [ "$memory" = 1 ]; then
  start_lesson
  sleep 150                    # lesson 1's twenty lines and their pauses
  peak=$(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$app_pid/status")
  echo "app peak resident memory through lesson 1 at $size: $peak MB"
  exit 0
fi

if [ "$idle" = 1 ]; then
  start_app
  click_design 660 654 move    # the pointer rests where nothing answers it
  sleep 10                     # the opening settles
  seconds=60
  share=$(cpu_per_minute "$app_pid")
  awk -v c="$share" -v s="$size" 'BEGIN { printf "app at rest at %s: %.2f%% of a core over 60 s\n", s, c / 60 * 100 }'
  exit 0
fi

app_figures=()
player_figures=()
for round in $(seq "$rounds"); do
  start_lesson
  app_figures+=("$(cpu_per_minute "$app_pid")")
  kill "$app_pid"; wait "$app_pid" 2>/dev/null || true

  gst-launch-1.0 -q filesrc location="$track" ! oggdemux ! opusdec ! fakesink sync=true \
    >/dev/null 2>&1 &
  player=$!
  pids+=("$player")
  sleep 1
  player_figures+=("$(cpu_per_minute "$player")")
  kill "$player"; wait "$player" 2>/dev/null || true
  echo "round $round: app ${app_figures[-1]}, player ${player_figures[-1]} CPU-s/min"
done
a=$(printf '%s\n' "${app_figures[@]}" | median)
p=$(printf '%s\n' "${player_figures[@]}" | median)
awk -v a="$a" -v p="$p" -v s="$size" \
  'BEGIN { printf "%s: app %.2f, player %.2f CPU-s per minute (medians); ratio %.2f\n", s, a, p, a / p }'
