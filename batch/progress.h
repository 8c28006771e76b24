#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace batch {

// A one-line display of the rows done and the rows a second, redrawn in place on a terminal
// once the work has lasted a second. Disabled, it writes nothing.
class Progress {
public:
    Progress(std::FILE* terminal, bool enabled);
    ~Progress();  // erases the line, so that what follows starts clean
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void Update(std::uint64_t rowsDone);

private:
    using Clock = std::chrono::steady_clock;

    std::FILE* terminal_;
    bool enabled_;
    bool shown_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastDrawn_ = start_;
};

}  // namespace batch
