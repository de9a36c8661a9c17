/*
 * Runs a child process and turns its standard output into complete lines. start makes the pipe and
 * the log file and forks; readLines polls the pipe and keeps an unfinished tail in `_partial`
 * between calls; finish drains the pipe and reaps the child. `_pid` above 0 means a child still to
 * be reaped, and `_out` below 0 means the output has ended.
 */
#include "SimProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

SimProcess::~SimProcess()
{
    if (_pid > 0) {
        // Killing comes first, because finish waits for the output to end, which a running child
        // could put off without limit.
        kill();
        std::vector<std::string> ignored;
        finish(ignored);
    }
    if (_out >= 0) ::close(_out);
}

bool SimProcess::start(const std::vector<std::string>& argv, const std::string& logPath, std::string& error)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log < 0) {
        error = "cannot write " + logPath + ": " + std::strerror(errno);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    // These pointers borrow the strings of `argv`. Both arrays are built before the fork, so the
    // child only has to redirect its output and call execve.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // The checks read the engine's log, which the caller's quiet-log setting would keep silent.
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "TOWER_QUIET_LOG=", 16) != 0) environment.push_back(*entry);
    }
    environment.push_back(nullptr);
    _pid = ::fork();
    // If execve fails, the child exits with 127; start has returned true by then, so the failure
    // shows only in the status finish returns.
    if (_pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execve(args[0], args.data(), environment.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    ::close(log);
    // The parent has closed its write end by now; if it stayed open, the pipe would never report
    // its end.
    if (_pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        ::close(pipeFds[0]);
        return false;
    }
    _out = pipeFds[0];
    _partial.clear();
    return true;
}

bool SimProcess::readLines(int timeoutMs, std::vector<std::string>& lines)
{
    if (_out < 0) return false;
    pollfd watched{_out, POLLIN, 0};
    const int ready = ::poll(&watched, 1, timeoutMs);
    // An interrupting signal is no end of output, so the caller is told to go on.
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return true;
    char buffer[65536];
    const ssize_t got = ::read(_out, buffer, sizeof(buffer));
    if (got < 0) return errno == EINTR || errno == EAGAIN;
    if (got == 0) {
        ::close(_out);
        _out = -1;
        return false;
    }
    _partial.append(buffer, static_cast<size_t>(got));
    std::size_t start = 0;
    // With "ab\ncd" in the buffer, "ab" is handed out and "cd" waits for the next read to complete
    // it.
    for (std::size_t end = _partial.find('\n'); end != std::string::npos; end = _partial.find('\n', start)) {
        lines.push_back(_partial.substr(start, end - start));
        start = end + 1;
    }
    _partial.erase(0, start);
    return true;
}

void SimProcess::kill()
{
    if (_pid > 0) ::kill(_pid, SIGKILL);
}

int SimProcess::finish(std::vector<std::string>& lines)
{
    // A timeout also returns true, so this goes on past silent seconds until the output ends.
    while (readLines(1000, lines)) {
    }
    int status = 0;
    if (_pid > 0) {
        while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    _pid = -1;
    _partial.clear();
    return status;
}
