/*
 * Turns each report into a stamped line for the console, the log file and the listeners, and
 * passes errors on to the installed poster. Log, Warning and Error share AddMessageToContainer for
 * the local output, and only Error goes on to SaveErrorToServer. Engine messages enter by the same
 * three methods through the sink set in ConnectEngineLog, so an engine error can be posted too.
 */
#include "foundation/DebugSystem.h"

#include "platform/EngineLog.h"

#include <algorithm>
#include <ctime>
#include <iostream>

DebugSystem& DebugSystem::Instance() {
    static DebugSystem instance;
    return instance;
}

void DebugSystem::ConnectEngineLog() {
    // The sink captures nothing and looks up the instance on each message, so it can be set before
    // the log is first used.
    EngineLog::SetSink([](EngineLog::Level level, const std::string& message) {
        auto& log = DebugSystem::Instance();
        if (level == EngineLog::Level::Error)
            log.Error(message);
        else if (level == EngineLog::Level::Warning)
            log.Warning(message);
        else
            log.Log(message);
    });
}

void DebugSystem::Reset() {
    messagesContent.clear();
    lastError.clear();
    listeners.clear();
    developerOutput = false;
    if (logFile.is_open()) logFile.close();
    ConnectEngineLog();
}

namespace {
// The engine's own messages (scene files, routines) land in the game's log like everything else.
const bool engineWired = [] {
    // The constant exists for the side effect of its initialiser, which connects the engine during
    // static initialisation.
    DebugSystem::ConnectEngineLog();
    return true;
}();
} // namespace

std::string DebugSystem::FormatLine(const std::string& mark, const std::string& message) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 19 characters and a terminator, so 32 is enough.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    return "[" + std::string(stamp) + "]" + mark + " " + message + " ";
}

void DebugSystem::Log(const std::string& message, const std::optional<std::string>&) {
    AddMessageToContainer(message, "[Info]", INFO_TYPE);
}

void DebugSystem::Warning(const std::string& message, const std::optional<std::string>&) {
    AddMessageToContainer(message, "[Warning]", WARNING_TYPE);
}

void DebugSystem::Error(const std::string& message, const std::optional<std::string>& context) {
    AddMessageToContainer(message, "[!Error!]", ERROR_TYPE);
    SaveErrorToServer(message, context);
}

void DebugSystem::CreateCanvasMessagesContainer() {
    // The on-screen log panel belongs to debug builds; this build ships without it.
    if constexpr (!isCollectAndDisplayLogs) return;
}

void DebugSystem::AddMessageToContainer(const std::string& message, const std::string& typeMessage,
                                        int32_t errorLevel) {
    // With no developer output and no listener the line is not even formatted. Error still posts
    // to the server, because that step is separate.
    if (!developerOutput && listeners.empty()) return;
    const std::string line = FormatLine(typeMessage, message);
    if (developerOutput) {
        std::cerr << line << '\n';
        if (logFile) logFile << line << '\n' << std::flush;
    }
    // Copy: a listener may remove itself while we walk the list.
    const auto current = listeners;
    // Because of the copy, a listener removed during the walk still receives this line, and one
    // added during it waits for the next.
    for (const auto& [id, listener] : current)
        listener(errorLevel, message, line);
}

void DebugSystem::SaveErrorToServer(const std::string& message, const std::optional<std::string>& context) {
    const std::string key = message + "|" + context.value_or("");
    // Only the last error is remembered: A, A, B, A sends A, B, A.
    if (!lastError.empty() && lastError == key) return;
    // Remembered before the poster runs, so if posting reports the same error again, the repeat
    // stops at the check above instead of recursing. It is also remembered when no poster is
    // installed.
    lastError = key;
    if (errorPoster) errorPoster(message, context);
}

void DebugSystem::EnableDeveloperOutput(const std::string& logFilePath) {
    developerOutput = true;
    // Appends, so earlier runs stay in the file. An empty path gives console output only.
    if (!logFilePath.empty()) logFile.open(logFilePath, std::ios::app);
}

int DebugSystem::AddLineListener(LineListener listener) {
    // Reset does not restart the numbering, so an id kept from before it cannot remove a newer
    // listener.
    const int id = nextListenerId++;
    listeners.emplace_back(id, std::move(listener));
    return id;
}

void DebugSystem::RemoveLineListener(int id) {
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}
