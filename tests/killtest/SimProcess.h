#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// One tower_sim process: its standard output through a pipe, read line by line, its standard
// error into a file. Owns the child; the destructor kills and reaps one still running.
class SimProcess {
public:
    SimProcess() = default;
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Starts argv[0] with the arguments after it. False with `error` when it cannot start.
    bool start(const std::vector<std::string>& argv, const std::string& logPath, std::string& error);
    // Waits up to `timeoutMs` for output and appends the complete lines that came. False once the
    // output has ended (the process closed it or died).
    bool readLines(int timeoutMs, std::vector<std::string>& lines);
    // SIGKILL, at once.
    void kill();
    // Reads the output to its end, reaps the process and returns its wait status. A last line
    // the process did not finish (it died while writing it) is left out.
    int finish(std::vector<std::string>& lines);

private:
    pid_t _pid = -1;
    int _out = -1;
    std::string _partial;
};
