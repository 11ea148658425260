#pragma once

#include <cstddef>
#include <limits>

#include "params/ansi_code_page.h"
#include "params/number_text_storage.h"
#include "params/text_view.h"

// Converts text to the ANSI code page, the bytes the number reading is
// given, into the room of NumberTextStorage, and returns read(bytes,
// length) on them; none where nothing comes of the conversion. The reading
// (ParameterValue) and whatever shows the user those same bytes take them
// from here, so that what is shown is what is read.
template <typename Result, typename Read>
Result WithParameterBytes(TextView text, Result none, Read read) {
    // The conversion takes an int length; a longer text is taken as one that
    // could not be converted.
    if (text.length == 0 || text.length > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return none;
    }
    const int units = static_cast<int>(text.length);
    const int needed = ConvertToAnsiCodePage(text.units, units, nullptr, 0);
    if (needed <= 0) {
        return none;
    }
    char* const storage = NumberTextStorage(static_cast<std::size_t>(needed));
    if (storage == nullptr) {
        return none;
    }
    const int written = ConvertToAnsiCodePage(text.units, units, storage, needed);
    if (written <= 0) {
        return none;
    }
    return read(static_cast<const char*>(storage), static_cast<std::size_t>(written));
}
