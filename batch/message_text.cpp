/*
 * Gathers what is written to file() in a heap buffer that open_memstream grows, and frees both at
 * destruction.
 */
#include "batch/message_text.h"

#include <cstdlib>
#include <new>

namespace batch {

MessageText::MessageText() : file_(open_memstream(&buffer_, &size_))
{
    if (file_ == nullptr) throw std::bad_alloc();
}

MessageText::~MessageText()
{
    std::fclose(file_);
    std::free(buffer_);
}

std::string MessageText::Text()
{
    // buffer_ and size_ are brought up to date only by a flush or close, so the flush must come
    // before the copy.
    std::fflush(file_);
    return std::string(buffer_, size_);
}

}  // namespace batch
