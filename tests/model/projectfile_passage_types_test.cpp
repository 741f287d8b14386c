/*
 * Checks how update_verbindingteksten turns the type texts of connections, old wordings included,
 * into the texts of the model's own list. Both directions of a connection are handled on their
 * own. A text without a known keyword must stay as it was and give a message.
 */
#include "model/passage_types.h"
#include "projectfile_test_support.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zob {
namespace {

struct Normalisation {
    const char* found;
    int type; // position in verbindingstypes
};

// Every type text normalises to itself, older wordings to their type; the order of the keywords
// decides where a text holds more than one.
const std::vector<Normalisation> kNormalisations = {
    {"deur tegen vluchtri.(bestaand)", 1},
    {"deur tegen vluchtri.(nieuw)", 2},
    {"deur tegen vluchtri.(37/min)", 3},
    {"deur tegen vluchtri.", 2},
    {"ruimte / gang", 4},
    {"dubbele deur (< 135°)", 5},
    {"enkele deur (< 135°)", 6},
    {"enkele deur (ohoek < 135°)", 6},
    {"trap (aantrede > 0.17m)", 7},
    {"hellingbaan (max 1:20)", 8},
    {"vide (open verbinding)", 9},
    {"doorgang (45 p/m.min)", 10},
    {"doorgang (90 p/m.min)", 11},
    {"andere doorgang", 12},
    {"opentrap", 13},
    {"bestaande enkele deur", 1},
    {"nieuwe trap", 2},
    {"ruimte met trap", 4},
    {"trapvide", 7},
};

// Overlapping keywords show the order: "ruimte met trap" is type 4 and not the stairs of type 7,
// and "trapvide" is 7 and not 9.
TEST(PassageTypes, KeywordTable) {
    Model m = test::fresh_model();
    test::RecordingUi ui;
    m.nrverbindingen = static_cast<int>(kNormalisations.size());
    for (std::size_t i = 0; i < kNormalisations.size(); ++i) {
        // Records start at position 1, so entry i of the table goes to position i + 1.
        TVerbinding& v = take_position(m.verbindingen, static_cast<int>(i) + 1);
        v.typeheen = kNormalisations[i].found;
        // The way back runs through the table from its end: connection 1 gets "trapvide" here.
        // Mixing up the two directions would therefore show.
        v.typeterug = kNormalisations[kNormalisations.size() - 1 - i].found;
        v.deleted = i % 2 == 0; // deleted connections are normalised too
    }
    update_verbindingteksten(m, ui);
    EXPECT_TRUE(ui.messages.empty());
    for (std::size_t i = 0; i < kNormalisations.size(); ++i) {
        const TVerbinding& v = m.verbindingen[i + 1];
        EXPECT_EQ(v.typeheen, m.verbindingstypes[kNormalisations[i].type]) << kNormalisations[i].found;
        EXPECT_EQ(v.typeterug, m.verbindingstypes[kNormalisations[kNormalisations.size() - 1 - i].type]);
    }
}

// The dash passes without a message. An empty text does not, nor does "Trap", as the keyword is
// matched with its lower-case letter.
TEST(PassageTypes, UnrecognisedTextStaysAndIsReportedPerDirection) {
    Model m = test::fresh_model();
    test::RecordingUi ui;
    m.nrverbindingen = 3;
    const std::vector<std::vector<std::string>> connections = {
        {"Deur 1", "enkel", "-"}, {"Poort", "", "Trap"}, {"Gang", "ruimte", "vide"}};
    for (int i = 1; i <= 3; ++i) {
        TVerbinding& v = take_position(m.verbindingen, i);
        v.naam = connections[i - 1][0];
        v.typeheen = connections[i - 1][1];
        v.typeterug = connections[i - 1][2];
    }
    update_verbindingteksten(m, ui);
    // Connection 2 fails in both directions and is reported twice with the same words, since the
    // message does not name the direction.
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{"geen correct deurtype gevonden bij verbinding 1 Deur 1",
                                        "geen correct deurtype gevonden bij verbinding 2 Poort",
                                        "geen correct deurtype gevonden bij verbinding 2 Poort"}));
    EXPECT_EQ(m.verbindingen[1].typeheen, "enkele deur (< 135°)");
    EXPECT_EQ(m.verbindingen[1].typeterug, "-");
    EXPECT_EQ(m.verbindingen[2].typeheen, "");
    EXPECT_EQ(m.verbindingen[2].typeterug, "Trap");
}

} // namespace
} // namespace zob
