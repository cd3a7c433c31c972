#!/usr/bin/env bash
# Load figures for the reference server on loopback, with wrk (Debian package wrk):
#   signed statistics posts on 8, 64, 256 and 1024 keep-alive connections against the release server
#   and against the floor (zv-minimal-stats-server: the same library and SQLite insert, nothing else),
#   with requests per second, p99, errors and the connections that never got an answer; the ratio of
#   the two at 64 connections; then the latency of an ordinary page while 256 connections trickle
#   their heads a byte a second.
# Usage: tools/server/measure.sh [BUILD_DIR] [SECONDS]   (BUILD_DIR defaults to build/release)
# Build first: cmake --build --preset release --target zorvantis-server zv-signed-request zv-minimal-stats-server
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build/release}"
seconds="${2:-10}"
[ "$seconds" -ge 3 ] || { echo "measure.sh: at least 3 seconds per run" >&2; exit 2; }
ulimit -n "$(ulimit -Hn)"
command -v wrk >/dev/null || { echo "measure.sh: wrk is not installed (apt-get install wrk)" >&2; exit 2; }

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Starts a server that prints "listening on ADDRESS:PORT"; its port goes into the variable named first.
start() {
  local variable="$1" log="$work/$1.log"
  shift
  "$@" >"$log" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do grep -q "listening on" "$log" && break; sleep 0.05; done
  printf -v "$variable" '%s' "$(sed -n 's/.*listening on .*:\([0-9]*\)$/\1/p' "$log" | head -1)"
  [ -n "${!variable}" ] || { cat "$log" >&2; exit 1; }
}
start reference_port "$build/server/zorvantis-server" --port 0 --db "$work/reference.sqlite" --rate-limit 0 \
  --max-connections-per-address 4096
start floor_port "$build/tests/zv-minimal-stats-server" --port 0 --db "$work/floor.sqlite"
echo "reference on 127.0.0.1:$reference_port, floor on 127.0.0.1:$floor_port, $seconds s per run"

{ read -r ZV_BODY; read -r ZV_SIGNATURE; } < <("$build/server/zv-signed-request")
export ZV_BODY ZV_SIGNATURE

# Of the connections open to the port a second before wrk ends, those that never received a byte.
starved_later() {
  sleep "$(( $2 - 1 ))"
  local sockets
  sockets="$(ss -tniH state established "( dport = :$1 )")"
  local open answered
  open="$(grep -c "rtt:" <<<"$sockets" || true)"
  answered="$(grep -c "bytes_received:" <<<"$sockets" || true)"
  echo "$((open - answered)) of $open"
}

# One wrk run of signed statistics posts: prints its line and leaves the rate in $rate.
post_load() {
  local target="$1" connections="$2" port="${1}_port" result
  port="${!port}"
  starved_later "$port" "$seconds" >"$work/starved" &
  result="$(wrk -t"$(( connections < 8 ? connections : 8 ))" -c"$connections" -d"${seconds}s" --timeout 5s \
    -s "$here/stats_post.lua" "http://127.0.0.1:$port/api/v1/statistic")"
  wait $!
  rate="$(sed -n 's/^Requests\/sec: *\([0-9.]*\).*/\1/p' <<<"$result")"
  printf "%-9s %4d connections: %8.0f requests/s, %s, %s connections without an answer%s\n" "$target" \
    "$connections" "$rate" "$(grep "^p50" <<<"$result")" "$(cat "$work/starved")" \
    "$(grep -E "Non-2xx|Socket errors" <<<"$result" | tr -s ' ' | sed 's/^/; /' | tr -d '\n')"
}

# The two servers take turns, so that a change in the machine's other load touches both alike.
reference_sum=0
floor_sum=0
for connections in 8 64 256 1024; do
  for target in reference floor; do
    post_load "$target" "$connections"
    if [ "$connections" -eq 64 ]; then
      [ "$target" = reference ] && reference_sum="$rate" || floor_sum="$rate"
    fi
  done
done
# Two more turns at 64 for the ratio: one run of each is too noisy on a shared machine.
for _ in 1 2; do
  for target in reference floor; do
    post_load "$target" 64
    [ "$target" = reference ] && reference_sum="$(awk -v a="$reference_sum" -v b="$rate" 'BEGIN { print a + b }')" ||
      floor_sum="$(awk -v a="$floor_sum" -v b="$rate" 'BEGIN { print a + b }')"
  done
done
echo "ratio reference/floor at 64 connections (three turns each): $(awk -v a="$reference_sum" -v b="$floor_sum" \
  'BEGIN { printf "%.2f", a / b }')"

echo "an ordinary page on the reference while 256 connections trickle their heads:"
python3 "$here/slow_heads.py" "$reference_port" 256 2>"$work/slow.log" &
slow_pid=$!
pids+=("$slow_pid")
sleep 3
wrk -t1 -c1 -d"${seconds}s" --timeout 5s -s "$here/page_get.lua" "http://127.0.0.1:$reference_port/" |
  grep -E "Requests/sec|p99|Socket errors|Non-2xx"
echo "slow heads: $(tr '\r' '\n' <"$work/slow.log" | tail -1 | sed 's/^slow heads: //')"
