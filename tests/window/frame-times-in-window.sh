#!/usr/bin/env bash
# Plays a level's recorded replay in a real X window under Xvfb with every frame's times recorded
# (--frame-times), and prints how the frames went: the time the game spent on each frame (logic,
# physics, drawing) apart from the first, its median, 99th percentile and worst, the frames over
# 16.7 ms (a refresh missed at 60 Hz) and over 8.3 ms, and what handing the frame to the window cost.
# A measurement, not a test: the figures go into notes and reviews.
#
#   tests/window/frame-times-in-window.sh [BUILD_DIR] [LEVEL] [--vsync]
#
# Without --vsync the window does not wait for the display's refresh (SDL_RENDER_VSYNC=0), so the
# replay runs as fast as the frames allow; with it, each frame is paced to 60 Hz as a player sees it.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/release}
level=${2:-1}
vsync=0
[ "${3:-}" = "--vsync" ] && vsync=1
game=$build/zorvantis
replay=assets/replays/level$level.json
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "frame times: $tool is missing (scripts/setup installs it)"; exit 2; }
done
[ -x "$game" ] || { echo "frame times: $game is not built"; exit 2; }
[ -f "$replay" ] || { echo "frame times: no replay $replay"; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
display=""
for n in $(seq 141 190); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "frame times: no free X display number"; exit 1; }
Xvfb ":$display" -screen 0 1600x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# The replay's last event, then the boss falls and the next level opens.
frames=$(python3 -c "import json,sys; e=json.load(open(sys.argv[1]))['events']; print((e[-1]['frame'] if e else 400) + 600)" "$replay")
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_VSYNC=$vsync "$game" --fixed-dt --seed 1 \
  --size 1280x720 --data-dir "$work/data" --level "$level" --input "$replay" --frames "$frames" \
  --frame-times "$work/frames.csv" >"$work/game.out" 2>&1

python3 - "$work/frames.csv" "$vsync" <<'PY'
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1])))
busy = sorted(float(r['logic_us']) + float(r['physics_us']) + float(r['draw_us']) for r in rows[1:])
shown = sorted(float(r['present_us']) for r in rows[1:])
def pick(v, q): return v[min(len(v) - 1, int(q * len(v)))] / 1000
worst = max(rows[1:], key=lambda r: float(r['logic_us']) + float(r['physics_us']) + float(r['draw_us']))
print(f"window frames {len(rows)} (vsync {'on' if sys.argv[2] == '1' else 'off'}), the first apart:")
print(f"  game's work per frame: median {pick(busy, .5):.2f} ms, p99 {pick(busy, .99):.2f} ms, "
      f"worst {busy[-1] / 1000:.2f} ms (frame {worst['frame']}, {worst['scene']}), "
      f"{sum(b > 16700 for b in busy)} over 16.7 ms, {sum(b > 8300 for b in busy)} over 8.3 ms")
print(f"  handing the frame to the window: median {pick(shown, .5):.2f} ms, p99 {pick(shown, .99):.2f} ms")
print(f"  first frame: {sum(float(rows[0][k]) for k in ('logic_us', 'physics_us', 'draw_us', 'present_us')) / 1000:.1f} ms")
PY
