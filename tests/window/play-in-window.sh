#!/usr/bin/env bash
# Plays level 1 in a real X window: the game runs under Xvfb with SDL's x11 video driver and is
# driven by real X key and mouse events from xdotool (start with Enter, run right, jump, shoot with
# Enter, pause with Escape, resume with a click, pause again and leave by the MENU button, then
# Exit from the main menu). ImageMagick's import grabs the window at each step; the run fails
# unless the screenshots and the game's log show that each step happened.
#
#   tests/window/play-in-window.sh [BUILD_DIR] [SHOT_DIR]
#
# The game runs in a network namespace of its own with only a switched-off loopback, so its
# statistics reports reach no server at all.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/release}
shots=${2:-$build/window-shots}
game=$build/zorvantis
for tool in Xvfb xdotool import convert unshare; do
  command -v "$tool" >/dev/null || { echo "window test: $tool is missing (scripts/setup installs it)"; exit 2; }
done
[ -x "$game" ] || { echo "window test: $game is not built"; exit 2; }
if ! unshare -rn true 2>/dev/null; then
  echo "window test skipped: cannot give the game a network namespace of its own here"
  exit 0
fi

work=$(mktemp -d)
mkdir -p "$shots"
rm -f "$shots"/*.png
xvfb_pid=""
game_pid=""
cleanup() {
  cp "$work/game.log" "$shots/game.log" 2>/dev/null || true
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "window test: no free X display number"; exit 1; }
Xvfb ":$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy unshare -rn "$game" --scene Gameplay --size 1280x720 \
  --data-dir "$work/data" --log 2>"$work/game.log" &
game_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zorvantis$' | head -n 1) || true
[ -n "$window" ] || { echo "window test: the game window never appeared"; cat "$work/game.log"; exit 1; }
xdotool windowfocus --sync "$window" || true
xdotool mousemove --window "$window" 1100 650
sleep 2

shot() { # shot NAME: grabs the window into SHOT_DIR/NAME.png
  import -window "$window" "$shots/$1.png"
}
brightness() { # mean brightness of a screenshot, 0 to 1000
  convert "$shots/$1.png" -colorspace Gray -format "%[fx:int(mean*1000)]" info:
}
fail() {
  echo "window test failed: $*"
  echo "--- game log"; grep -v 'statistic\|Server response\|Request count' "$work/game.log" | tail -n 40
  exit 1
}
key() { xdotool key --delay 80 "$@"; sleep 0.4; }
# A click where the pause panel's buttons sit at 1280x720: RESUME and MENU.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; xdotool mousemove --window "$window" 1100 650; }

shot 1-target
key Return # START has the keyboard's focus
grep -q "GameLevelStart" "$work/game.log" || fail "Enter did not press START"
xdotool keydown Right; sleep 1.2; xdotool keyup Right
key space
sleep 0.8
key 1 Return # the main gun, then a shot with the main Enter key
shot 2-playing
key Escape
shot 3-paused
click 640 340 # RESUME
sleep 0.5
shot 4-resumed
key Escape
shot 5-paused-again
click 640 433 # MENU
sleep 1.5
shot 6-main-menu
key Down Down Down Return # Play, Settings, Reset progress, Exit
sleep 0.5
shot 7-closing

play=$(brightness 2-playing) paused=$(brightness 3-paused) resumed=$(brightness 4-resumed)
echo "mean brightness: playing $play, paused $paused, resumed $resumed"
[ "$paused" -lt $((play * 7 / 10)) ] || fail "Escape did not dim the screen under the pause panel"
[ "$resumed" -gt $((paused * 13 / 10)) ] || fail "the click on RESUME did not lift the pause"
[ "$(brightness 5-paused-again)" -lt $((resumed * 7 / 10)) ] || fail "the second Escape did not pause"
# After MENU the screen is no longer the level (a MENU that only resumed would show it again), and
# only the main menu's Exit can end the game below.
grep -q '"action_id": 5' "$work/game.log" || fail "the MENU button did not report leaving the level"
diff=$(compare -metric AE -fuzz 10% "$shots/4-resumed.png" "$shots/6-main-menu.png" null: 2>&1 |
  awk '{printf "%d", $1}' || true)
[ "${diff:-0}" -gt 100000 ] || fail "the main menu did not appear after MENU (${diff:-0} pixels differ)"
# Exit greys the menu and says it is closing, then the game ends by itself within its delay.
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "Exit did not close the game"
wait "$game_pid" || fail "the game ended with an error"
game_pid=""
echo "window test passed; screenshots in $shots"
