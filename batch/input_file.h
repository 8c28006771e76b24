#pragma once

#include <string>

#include "batch/input_error.h"
#include "batch/record_reader.h"

namespace batch {

// A named input file, or standard input for "-". Throws InputError when it cannot be opened.
class InputFile {
public:
    explicit InputFile(const std::string& name);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Its bytes block by block; throws InputError when a read fails.
    ByteSource Bytes() const;

private:
    int descriptor_;
    bool owned_;  // standard input stays open
};

}  // namespace batch
