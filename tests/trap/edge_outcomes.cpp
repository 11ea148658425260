/*
 * Reads a text table into rows for the trap tests, skipping empty lines and those that begin with
 * #. Each other line gives one row, its words taken in a fixed order: name, rectangle, four stops,
 * four put-back positions. Bad input shows up as failed expectations, and reading goes on with the
 * next line.
 */
#include "trap/edge_outcomes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

bool ReadNumber(std::istringstream& words, std::int32_t& value) {
    // Wider than the target, so that 2147483648 is parsed and then refused by the range test.
    long long number = 0;
    if (!(words >> number) || number < INT32_MIN || number > INT32_MAX) {
        return false;
    }
    value = static_cast<std::int32_t>(number);
    return true;
}

bool ReadStop(std::istringstream& words, std::optional<std::int32_t>& stop) {
    std::string word;
    if (!(words >> word)) {
        return false;
    }
    // Only a lone dash means no stop; -5 goes on to be read as a number.
    if (word == "-") {
        stop.reset();
        return true;
    }
    std::istringstream number(word);
    std::int32_t value = 0;
    if (!ReadNumber(number, value)) {
        return false;
    }
    stop = value;
    return true;
}

}  // namespace

std::vector<EdgeOutcome> ReadEdgeOutcomes(const std::string& path) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    std::vector<EdgeOutcome> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::istringstream words(line);
        EdgeOutcome row{};
        bool read = static_cast<bool>(words >> row.name) && ReadNumber(words, row.area.X) &&
                    ReadNumber(words, row.area.Y) && ReadNumber(words, row.area.WIDTH) &&
                    ReadNumber(words, row.area.HEIGHT);
        for (std::optional<std::int32_t>& stop : row.stop) {
            read = read && ReadStop(words, stop);
        }
        for (std::int32_t& back : row.back) {
            read = read && ReadNumber(words, back);
        }
        std::string rest;
        // A leftover word fails the line just as a missing one does. The row is added even so, its
        // fields zero or empty from the first unread one on.
        EXPECT_TRUE(read && !(words >> rest)) << "cannot read: " << line;
        rows.push_back(row);
    }
    EXPECT_FALSE(rows.empty()) << path;
    return rows;
}
