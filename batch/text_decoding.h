#pragma once

#include "batch/record_reader.h"

namespace batch {

// The input as UTF-8: a text that starts with a UTF-16 byte-order mark (little or big endian, as
// a spreadsheet's "Unicode text" export) is transcoded by iconv, without its mark; any other
// input passes unchanged. The source throws InputError when the UTF-16 is broken.
ByteSource DecodedAsUtf8(ByteSource raw);

}  // namespace batch
