/*
 * Pins how EchoText turns arbitrary bytes into one quoted line of bounded length, and how
 * EncodeUtf8 turns UTF-16 text into bytes. The two meet in the last test: bytes pass through
 * DecodeUtf8 and EncodeUtf8 unchanged, and EchoText then shows the malformed ones escaped.
 */
#include "linux/text_echo.h"

#include <gtest/gtest.h>

#include <string>

#include "linux/argument_text.h"

namespace {

struct EchoCase {
    const char* what;
    std::string bytes;
    std::string shown;
};

TEST(EchoText, QuotesCutsAndEscapesWhatCouldBreakTheLine) {
    // The row of control bytes states its length of 10, because a string built from the bare
    // literal would end at the embedded NUL and lose the final c. The C1 control is well-formed
    // UTF-8 and is still escaped, byte by byte.
    const EchoCase rows[] = {
        {"empty", "", "\"\""},
        {"plain", "DP-1", "\"DP-1\""},
        {"UTF-8 passes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\""},
        {"control bytes", std::string("a\nb\x1b[2J\x7f\0c", 10), "\"a\\x0ab\\x1b[2J\\x7f\\x00c\""},
        {"C1 control", "a\xc2\x85z", "\"a\\xc2\\x85z\""},
        {"quotes and backslashes", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"stray continuation byte", "a\x80z", "\"a\\x80z\""},
        {"invalid byte", "\xff\xfe", "\"\\xff\\xfe\""},
        {"truncated sequence", "a\xe2\x82", "\"a\\xe2\\x82\""},
        {"overlong form", "\xc0\xaf", "\"\\xc0\\xaf\""},
        {"surrogate's code", "\xed\xa0\x80", "\"\\xed\\xa0\\x80\""},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\"\\xf4\\x90\\x80\\x80\""},
        {"64 characters stay whole", std::string(64, 'a'), "\"" + std::string(64, 'a') + "\""},
        {"65 are cut", std::string(65, 'a'), "\"" + std::string(64, 'a') + "\"..."},
    };
    for (const EchoCase& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(EchoText(row.bytes), row.shown);
    }
}

// A cut never splits a character.
TEST(EchoText, CountsCharactersNotBytes) {
    std::string twoByte;
    for (int i = 0; i < 70; ++i) {
        twoByte += "\xc3\xa9";
    }
    // The 70 characters take 140 bytes. The cut comes after 64 characters, which is 128 bytes;
    // counting bytes would leave only 32 characters.
    std::string expected = "\"";
    for (int i = 0; i < 64; ++i) {
        expected += "\xc3\xa9";
    }
    EXPECT_EQ(EchoText(twoByte), expected + "\"...");
}

TEST(EchoText, AHundredThousandBytesGiveAShortLine) {
    const std::string name(100000, '\xff');
    const std::string shown = EchoText(name);
    // Each invalid byte counts as one character towards the 64 and is shown as four: 2 quotes +
    // 256 + 3 dots = 261.
    EXPECT_EQ(shown.size(), 2 + 64 * 4 + 3);
    EXPECT_EQ(shown.substr(0, 5), "\"\\xff");
    EXPECT_EQ(shown.substr(shown.size() - 4), "\"...");
}

TEST(EncodeUtf8, GivesBackTheBytesOfWellFormedText) {
    EXPECT_EQ(EncodeUtf8(u""), "");
    EXPECT_EQ(EncodeUtf8(u"1920"), "1920");
    EXPECT_EQ(EncodeUtf8(u"\u00e9\u20ac\U0001F600\uFFFD"), "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xef\xbf\xbd");
    // Neither surrogate has its partner beside it, so each becomes U+FFFD, three bytes in UTF-8.
    // The closing 0 ends the text, as the array is passed without a length.
    const char16_t unpaired[] = {u'a', 0xD800, u'b', 0xDC00, 0};
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    EXPECT_EQ(EncodeUtf8(unpaired),
              "a\xef\xbf\xbd"
              "b\xef\xbf\xbd");
}

// What DecodeUtf8 made of bytes that are not UTF-8 comes back as those
// bytes, for EchoText to show as --monitor names are shown.
TEST(EncodeUtf8, GivesBackTheBytesThatWereNotUtf8) {
    const struct {
        const char* what;
        std::string bytes;
        std::string shown;
    } rows[] = {
        {"a lone byte", "\xff", "\"\\xff\""},
        {"beside digits",
         "1\xe2\x82"
         "2",
         "\"1\\xe2\\x822\""},
        {"an overlong digit", "\xc0\xb1", "\"\\xc0\\xb1\""},
        {"a surrogate's code", "\xed\xa0\x80", "\"\\xed\\xa0\\x80\""},
        {"after a character of four bytes", "\xf0\x9f\x98\x80\xff", "\"\xf0\x9f\x98\x80\\xff\""},
        {"a terminal's escape and a bad byte", "\x1b[2J\xfe", "\"\\x1b[2J\\xfe\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The decoded text must keep bad bytes apart from real characters. Otherwise a lone ff
        // would come back as the three bytes of U+FFFD, and the overlong c0 b1 as the digit 1.
        EXPECT_EQ(EncodeUtf8(DecodeUtf8(row.bytes)), row.bytes);
        EXPECT_EQ(EchoText(EncodeUtf8(DecodeUtf8(row.bytes))), row.shown);
    }
}

}  // namespace
