#pragma once
#include <functional>
#include <string>

// The engine's own messages. The game connects them to its diagnostics log at start-up;
// until then errors go to standard error so nothing is lost.
class EngineLog {
  public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    static void SetSink(Sink sink);
    static void Info(const std::string& message) { Write(Level::Info, message); }
    static void Warning(const std::string& message) { Write(Level::Warning, message); }
    static void Error(const std::string& message) { Write(Level::Error, message); }

  private:
    static void Write(Level level, const std::string& message);
};
