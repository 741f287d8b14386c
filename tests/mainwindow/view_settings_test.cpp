/*
 * Checks the settings of the drawing view in two steps: their text form, one value per line behind
 * a version line, and the options the drawing derives from them. Values are known by their line
 * number alone, so the order of lines is part of the format. A missing or unusable value falls
 * back to its default.
 */
#include "mainwindow/view_settings.h"

#include <gtest/gtest.h>

namespace zob {
namespace {

TEST(ViewSettingsFile, DefaultsAreWrittenAsFifteenLines) {
    EXPECT_EQ(view_settings_bytes(ViewSettings{}), "bestandsversie : 2022\r\n"
                                                   "true\r\ntrue\r\ntrue\r\ntrue\r\ntrue\r\ntrue\r\n"
                                                   "false\r\n12\r\n12\r\n"
                                                   "true\r\ntrue\r\ntrue\r\n10\r\n10\r\n");
}

TEST(ViewSettingsFile, EveryControlComesBack) {
    // Each value set here differs from its default, and the two numbers of a pair differ from each
    // other, so a lost or swapped line shows up.
    ViewSettings s;
    s.cb_verbindingaantal = false;
    s.cb_gebiednamen = false;
    s.cbVRnamen = false;
    s.cb_stappass = true;
    s.cbLockPlattegronden = false;
    s.edFontsizeV = "9";
    s.edfontsizeG = "14";
    s.edLijnDikteV = "5";
    s.edLijnDikteG = "25";
    const ViewSettings back = read_view_settings(view_settings_bytes(s));
    // Comparing the written bytes covers all the values at once, also those left at their default.
    EXPECT_EQ(view_settings_bytes(back), view_settings_bytes(s));
}

TEST(ViewSettingsFile, LinesAreReadByPosition) {
    // Line 2 (Passant): "TRUE" is not "true"; line 3 (Aanwezig): "untrue" contains it.
    const ViewSettings s = read_view_settings("bestandsversie : 2022\r\nTRUE\r\nuntrue\r\nfalse\r\n");
    EXPECT_FALSE(s.cb_verbindingaantal);
    EXPECT_TRUE(s.cb_gebiedaantal);
    EXPECT_FALSE(s.cb_verbindingnamen);
    // The lines the short file lacks keep their defaults.
    EXPECT_TRUE(s.cb_gebiednamen);
    EXPECT_EQ(s.edLijnDikteG, "10");
}

TEST(ViewSettingsFile, FilesThatDoNotCountLeaveTheDefaults) {
    const std::string defaults = view_settings_bytes(ViewSettings{});
    // Nothing after the heading, or a wrong heading; in the last file the two false lines must not
    // be taken over.
    for (const char* file : {"", "bestandsversie : 2022\r\n", "versie\r\nfalse\r\nfalse\r\n"})
        EXPECT_EQ(view_settings_bytes(read_view_settings(file)), defaults) << file;
}

TEST(ViewSettingsFile, NumberLineWithoutIntegerKeepsTheDefault) {
    std::string file = view_settings_bytes(ViewSettings{});
    // The first "12" before a line end is the one meant, as the version line ends in "22". Only
    // two characters are replaced, so the line count stays the same.
    file.replace(file.find("12\r\n"), 2, "x1"); // line 9, text size of connections
    const ViewSettings s = read_view_settings(file);
    EXPECT_EQ(s.edFontsizeV, "12");
    EXPECT_TRUE(s.cbTekstAchtergrond); // lines after it still count
}

TEST(ViewSettingsOptions, WidthsAndSizesFromTheEdits) {
    // Widths are in tenths: "25" gives 2.5. An empty or negative text counts as too small and is
    // raised to 0.1 and 1, spaces are ignored, and "ab" gives the defaults 1.0 and 12.
    const struct {
        const char* edit;
        double width;
        int size;
    } cases[] = {
        {"0", 0.1, 1}, {"5", 0.5, 5}, {"10", 1.0, 10}, {"25", 2.5, 25},
        {"", 0.1, 1},  {"-3", 0.1, 1}, {" 7 ", 0.7, 7}, {"ab", 1.0, 12},
    };
    for (const auto& c : cases) {
        ViewSettings s;
        s.edLijnDikteG = s.edLijnDikteV = s.edfontsizeG = s.edFontsizeV = c.edit;
        const Tviewopties o = view_options(s);
        EXPECT_DOUBLE_EQ(o.lijndikteG, c.width) << c.edit;
        EXPECT_DOUBLE_EQ(o.lijndikteV, c.width) << c.edit;
        EXPECT_EQ(o.fontsizeG, c.size) << c.edit;
        EXPECT_EQ(o.fontsizeV, c.size) << c.edit;
    }
}

TEST(ViewSettingsOptions, BoxesDriveTheirOptions) {
    ViewSettings s;
    s.cb_gebiednamen = false;
    s.cb_stappass = true;
    s.cbVerbindingHandhaven = false;
    const Tviewopties o = view_options(s);
    EXPECT_FALSE(o.Gnamen);
    EXPECT_TRUE(o.Stappass);
    EXPECT_FALSE(o.VerbindingHandhaven);
    // The boxes left alone must keep their options on, which reveals a box tied to the wrong
    // option.
    EXPECT_TRUE(o.Vnamen && o.Tnamen && o.VRnamen && o.Gaantal && o.Vaantal);
    EXPECT_TRUE(o.TekstAchtergrond && o.LockPlattegronden);
}

} // namespace
} // namespace zob
