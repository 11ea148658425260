#include "linux/program_messages.h"

#include <cstdio>

std::string FillMessage(std::string_view line, std::initializer_list<std::string_view> values) {
    std::string text;
    text.reserve(line.size());
    const std::string_view* next = values.begin();
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t open = line.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : line.find('}', open);
        if (close == std::string_view::npos || next == values.end()) {
            text.append(line.substr(at));
            break;
        }
        text.append(line.substr(at, open - at));
        text.append(*next++);
        at = close + 1;
    }
    return text;
}

void PrintLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}
