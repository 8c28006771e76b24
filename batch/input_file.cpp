/*
 * Opens a named file, or takes standard input for "-", and hands out a byte source that fills
 * buffers straight from the descriptor.
 */
#include "batch/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace batch {

InputFile::InputFile(const std::string& name)
    : descriptor_(name == "-" ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC)),
      owned_(name != "-")
{
    // The errno of the failed open becomes the error's reason.
    if (descriptor_ < 0) throw InputError(std::strerror(errno));
}

InputFile::~InputFile()
{
    // Standard input is not owned, so it is left open.
    if (owned_) ::close(descriptor_);
}

ByteSource InputFile::Bytes() const
{
    // The source keeps only the descriptor number, so it must not be called after this file is
    // destroyed and has closed it.
    return [descriptor = descriptor_](char* buffer, std::size_t size) -> std::size_t {
        for (;;) {
            const ssize_t read = ::read(descriptor, buffer, size);
            if (read >= 0) return static_cast<std::size_t>(read);
            // A read interrupted by a signal is retried; any other failure throws, and a return of
            // 0 means the input has ended.
            if (errno != EINTR) throw InputError(std::strerror(errno));
        }
    };
}

}  // namespace batch
