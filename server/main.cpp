/*
 * Runs the server process from the command line to an orderly stop. The main thread serves in Run
 * while a second thread waits for a signal and calls Stop. The exit code is 2 when the options
 * give nothing to run with, 1 when listening fails or an exception arrives, and 0 after a normal
 * stop.
 */
#include "ApiServer.h"
#include "ServerLog.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>

int main(int argc, char** argv) {
    std::string error;
    const auto options = ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    // SIGINT and SIGTERM are taken by one thread with sigwait, so that stopping runs outside a handler.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Done before the server is built, because new threads inherit the mask; a thread with SIGTERM
    // unblocked could receive it and end the process at once.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the client has closed then returns an error instead of killing the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    // Every open connection is a descriptor: take all the system grants, not the default 1024.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    try {
        ApiServer server(*options);
        std::thread stopper([&] {
            int received = 0;
            sigwait(&signals, &received);
            ServerLog::Line("stopping");
            server.Stop();
        });
        const bool isServed = server.Run();
        if (!isServed) {
            const std::string message = "cannot listen on " + options->bind + ":" +
                                        std::to_string(options->port) + ": " + server.ListenFailure();
            ServerLog::Line(message);
            std::fprintf(stderr, "zorvantis-server: %s\n", message.c_str());
            // No stop signal is coming in this case, so the waiting thread is sent one; without it
            // the join below would wait on.
            pthread_kill(stopper.native_handle(), SIGTERM);
        }
        // The thread uses server and signals by reference, so it must end before they go out of
        // scope.
        stopper.join();
        return isServed ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorvantis-server: %s\n", e.what());
        return 1;
    }
}
