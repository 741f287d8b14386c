/*
 * Checks how the text of a version list becomes the question put to the user, or no question. The
 * heading has to match first, then the second line is compared with the running version, and the
 * remaining lines end up in the question as notes.
 */
#include "mainwindow/update_check.h"

#include <gtest/gtest.h>

namespace zob {
namespace {

// The letter outweighs the number, so W9 is older than X3.6a, and its case does not matter. A
// suffix makes a version newer: X3.6 comes before X3.6a.
TEST(UpdateCheck, AsksOnlyForANewerVersion) {
    const struct {
        const char* line2;
        bool asks;
    } cases[] = {
        {"X3.6b", true}, {"X3.7", true}, {"x3.7", true}, {"X3.6a", false}, {"X3.6", false}, {"W9", false},
    };
    for (const auto& c : cases) {
        const std::string list = std::string("Zobrelin versies:\r\n") + c.line2 + "\r\nnotes\r\n";
        EXPECT_EQ(update_question(list, "X3.6a", "example.org").has_value(), c.asks) << c.line2;
    }
}

TEST(UpdateCheck, FirstLineMustBeExact) {
    // The last list has the right heading but no version line.
    for (const char* list : {"", "<html><body>Not found</body></html>", "Zobrelin versies :\r\nX9\r\n",
                             "zobrelin versies:\r\nX9\r\n", "Zobrelin versies:\r\n"})
        EXPECT_FALSE(update_question(list, "X3.6a", "example.org")) << list;
}

TEST(UpdateCheck, QuestionText) {
    EXPECT_EQ(update_question("Zobrelin versies:\r\nX3.7\r\nSneller rekenen\r\nNieuwe rapportage\r\n", "X3.6a",
                              "download.example.org"),
              "Er is een nieuwe versie (X3.7) van Zobrelin beschikbaar\r\r"
              "op download.example.org: \"Zobrelin.exe\"  \r"
              "Sneller rekenen\rNieuwe rapportage\r"
              "\r\rWilt u dit installatie-bestand downloaden?\r");
    // Two lines: an empty notes part; lines may end with LF alone.
    EXPECT_EQ(update_question("Zobrelin versies:\nX3.7", "X3.6a", "s"),
              "Er is een nieuwe versie (X3.7) van Zobrelin beschikbaar\r\rop s: \"Zobrelin.exe\"  \r"
              "\r\rWilt u dit installatie-bestand downloaden?\r");
}

TEST(UpdateCheck, NotesAreReadInTheWindowsCodePage) {
    // Byte E9 is é in Windows-1252 and becomes C3 A9 in UTF-8.
    const auto q = update_question("Zobrelin versies:\r\nX4\r\nCaf\xE9\r\n", "X3.6a", "s");
    ASSERT_TRUE(q);
    EXPECT_NE(q->find("Caf\xC3\xA9\r"), std::string::npos);
}

} // namespace
} // namespace zob
