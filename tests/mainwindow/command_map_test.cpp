/*
 * Pins the menu and tool bar tables that the user interface is built on to the exact texts and
 * order the user should meet. The menu table is flattened into rows of strings and compared as a
 * whole, then its shortcuts are checked for form and clashes. The tool table is checked by caption
 * and, for two buttons, by hint.
 */
#include "mainwindow/command_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zob {
namespace {

// The menu bar as the user must see it: menu, item (empty for a separator) and shortcut.
TEST(CommandMap, MenusInOrderWithTheirShortcuts) {
    const std::vector<std::vector<std::string>> expected = {
        {"Bestand", "Nieuw", ""},
        {"Bestand", "Open", ""},
        {"Bestand", "Open recent", ""},
        {"Bestand", "Opslaan", "Ctrl+S"},
        {"Bestand", "Opslaan als", ""},
        {"Bestand", "Opslaan als (2018 formaat)", ""},
        {"Bestand", "Import pdf/bitmap", ""},
        {"Bestand", "Print rapport (pdf)", ""},
        {"Bestand", "Exit", ""},
        {"Bewerk", "Zoeken", "Ctrl+F"},
        {"Bewerk", "Sneltrap (standaard model maken)", "Ctrl+I"},
        {"Bewerk", "Tekst invoegen (label)", "Ctrl+T"},
        {"Bewerk", "", ""},
        {"Bewerk", "Herteken model", ""},
        {"Instellingen", "Formulier openen", ""},
        {"Extra", "Help", ""},
        {"Extra", "About", ""},
    };
    std::vector<std::vector<std::string>> actual;
    // A separator has a null caption, which can't be made into a string, so it becomes an empty
    // one and matches the row {"Bewerk", "", ""}.
    for (const MenuCommand& c : menu_commands())
        actual.push_back({c.menu, c.caption ? c.caption : "", c.shortcut});
    EXPECT_EQ(actual, expected);
}

TEST(CommandMap, ShortcutsAreUniqueAndOnlyCtrlLetters) {
    std::vector<std::string> seen;
    for (const MenuCommand& c : menu_commands()) {
        std::string s = c.shortcut;
        if (s.empty())
            continue;
        // rfind with start 0 can match only at the very beginning, so it gives 0 for a text that
        // starts with "Ctrl+" and npos otherwise.
        EXPECT_EQ(s.rfind("Ctrl+", 0), 0u) << s; // bare letters belong to the drawing
        // Counted before the shortcut is added to the list, so its first use gives 0 and a repeat
        // gives 1.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), s), 0) << s;
        seen.push_back(s);
    }
}

TEST(CommandMap, ThirteenToolButtonsLeftToRight) {
    std::vector<std::string> captions;
    for (const ToolCommand& t : tool_commands())
        captions.push_back(t.caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"gebied", "gebied", "trappenhuis", "trappenhuis",
                                                  "verbinding", "uitgang", "text", "Sneltrap", "[] -> O",
                                                  "copie", "verplaats", "zoom", "> 100"}));
    // Positions count from 0, so 4 is "verbinding" and 9 is "copie".
    EXPECT_STREQ(tool_commands()[4].hint, "Aanmaken verbinding tussen gebieden en/of trapdelen zoals deuren, "
                                          "gangen, vides, tredes: activeren met esc-toets");
    EXPECT_STREQ(tool_commands()[9].hint, "Copieren van geselecteerde objecten : afsluiten met esc-toets");
}

} // namespace
} // namespace zob
