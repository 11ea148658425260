#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The UTF-8 sequence at the start of bytes (which must not be empty), by
// the one table of well-formed sequences: a stray or truncated sequence, an
// overlong form, a surrogate's code and a value past U+10FFFF are
// ill-formed. Where it is ill-formed, length counts the bytes of its
// maximal ill-formed part (at least 1): the byte that broke it starts the
// next.
struct Utf8Sequence {
    bool wellFormed;
    std::size_t length;
    std::uint32_t point;  // well-formed: the code point; otherwise 0
};

Utf8Sequence ReadUtf8Sequence(std::string_view bytes);
