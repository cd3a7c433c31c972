#pragma once
#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The one place the game reports what happens. Lines are formatted always; they go to the console
// and the log file only when the developer switch is on, and errors are posted to the server.
class DebugSystem {
  public:
    static constexpr bool isCollectAndDisplayLogs = false;
    static constexpr bool IS_DEBUG_MODE = false;
    static constexpr int32_t ERROR_TYPE = 1;
    static constexpr int32_t WARNING_TYPE = 2;
    static constexpr int32_t INFO_TYPE = 3;
    static constexpr std::array<int32_t, 3> DISPLAY_TYPE_ERRORS = {1, 2, 3};

    // Sends one error report; installed by the HTTP client. Without it nothing is posted.
    using ErrorPoster =
        std::function<void(const std::string& description, const std::optional<std::string>& context)>;
    // Receives every formatted line (level, message, line); used by the developer log and by tests.
    using LineListener =
        std::function<void(int32_t level, const std::string& message, const std::string& line)>;

    static DebugSystem& Instance();

    void Log(const std::string& message, const std::optional<std::string>& tag = std::nullopt);
    void Warning(const std::string& message, const std::optional<std::string>& tag = std::nullopt);
    void Error(const std::string& message, const std::optional<std::string>& context = std::nullopt);
    void CreateCanvasMessagesContainer();

    // Developer output: lines to standard error and to a file, switched on with --log.
    void EnableDeveloperOutput(const std::string& logFilePath);
    void SetErrorPoster(ErrorPoster poster) { errorPoster = std::move(poster); }
    int AddLineListener(LineListener listener);
    void RemoveLineListener(int id);

    static std::string FormatLine(const std::string& mark, const std::string& message);
    // Sends the engine's own messages into this log (done at start-up).
    static void ConnectEngineLog();
    // As at start-up: no remembered error, no listeners, no developer output, the engine connected.
    // The error poster stays: it belongs to whoever installed it.
    void Reset();

    std::vector<std::string> messagesContent;
    std::string lastError;

  private:
    DebugSystem() = default;
    void AddMessageToContainer(const std::string& message, const std::string& typeMessage,
                               int32_t errorLevel);
    void SaveErrorToServer(const std::string& message, const std::optional<std::string>& context);

    ErrorPoster errorPoster;
    std::vector<std::pair<int, LineListener>> listeners;
    int nextListenerId = 1;
    bool developerOutput = false;
    std::ofstream logFile;
};
