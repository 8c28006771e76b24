#pragma once

#include <cstdio>
#include <string>

namespace batch {

// A stream whose writes collect in memory, for messages that a caller shows itself rather than
// on standard error.
class MessageText {
public:
    MessageText();
    ~MessageText();
    MessageText(const MessageText&) = delete;
    MessageText& operator=(const MessageText&) = delete;

    std::FILE* file() const { return file_; }
    std::string Text();  // all that was written so far

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

}  // namespace batch
