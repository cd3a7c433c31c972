#pragma once
// Starts a program for a test with its output on a pipe the test reads.
#include <fcntl.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

struct Spawned {
    pid_t pid = -1;
    int output = -1; // the reading end: the child's standard output (and errors, if asked)
};

// Runs `program` with `arguments` (the first is its own name). The pipe is close-on-exec, so that a
// program started at the same time on another thread never holds it open; with `ownGroup` the
// child leads a process group of its own, so that whatever it starts can be stopped with it.
inline Spawned Spawn(const std::string& program, std::vector<std::string> arguments, bool withErrors,
                     bool ownGroup) {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        if (ownGroup) setpgid(0, 0);
        dup2(output[1], STDOUT_FILENO);
        if (withErrors) dup2(output[1], STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    if (ownGroup && pid > 0) setpgid(pid, pid);
    close(output[1]);
    if (pid < 0) {
        close(output[0]);
        return {};
    }
    return {pid, output[0]};
}
