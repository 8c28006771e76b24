#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "batch/progress.h"

namespace {

std::string Contents(std::FILE* file)
{
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
}

// The display waits a second, then redraws its one line in place and erases it at the end;
// off a terminal it never writes.
TEST(Progress, ShowsOnlyAfterASecondAndOnlyWhenEnabled)
{
    std::FILE* shown = std::tmpfile();
    std::FILE* hidden = std::tmpfile();
    {
        batch::Progress enabled(shown, true);
        batch::Progress disabled(hidden, false);
        enabled.Update(10);
        EXPECT_EQ(Contents(shown), "");
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        enabled.Update(2000);
        disabled.Update(2000);
        const std::string line = Contents(shown);
        EXPECT_TRUE(line.starts_with("\r2000 rows, ")) << line;
        EXPECT_TRUE(line.ends_with(" rows a second\033[K")) << line;
    }
    EXPECT_TRUE(Contents(shown).ends_with("\r\033[K"));
    EXPECT_EQ(Contents(hidden), "");
    std::fclose(shown);
    std::fclose(hidden);
}

}  // namespace
