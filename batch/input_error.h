#pragma once

#include <stdexcept>

namespace batch {

// An input that cannot be opened or read; what() is the reason.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace batch
