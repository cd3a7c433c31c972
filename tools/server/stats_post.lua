-- wrk: the same signed statistics post on every keep-alive connection.
-- ZV_BODY and ZV_SIGNATURE come from zv-signed-request (see measure.sh).
wrk.method = "POST"
wrk.body = os.getenv("ZV_BODY")
wrk.headers["Content-Type"] = "application/json"
wrk.headers["Accept"] = "application/json"
wrk.headers["Bm-Signature"] = os.getenv("ZV_SIGNATURE")

local failed = 0
function response(status, headers, body)
  if status ~= 200 then failed = failed + 1 end
end

function done(summary, latency, requests)
  io.write(string.format("p50 %.2f ms, p99 %.2f ms, max %.2f ms, %d errors (socket %d)\n",
    latency:percentile(50) / 1000, latency:percentile(99) / 1000, latency.max / 1000,
    summary.errors.status + summary.errors.connect + summary.errors.read + summary.errors.write +
    summary.errors.timeout, summary.errors.connect + summary.errors.read + summary.errors.write +
    summary.errors.timeout))
end
