/*
 * Checks the small text helpers: replacing a character, replacing a part of a text, and removing
 * leading blanks. Each works on its arguments alone, so the tests need no setup.
 */
#include "util/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zob {
namespace {

TEST(Text, ReplaceCharacter) {
    EXPECT_EQ(replace("a.b.c", '.', ','), "a,b,c");
    EXPECT_EQ(replace("abc", 'x', 'y'), "abc");
    EXPECT_EQ(replace("aaa", 'a', 'a'), "aaa");
}

TEST(Text, ReplacePartSearchesAgainFromTheStart) {
    struct Case {
        std::string text, part, by, result;
    };
    // After each replacement the search restarts, so "aab" becomes "ab" and then "b". A
    // replacement that contains the searched part would go on forever, so such a text comes back
    // unchanged, as it does for an empty part.
    const std::vector<Case> cases = {
        {"aXbXc", "X", "--", "a--b--c"},
        {"aab", "ab", "b", "b"}, // each replacement makes the next occurrence
        {"plan_invert_invert.jpg", "_invert", "", "plan.jpg"},
        {"abc", "x", "y", "abc"},
        {"same", "same", "same", "same"},
        {"a", "a", "aa", "a"}, // would never end: unchanged
        {"xay", "a", "bab", "xay"},
        {"abc", "", "z", "abc"},
        {"", "a", "b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.part + " / " + c.by);
        EXPECT_EQ(replace(c.text, c.part, c.by), c.result);
    }
}

TEST(Text, LTrimRemovesLeadingBlanksOnly) {
    EXPECT_EQ(LTrim("  a b "), "a b ");
    EXPECT_EQ(LTrim("   "), "");
    EXPECT_EQ(LTrim(""), "");
    EXPECT_EQ(LTrim("x"), "x");
}

} // namespace
} // namespace zob
