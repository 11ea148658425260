/*
 * Checks the warnings given for a command line that is accepted but probably not what the user
 * meant. ParameterWarning looks at the text of a single parameter: whether it is a number in full,
 * and whether it fits in 32 bits. AreaWarnings looks at the finished rectangle against the
 * monitors, with coordinates counted from the primary monitor's corner, and may return several
 * lines. Tables hold the exact wording, so a change of text, order or rounding shows up here.
 */
#include "linux/command_line_warnings.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "linux/dummy_layout.h"

namespace {

struct ParameterCase {
    std::u16string parameter;
    std::string warning;  // empty: none
};

// Range is judged before leftovers: 3000000000px is told as outside the range, with no word about
// the px. A tab in front is passed over without a warning, but one behind the number is a
// leftover, shown as \x09. A number that reads as 0, such as .4 or 1e-10, is still a number and
// gives no warning.
TEST(ParameterWarning, TellsAParameterThatIsNotWhollyANumber) {
    // The range is checked after rounding, and a half goes to the even neighbour. So 2147483647.5
    // becomes 2147483648 and is outside, while -2147483648.5 becomes -2147483648 and is inside;
    // -2147483648.6 becomes -2147483649 and is outside. Hex of eight digits fills the 32 bits, so
    // &HFFFFFFFF passes and &H100000000 does not.
    const ParameterCase rows[] = {
        {u"", "tethra: warning: WIDTH \"\" holds no number; it reads as 0"},
        {u"abc", "tethra: warning: WIDTH \"abc\" holds no number; it reads as 0"},
        {u"-", "tethra: warning: WIDTH \"-\" holds no number; it reads as 0"},
        {u"&H", "tethra: warning: WIDTH \"&H\" holds no number; it reads as 0"},
        {u"&H10000000000000000", "tethra: warning: WIDTH \"&H10000000000000000\" holds no number; it reads as 0"},
        {u"0x780", "tethra: warning: WIDTH \"0x780\" is not wholly a number; only \"0\" is read, as 0"},
        {u"1920px", "tethra: warning: WIDTH \"1920px\" is not wholly a number; only \"1920\" is read, as 1920"},
        {u"12,5", "tethra: warning: WIDTH \"12,5\" is not wholly a number; only \"12\" is read, as 12"},
        {u"&HFFFF&&&",
         "tethra: warning: WIDTH \"&HFFFF&&&\" is not wholly a number; only \"&HFFFF&&\" is read, "
         "as 65535"},
        // What is not ASCII is never part of a number, and is shown as written.
        {u"500\u00e9", "tethra: warning: WIDTH \"500\u00e9\" is not wholly a number; only \"500\" is read, as 500"},
        {u"\u0661\u0662", "tethra: warning: WIDTH \"\u0661\u0662\" holds no number; it reads as 0"},
        {u"7\t", "tethra: warning: WIDTH \"7\\x09\" is not wholly a number; only \"7\" is read, as 7"},
        {u"1920", ""},
        {u"-100", ""},
        {u"1920.7", ""},
        {u".4", ""},
        {u"1.92e3", ""},
        {u"&H780", ""},
        {u"&HFFFF&", ""},
        {u"\t7", ""},
        // -2147483648 is the reading of every number outside the 32-bit
        // range, and of those that round to it.
        {u"3000000000", "tethra: warning: WIDTH \"3000000000\" is outside the 32-bit range; it reads as -2147483648"},
        {u"-3000000000", "tethra: warning: WIDTH \"-3000000000\" is outside the 32-bit range; it reads as -2147483648"},
        {u"2147483648", "tethra: warning: WIDTH \"2147483648\" is outside the 32-bit range; it reads as -2147483648"},
        {u"2147483647.5",
         "tethra: warning: WIDTH \"2147483647.5\" is outside the 32-bit range; it reads as -2147483648"},
        {u"-2147483648.6",
         "tethra: warning: WIDTH \"-2147483648.6\" is outside the 32-bit range; it reads as -2147483648"},
        {u"-2147483649", "tethra: warning: WIDTH \"-2147483649\" is outside the 32-bit range; it reads as -2147483648"},
        {u"1e10", "tethra: warning: WIDTH \"1e10\" is outside the 32-bit range; it reads as -2147483648"},
        {u"&H100000000", "tethra: warning: WIDTH \"&H100000000\" is outside the 32-bit range; it reads as -2147483648"},
        {u"3000000000px",
         "tethra: warning: WIDTH \"3000000000px\" is outside the 32-bit range; it reads as -2147483648"},
        {u"2147483647", ""},
        {u"2147483647.4", ""},
        {u"-2147483648", ""},
        {u"-2147483648.5", ""},
        {u"-2147483647.5", ""},
        {u"-2147483647.6", ""},
        {u"&H80000000", ""},
        {u"&HFFFFFFFF", ""},
        {u"1e-10", ""},
    };
    for (const ParameterCase& row : rows) {
        SCOPED_TRACE(row.warning);
        const std::optional<std::string> warning = ParameterWarning("WIDTH", row.parameter);
        // No warning is compared as an empty string, so this check could not tell a missing
        // warning from one with an empty text.
        EXPECT_EQ(warning.value_or(""), row.warning);
    }
}

TEST(ParameterWarning, ShowsAHundredThousandBytesCut) {
    const std::u16string parameter = u"1920" + std::u16string(100000, u'x');
    // The echo stops after 64 characters, here 1920 and 60 of the x. The part that was read is
    // quoted separately.
    EXPECT_EQ(ParameterWarning("X", parameter).value_or(""),
              "tethra: warning: X \"1920" + std::string(60, 'x') +
                  "\"... is not wholly a number; only \"1920\" is read, as 1920");
}

struct AreaCase {
    TrapArea area;
    // The order counts, as whole vectors are compared: columns come first, then rows, then the
    // rectangle's place on the monitors.
    std::vector<std::string> warnings;
};

const std::string Columns = "leave no column where the pointer can rest; it will be pushed to and fro";
const std::string Rows = "leave no row where the pointer can rest; it will be pushed to and fro";
const std::string Off = "covers no pixel of any monitor; the pointer will be held at the screen's edge";
const std::string Whole = "holds every pixel of every monitor; the pointer is free to go anywhere";

// The last column is X plus WIDTH, itself included. -1100 with 76 ends at -1024, the first column
// of the left monitor, and so touches it; with 75 it ends at -1025 and misses. A WIDTH of 0 still
// counts as leaving no column for the pointer to rest in.
TEST(AreaWarnings, TellARectangleWithNoRestOffEveryMonitorOrHoldingThemAll) {
    // The sums wrap at 32 bits. 1 + 2147483647 gives -2147483648, left of X, so no column remains.
    // -2147483648 + -1 gives 2147483647, so a WIDTH of -1 can span the whole range and hold every
    // pixel.
    const AreaCase rows[] = {
        {{0, 0, 1279, 1023}, {}},
        {{-1024, 0, 1023, 767}, {}},
        {{100, 100, 600, 400}, {}},
        // One pixel of a monitor is enough: the corner of each, and the
        // lower part of the left monitor's column past its bottom.
        {{1279, 1023, 100, 100}, {}},
        {{-1100, -100, 76, 100}, {}},
        {{-1024, 768, 10, 10}, {"tethra: warning: the rectangle -1024 768 10 10 " + Off}},
        {{1280, 0, 100, 100}, {"tethra: warning: the rectangle 1280 0 100 100 " + Off}},
        {{-1100, -100, 75, 99}, {"tethra: warning: the rectangle -1100 -100 75 99 " + Off}},
        {{100, 100, -50, 300}, {"tethra: warning: X 100 and WIDTH -50 " + Columns}},
        {{100, 100, 600, 0}, {"tethra: warning: Y 100 and HEIGHT 0 " + Rows}},
        {{100, 100, 0, 0},
         {"tethra: warning: X 100 and WIDTH 0 " + Columns, "tethra: warning: Y 100 and HEIGHT 0 " + Rows}},
        {{0, 0, INT_MIN, 1023}, {"tethra: warning: X 0 and WIDTH -2147483648 " + Columns}},
        {{1, 0, INT_MAX, 1023}, {"tethra: warning: X 1 and WIDTH 2147483647 " + Columns}},
        // No rest and off every monitor: both are told.
        {{5000, 100, 0, 10},
         {"tethra: warning: X 5000 and WIDTH 0 " + Columns, "tethra: warning: the rectangle 5000 100 0 10 " + Off}},
        {{1, 0, INT_MAX, 100}, {"tethra: warning: X 1 and WIDTH 2147483647 " + Columns}},
        // The whole 32-bit range, and columns and rows -2147483648 to 0 (what
        // 4294967295 4294967295 4294967295 4294967295 reads as): the pointer
        // can rest, so neither is told.
        {{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {}},
        // Every pixel of both monitors: nothing is kept out. One column or
        // row fewer on any side keeps the pointer from it.
        {{INT_MIN, INT_MIN, -1, -1}, {"tethra: warning: the rectangle -2147483648 -2147483648 -1 -1 " + Whole}},
        {{-1024, 0, 2303, 1023}, {"tethra: warning: the rectangle -1024 0 2303 1023 " + Whole}},
        {{-5000, -5000, 10000, 10000}, {"tethra: warning: the rectangle -5000 -5000 10000 10000 " + Whole}},
        {{-1023, 0, 2302, 1023}, {}},
        {{-1024, 0, 2302, 1023}, {}},
        {{-1024, 1, 2303, 1022}, {}},
        {{-1024, 0, 2303, 1022}, {}},
    };
    for (const AreaCase& row : rows) {
        const TrapArea& a = row.area;
        SCOPED_TRACE(std::to_string(a.X) + " " + std::to_string(a.Y) + " " + std::to_string(a.WIDTH) + " " +
                     std::to_string(a.HEIGHT));
        EXPECT_EQ(AreaWarnings(a, LeftOfPrimary, PrimaryCorner), row.warnings);
    }
}

struct LayoutCase {
    const char* why;
    // In root pixels, with the right and bottom edges outside the monitor: 1280 to 3200 is 1920
    // columns, the last of them 3199.
    std::vector<Monitor> monitors;
    // Counted from the primary monitor's corner, unlike the monitors above: in NewcomersDesk root
    // column 0 is X -1280.
    TrapArea area;
    std::vector<std::string> warnings;
};

// The word "one" stands before pixels, so that argument is "column", "row" or "column and one
// row". The command is the rectangle of the monitor itself, one less in what was too large.
std::string OnePast(const std::string& area, const std::string& pixels, const std::string& name,
                    const std::string& command) {
    return "tethra: warning: the rectangle " + area + " reaches one " + pixels + " past the monitor \"" + name +
           "\", onto another; WIDTH and HEIGHT are the last pixel's offset, so the monitor alone is tethra " + command;
}

// Root pixels of a 1280 x 1024 monitor left of a 1920 x 1080 primary one,
// as a newcomer's guess at the left one's rectangle meets them.
const std::vector<Monitor> NewcomersDesk = {
    Monitor{"HDMI-1", PixelRect{1280, 0, 3200, 1080}, true},
    Monitor{"DP-1", PixelRect{0, 0, 1280, 1024}, false},
};
// One above the other, so the row past the upper monitor lands on the lower one, while the column
// past it lands on nothing.
const std::vector<Monitor> Stacked = {
    Monitor{"TOP", PixelRect{0, 0, 1920, 1080}, true},
    Monitor{"BOTTOM", PixelRect{0, 1080, 1920, 2160}, false},
};
// The right one lower, so that only part of the column past the left one
// lies on it; and a copy of a monitor, as a clone shows, with one apart.
const std::vector<Monitor> Staggered = {
    Monitor{"LEFT", PixelRect{0, 0, 1280, 1024}, true},
    Monitor{"RIGHT", PixelRect{1280, 1000, 2560, 2024}, false},
};
// The copy covers the same pixels, so it gives A no neighbour, and C starts far beyond column
// 1280.
const std::vector<Monitor> Cloned = {
    Monitor{"A", PixelRect{0, 0, 1280, 1024}, true},
    Monitor{"B", PixelRect{0, 0, 1280, 1024}, false},
    Monitor{"C", PixelRect{3000, 0, 4024, 768}, false},
};

// Warns when the corner is a monitor's own, each size is exact or one too large, and the extra
// pixels reach another monitor. Two columns too many, one too few or a shifted corner is taken as
// meant. A single pixel line reaching another monitor is enough: in Staggered, just rows 1000 to
// 1023 of column 1280 lie on RIGHT.
TEST(AreaWarnings, TellAMonitorsRectangleOnePixelLargerWhereThatPixelIsOnAnother) {
    // In the first row -1280 + 1280 ends at column 0, the first of HDMI-1, so 1279 is the right
    // WIDTH. In Stacked, 0 0 1920 1080 has its extra column off the screen, but row 1080 is on
    // BOTTOM, and both sizes are corrected in the one message.
    const LayoutCase rows[] = {
        {"the newcomer's guess: the size for WIDTH and HEIGHT",
         NewcomersDesk,
         {-1280, 0, 1280, 1024},
         {OnePast("-1280 0 1280 1024", "column and one row", "DP-1", "-1280 0 1279 1023")}},
        {"WIDTH alone",
         NewcomersDesk,
         {-1280, 0, 1280, 1023},
         {OnePast("-1280 0 1280 1023", "column", "DP-1", "-1280 0 1279 1023")}},
        {"the row below lies on no monitor", NewcomersDesk, {-1280, 0, 1279, 1024}, {}},
        {"the column right of the primary lies on no monitor", NewcomersDesk, {0, 0, 1920, 1080}, {}},
        {"exactly the monitor", NewcomersDesk, {-1280, 0, 1279, 1023}, {}},
        {"two columns more", NewcomersDesk, {-1280, 0, 1281, 1023}, {}},
        {"another corner", NewcomersDesk, {-1279, 0, 1280, 1023}, {}},
        {"one column fewer", NewcomersDesk, {-1280, 0, 1278, 1024}, {}},
        {"HEIGHT alone", Stacked, {0, 0, 1919, 1080}, {OnePast("0 0 1919 1080", "row", "TOP", "0 0 1919 1079")}},
        {"both, the row on the other",
         Stacked,
         {0, 0, 1920, 1080},
         {OnePast("0 0 1920 1080", "column and one row", "TOP", "0 0 1919 1079")}},
        {"the lower monitor's column and row off the screen", Stacked, {0, 1080, 1920, 1080}, {}},
        {"part of the column on the other",
         Staggered,
         {0, 0, 1280, 1023},
         {OnePast("0 0 1280 1023", "column", "LEFT", "0 0 1279 1023")}},
        {"the other's column past its top corner", Staggered, {1280, 1000, 1280, 1023}, {}},
        {"a clone has no pixel past the edge", Cloned, {0, 0, 1280, 1023}, {}},
        {"the dummy layout's left monitor",
         LeftOfPrimary,
         {-1024, 0, 1024, 767},
         {OnePast("-1024 0 1024 767", "column", "DUMMY1", "-1024 0 1023 767")}},
        {"the dummy layout's right monitor", LeftOfPrimary, {0, 0, 1280, 1024}, {}},
    };
    for (const LayoutCase& row : rows) {
        SCOPED_TRACE(row.why);
        // The origin must come from the same monitors as the row, or the rectangle would be laid
        // elsewhere. For NewcomersDesk it is 1280 0, the corner of HDMI-1.
        const Position origin = FindPrimary(row.monitors, PixelRect{0, 0, 4000, 4000}).origin;
        EXPECT_EQ(AreaWarnings(row.area, row.monitors, origin), row.warnings);
    }
}

TEST(AreaWarnings, WithoutRandrTheScreenIsTheMonitor) {
    // The single monitor is not marked primary, so the origin 0 0 is passed in directly.
    const std::vector<Monitor> screen = {Monitor{ScreenMonitorName, PixelRect{0, 0, 1280, 1024}, false}};
    EXPECT_TRUE(AreaWarnings(TrapArea{150, 120, 600, 400}, screen, Position{0, 0}).empty());
    // -200 + 100 ends at column -100, left of the screen's first column.
    EXPECT_EQ(AreaWarnings(TrapArea{-200, 0, 100, 100}, screen, Position{0, 0}),
              std::vector<std::string>{"tethra: warning: the rectangle -200 0 100 100 " + Off});
    // The one monitor's own rectangle, as --list-monitors prints it and
    // --monitor screen takes it.
    EXPECT_EQ(AreaWarnings(TrapArea{0, 0, 1279, 1023}, screen, Position{0, 0}),
              std::vector<std::string>{"tethra: warning: the rectangle 0 0 1279 1023 " + Whole});
    // One column less leaves column 1279 out of reach, so the rectangle does confine the pointer
    // and there is nothing to tell.
    EXPECT_TRUE(AreaWarnings(TrapArea{0, 0, 1278, 1023}, screen, Position{0, 0}).empty());
}

TEST(OtherTethraWarning, NamesTheProcess) {
    EXPECT_EQ(OtherTethraWarning(4242),
              "tethra: warning: another tethra (process 4242) already keeps the pointer in on this display; the two "
              "will pull it between their rectangles");
}

}  // namespace
