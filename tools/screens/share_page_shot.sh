#!/usr/bin/env bash
# A screenshot of the site's share page as a player sees it: the game (headless, on the share screen
# with a saved name, e-mail and result) fills in the share form, ticks the consent and presses the
# share button; the link it opens is asked of a reference server started here on a free port, and
# headless Chromium takes the picture. For developers (needs Debian's chromium and sqlite3).
#
#   tools/screens/share_page_shot.sh [OUT.png]      (default /tmp/share.png; BUILD= build folder)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build/release}
out=${1:-/tmp/share.png}
game=$build/zorvantis
server=$build/server/zorvantis-server
for tool in chromium sqlite3; do
    command -v "$tool" >/dev/null || { echo "needs $tool (sudo apt-get install -y $tool)" >&2; exit 1; }
done
for binary in "$game" "$server"; do
    [[ -x $binary ]] || { echo "no $binary: build the zorvantis and zorvantis-server targets" >&2; exit 1; }
done

work=$(mktemp -d)
server_pid=
cleanup() {
    [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A save as after a won game, with the name and e-mail the share form reads back.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
"$game" --headless --batchmode --data-dir "$work/data" --frames 2 >/dev/null 2>&1
save() { sqlite3 "$work/data/prefs.sqlite" "INSERT OR REPLACE INTO prefs (key, value) VALUES ('$1', '{\"value\":$2}')"; }
save PlayerName '"Rita_Volt"'
save PlayerEmail '"rita@example.com"'
save PlayerScore 4321
save Level 13
save PlayerSoftCurrency 150
save PlayerHardCurrency 7
save PlayerSuperWeapon 3

cat >"$work/input.json" <<'JSON'
{"events": [{"frame": 20, "click": "IsAgreeInputField"}, {"frame": 40, "click": "ShareToSiteButton"}]}
JSON
"$game" --headless --fixed-dt --seed 1 --data-dir "$work/data" --scene ShareScene --frames 60 \
    --input "$work/input.json" --log 2>"$work/game.log" >/dev/null || true
link=$(grep -o 'Opening http[^ ]*/share/[0-9a-fA-F/]*' "$work/game.log" | head -n1 | cut -d' ' -f2 || true)
[[ -n $link ]] || { echo "the game opened no share link; its log:" >&2; tail -n 20 "$work/game.log" >&2; exit 1; }

# The reference server on a free port; it prints the address it listens on.
mkfifo "$work/server.out"
"$server" --port 0 --db "$work/server.sqlite" >"$work/server.out" 2>&1 &
server_pid=$!
address=
while read -r line; do
    if [[ $line == *"listening on "* ]]; then address=${line##*listening on }; break; fi
done <"$work/server.out"
cat "$work/server.out" >/dev/null &
[[ -n $address ]] || { echo "the server did not start" >&2; exit 1; }

url="http://$address/share/${link#*/share/}"
echo "game link: $link"
echo "asked of:  $url"
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --screenshot="$out" --window-size=1280,720 \
    "$url" >/dev/null 2>&1
echo "screenshot: $out"
