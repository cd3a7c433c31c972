#!/usr/bin/env bash
# Load figures for the reference server on loopback, with wrk (Debian package wrk):
#   signed statistics posts on 8, 64, 256 and 1024 keep-alive connections, then the latency of an
#   ordinary page while 256 connections trickle their heads a byte a second.
# Usage: tools/server/measure.sh [BUILD_DIR] [SECONDS]   (BUILD_DIR defaults to build/release)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build/release}"
seconds="${2:-10}"
ulimit -n "$(ulimit -Hn)"

work="$(mktemp -d)"
server_pid=""
slow_pid=""
cleanup() {
  [ -n "$slow_pid" ] && kill "$slow_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$build/server/zorvantis-server" --port 0 --db "$work/load.sqlite" --rate-limit 0 \
  --max-connections-per-address 4096 >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do grep -q "listening on" "$work/server.log" && break; sleep 0.05; done
port="$(sed -n 's/.*listening on .*:\([0-9]*\)$/\1/p' "$work/server.log" | head -1)"
url="http://127.0.0.1:$port"
echo "server on $url"

{ read -r ZV_BODY; read -r ZV_SIGNATURE; } < <("$build/server/zv-signed-request")
export ZV_BODY ZV_SIGNATURE

for connections in 8 64 256 1024; do
  threads=$(( connections < 8 ? connections : 8 ))
  echo "== signed statistics posts, $connections keep-alive connections"
  wrk -t"$threads" -c"$connections" -d"${seconds}s" --timeout 5s -s "$here/stats_post.lua" "$url/api/v1/statistic" |
    grep -E "Requests/sec|p99|Socket errors|Non-2xx"
done

echo "== an ordinary page while 256 connections trickle their heads"
python3 "$here/slow_heads.py" "$port" 256 2>"$work/slow.log" &
slow_pid=$!
sleep 3
wrk -t1 -c1 -d"${seconds}s" --timeout 5s -s "$here/page_get.lua" "$url/" | grep -E "Requests/sec|p99|Socket errors|Non-2xx"
kill "$slow_pid"; slow_pid=""
echo "rows stored: $(grep -c "POST /api/v1/statistic 200" "$work/server.log" || true) answered 200 in the log"
