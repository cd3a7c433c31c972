/*
 * Passes each message to the one installed sink; without a sink, errors go to standard error and
 * the other levels are dropped.
 */
#include "platform/EngineLog.h"

#include <iostream>

namespace {
EngineLog::Sink& CurrentSink() {
    static EngineLog::Sink sink;
    return sink;
}
} // namespace

void EngineLog::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

void EngineLog::Write(Level level, const std::string& message) {
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
    } else if (level == Level::Error) {
        std::cerr << "[engine] " << message << '\n';
    }
}
