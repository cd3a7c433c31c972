#!/usr/bin/env bash
# Plays level 1 in a real X window: the game runs under Xvfb with SDL's x11 video driver and is
# driven by real X key and mouse events from xdotool (start with Enter, run right, jump, shoot with
# Enter, pause with Escape, resume with a click, pause again and leave by the MENU button, then
# Exit from the main menu). Then the display: F11 and Alt+Enter switch fullscreen on and off, a
# resized window opens at that size on the next run, and the level is drawn at 1280x720, 1024x768
# and 2560x1080. ImageMagick's import grabs the window at each step; the run fails unless the
# screenshots and the game's log show that each step happened.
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
for tool in Xvfb xdotool import convert identify openbox unshare; do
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
wm_pid=""
game_pid=""
cleanup() {
  cp "$work/game.log" "$shots/game.log" 2>/dev/null || true
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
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
screen_w=2880 screen_h=1620 # room for a 2560x1080 window and its frame
Xvfb ":$display" -screen 0 ${screen_w}x${screen_h}x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
# A window manager, as every desktop has: fullscreen is a request to it.
openbox --config-file /dev/null >"$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 1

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

# The display. Each run below ends the way a player ends it: pause, MENU, then Exit, all by keys.
leave_level() {
  key Escape
  key Down Return # from RESUME to MENU
  sleep 1.5
  key Down Down Down Return # Play, Settings, Reset progress, Exit
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "Exit did not close the game"
  wait "$game_pid" || fail "the game ended with an error"
  game_pid=""
}
start_game() { # start_game DATA_DIR [OPTIONS...]: the game in a window, its log in game.log
  local data=$1
  shift
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy unshare -rn "$game" --scene Gameplay --data-dir "$data" --log "$@" \
    2>"$work/game.log" &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zorvantis$' | head -n 1) || true
  [ -n "$window" ] || fail "the game window never appeared"
  xdotool windowfocus --sync "$window" || true
  sleep 2
}
size_of() { identify -format "%wx%h" "$shots/$1.png"; }
expect_size() { # expect_size SHOT WxH
  [ "$(size_of "$1")" = "$2" ] || fail "$1 is $(size_of "$1"), not $2"
}

start_game "$work/display"
shot 8-windowed
expect_size 8-windowed 1280x720
key F11
sleep 1
shot 9-fullscreen-f11
expect_size 9-fullscreen-f11 "${screen_w}x${screen_h}"
grep -q "Display: fullscreen at ${screen_w}x${screen_h} pixels" "$work/game.log" || fail "F11 did not draw the whole screen"
key F11
sleep 1
shot 10-windowed-again
expect_size 10-windowed-again 1280x720
key alt+Return
sleep 1
shot 11-fullscreen-alt-enter
expect_size 11-fullscreen-alt-enter "${screen_w}x${screen_h}"
key alt+Return
sleep 1
[ "$(grep -c 'Display: windowed' "$work/game.log")" -eq 2 ] || fail "Alt+Enter did not switch back"
xdotool windowsize --sync "$window" 1024 768 || true
sleep 1
shot 12-resized-1024x768
expect_size 12-resized-1024x768 1024x768
leave_level

# No --size: the window opens as large as it was left.
start_game "$work/display"
shot 13-remembered-1024x768
expect_size 13-remembered-1024x768 1024x768
grep -q "Display: window 1024x768 points, drawn at 1024x768 pixels" "$work/game.log" ||
  fail "the window did not open at its remembered size"
leave_level

start_game "$work/wide" --size 2560x1080
shot 14-wide-2560x1080
expect_size 14-wide-2560x1080 2560x1080
leave_level

# Each size shows the level, not an empty frame.
for name in 8-windowed 12-resized-1024x768 14-wide-2560x1080; do
  [ "$(brightness "$name")" -gt 20 ] || fail "$name is dark"
done
echo "window test passed; screenshots in $shots"
