#pragma once

// A case for the threeway-measures executable: its arguments and inputs, and the output, the
// messages and the exit status it must give. The suites of cases instantiate Command.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

struct CommandCase {
    const char* name;
    std::string arguments;  // as the shell reads them
    std::string standardInput;
    std::vector<std::pair<std::string, std::string>> files;  // name, content
    int status;
    std::string out;
    std::string messages;
    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
};

class Command : public testing::TestWithParam<CommandCase> {};

inline std::string CaseName(const testing::TestParamInfo<CommandCase>& info)
{
    return info.param.name;
}
