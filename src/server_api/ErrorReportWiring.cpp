#include "server_api/HttpSystem.h"

namespace {
// Errors logged anywhere, from the first one on, reach the server's error endpoint.
const bool errorReporterInstalled = [] {
    HttpSystem::InstallErrorReporter();
    return true;
}();
} // namespace
