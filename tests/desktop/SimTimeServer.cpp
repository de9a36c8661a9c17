// sim_time_server SECONDS COMMAND [ARGS...]: runs COMMAND (tower_sim) against a loopback game
// server that answers one "time" request with SECONDS. Every "@SERVER@" in the arguments becomes
// the server's base address followed by "/". The command's output passes through unchanged and
// its exit status is this program's (2 for bad arguments, 1 when the server or the command cannot
// start).

#include "support/engine/GzipBytes.h"
#include "support/engine/LoopbackHttpServer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string replaced(std::string text, const std::string& what, const std::string& with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

int runCommand(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "sim_time_server: cannot start %s\n", argv[0]);
        return 1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: sim_time_server SECONDS COMMAND [ARGS...]\n");
        return 2;
    }
    const std::string reply =
        std::string("{\"responseMsg\":{\"command\":\"time\",\"data\":{\"value\":") + argv[1] + "}}}";
    testsupport::LoopbackHttpServer server({{200, testsupport::gzipBytes(reply), 0}});
    if (!server.listening()) {
        std::fprintf(stderr, "sim_time_server: no loopback port\n");
        return 1;
    }
    std::vector<std::string> args;
    for (int k = 2; k < argc; ++k) args.push_back(replaced(argv[k], "@SERVER@", server.baseUrl() + "/"));
    return runCommand(args);
}
