#include "batch/delimiter.h"

namespace batch {

char DetectDelimiter(std::string_view firstRecord)
{
    bool quoted = false;
    bool semicolon = false;
    // A doubled quote inside a quoted field toggles twice, which leaves it quoted.
    for (const char c : firstRecord) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '\t') {
            return '\t';
        } else if (!quoted && c == ';') {
            semicolon = true;
        }
    }
    return semicolon ? ';' : ',';
}

}  // namespace batch
