/*
 * Fills the placeholders of messages and writes finished lines to standard error.
 */
#include "linux/program_messages.h"

#include <cstdio>

std::string FillMessage(std::string_view message, std::initializer_list<std::string_view> values) {
    std::string text;
    text.reserve(message.size());
    const std::string_view* next = values.begin();
    std::size_t at = 0;
    while (at < message.size()) {
        const std::size_t open = message.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : message.find('}', open);
        // With no complete placeholder or no value left, the rest is copied as it stands.
        if (close == std::string_view::npos || next == values.end()) {
            text.append(message.substr(at));
            break;
        }
        text.append(message.substr(at, open - at));
        text.append(*next++);
        // The search resumes in message, not in text, so braces inside a filled value are never
        // taken for a placeholder.
        at = close + 1;
    }
    return text;
}

void PrintLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}
