#!/bin/sh
# The desktop app in a window on a real X display: resized into the shape of a phone held upright,
# then of a tablet, then back, it takes the arrangement nearest each shape between ticks, and says
# so on standard error. Prints what the app said and "window=found" once its window was up.
#   window_reshaped.sh APP CONTENT
app="$1"
content="$2"
home="$(mktemp -d)"
log="$home/said"
trap 'rm -rf "$home"' EXIT
HOME="$home" "$app" --windowed --content "$content" 2>"$log" &
pid=$!
window=""
for i in $(seq 100); do
  window="$(xdotool search --name '^English course$' 2>/dev/null | head -n 1)"
  [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] && echo window=found
# Each size in turn, waiting (within 20 s) for the app to say which arrangement it took.
for size in "390 844 phone-portrait" "1024 768 tablet" "1280 800 desktop"; do
  set -- $size
  xdotool windowsize "$window" "$1" "$2"
  for i in $(seq 80); do
    grep -q "arrangement $3 for a window of $1 x $2" "$log" && break
    sleep 0.25
  done
done
kill -TERM "$pid"
wait "$pid"
cat "$log"
