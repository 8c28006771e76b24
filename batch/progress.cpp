/*
 * Draws a one-line progress display, throttled by steady-clock time: nothing during the first
 * second, then at most one redraw each quarter second. The rate shown is the average since
 * construction.
 */
#include "batch/progress.h"

namespace batch {
namespace {

constexpr std::chrono::seconds kQuietStart{1};
constexpr std::chrono::milliseconds kRedrawInterval{250};

}  // namespace

Progress::Progress(std::FILE* terminal, bool enabled) : terminal_(terminal), enabled_(enabled) {}

Progress::~Progress()
{
    // CR and "erase to the end of the line".
    if (shown_) std::fputs("\r\033[K", terminal_);
}

void Progress::Update(std::uint64_t rowsDone)
{
    if (!enabled_) return;
    const Clock::time_point now = Clock::now();
    // Both checks keep short runs silent and spare the terminal one write per row.
    if (now - start_ < kQuietStart || now - lastDrawn_ < kRedrawInterval) return;
    lastDrawn_ = now;
    shown_ = true;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::fprintf(terminal_, "\r%llu rows, %.0f rows a second\033[K",
                 static_cast<unsigned long long>(rowsDone),
                 static_cast<double>(rowsDone) / seconds);
    std::fflush(terminal_);
}

}  // namespace batch
