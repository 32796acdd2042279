#pragma once

// Runs part of a test in a child process of its own: as another user, in a
// mount namespace of its own, or to be killed half-way through.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// Runs `body` in a forked child and returns what it answered; empty when the
// child ended without answering (killed, or an _exit in the body).
inline std::string AnswerFromChild(const std::function<std::string()>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string answer = body();
        const ssize_t written = ::write(pipeEnds[1], answer.data(), answer.size());
        ::_exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string answer;
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return answer;
}

// Runs `body` in a child process as the user nobody (in no group but its own)
// and returns what it answered; "unreachable" when the child could not reach
// `folder` at all.
inline std::string AsNobody(const std::filesystem::path& folder,
                            const std::function<std::string()>& body) {
    return AnswerFromChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0) {
            return std::string("cannot become nobody");
        }
        return ::access(folder.c_str(), X_OK) == 0 ? body() : std::string("unreachable");
    });
}
