/*
 * Decodes the first UTF-8 sequence of a byte string. ShapeOf maps the lead byte to a length and a
 * range for the second byte, and ReadUtf8Sequence checks the following bytes while gathering the
 * code point. The narrowed ranges already exclude bad values, so the finished point needs no
 * check.
 */
#include "linux/utf8_sequence.h"

namespace {

struct SequenceShape {
    std::size_t length;       // 0: not a lead byte
    std::uint8_t secondLow;   // the second byte's range, narrower than
    std::uint8_t secondHigh;  // 80..BF where overlong forms, surrogates
                              // and values past U+10FFFF would begin
};

SequenceShape ShapeOf(std::uint8_t lead) {
    if (lead < 0x80) {
        return {1, 0, 0};
    }
    // 80 to BF are continuation bytes, and C0 and C1 could only begin overlong forms.
    if (lead < 0xC2) {
        return {0, 0, 0};
    }
    if (lead < 0xE0) {
        return {2, 0x80, 0xBF};
    }
    if (lead == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    // Must precede the test below F0, which would allow ED A0, the start of U+D800.
    if (lead == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (lead < 0xF0) {
        return {3, 0x80, 0xBF};
    }
    if (lead == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (lead < 0xF4) {
        return {4, 0x80, 0xBF};
    }
    if (lead == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    return {0, 0, 0};
}

}  // namespace

Utf8Sequence ReadUtf8Sequence(std::string_view bytes) {
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    const SequenceShape shape = ShapeOf(lead);
    if (shape.length == 0) {
        return Utf8Sequence{false, 1, 0};
    }
    // The mask drops the length bits: length 3 leaves 0x0F, so lead E2 contributes 2.
    std::uint32_t point = shape.length == 1 ? lead : lead & (0x7Fu >> shape.length);
    for (std::size_t i = 1; i < shape.length; ++i) {
        const std::uint8_t low = i == 1 ? shape.secondLow : 0x80;
        const std::uint8_t high = i == 1 ? shape.secondHigh : 0xBF;
        if (i >= bytes.size()) {
            return Utf8Sequence{false, i, 0};
        }
        const auto unit = static_cast<std::uint8_t>(bytes[i]);
        if (unit < low || unit > high) {
            return Utf8Sequence{false, i, 0};
        }
        point = (point << 6) | (unit & 0x3Fu);
    }
    return Utf8Sequence{true, shape.length, point};
}
