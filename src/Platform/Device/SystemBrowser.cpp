/*
 * Checks a web address and passes it to an external opener program in a child process. Open
 * validates first, copies the program name under its lock, spawns the child and leaves a thread to
 * collect it, so true means the opener was started, not that a page was shown.
 */
#include "Platform/Device/SystemBrowser.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace Platform {

namespace {

std::mutex ProgramMutex;
std::string Program = "xdg-open";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char expected, char actual) {
               // Only the text side is lowered, so the prefix must be given in lower case.
               return std::tolower(static_cast<unsigned char>(actual)) == expected;
           });
}

} // namespace

bool SystemBrowser::IsOpenable(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    // rest is the index of the first character after the scheme, so an address with an empty host
    // is refused.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char character) {
        const auto code = static_cast<unsigned char>(character);
        return code < 0x20 || code == 0x7F || character == ' ';
    });
}

bool SystemBrowser::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        return false;
    }
    std::string program = OpenerProgram();
    std::vector<char*> arguments{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    // posix_spawnp looks the program up in PATH and passes the address as one argument, so it
    // needs no quoting.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        return false;
    }
    // Waiting reaps the child, which would otherwise stay a zombie; a separate thread keeps Open
    // from blocking until the opener exits.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

void SystemBrowser::SetOpenerProgram(std::string program) {
    std::lock_guard lock(ProgramMutex);
    Program = program.empty() ? "xdg-open" : std::move(program);
}

std::string SystemBrowser::OpenerProgram() {
    std::lock_guard lock(ProgramMutex);
    return Program;
}

} // namespace Platform
