/*
 * Checks the question asked before a command throws away unsaved work. Each row of the table gives
 * the state of the model, the answer and whether the save succeeds, and then the expected outcome
 * and number of saves.
 */
#include "mainwindow/save_question.h"

#include "model/model.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

namespace zob {
namespace {

struct CloseCase {
    const char* name;
    bool tosave;
    Answer answer;
    bool saveWrites; // the save dialog is completed and the file written
    bool mayGoOn;
    int saves;
};

class SaveQuestion : public testing::TestWithParam<CloseCase> {};

TEST_P(SaveQuestion, DecidesWhetherTheCommandGoesOn) {
    const CloseCase c = GetParam();
    Model m;
    m.tosave = c.tosave;
    test::RecordingUi ui;
    // Queued in the rows without changes too, where no question may be asked and the answer has to
    // stay without effect.
    ui.answers.push_back(c.answer);
    int saves = 0;
    // The callback stands for the save command: it clears tosave only when the file was written,
    // and that is how a cancelled save is told from a completed one.
    const bool goOn = may_discard_changes(m, ui, [&] {
        ++saves;
        if (c.saveWrites)
            m.tosave = false;
    });
    EXPECT_EQ(goOn, c.mayGoOn);
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(ui.questions.size(), c.tosave ? 1u : 0u);
    if (c.tosave) {
        EXPECT_EQ(ui.questions[0], "Wijzigingen opslaan ?");
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryCombination, SaveQuestion,
    testing::Values(CloseCase{"NoChangesNoQuestion", false, Answer::Yes, false, true, 0},
                    CloseCase{"NoChangesIgnoresAnswer", false, Answer::Cancel, false, true, 0},
                    CloseCase{"NoDiscards", true, Answer::No, false, true, 0},
                    CloseCase{"CancelStops", true, Answer::Cancel, false, false, 0},
                    CloseCase{"YesAndSaved", true, Answer::Yes, true, true, 1},
                    // a cancelled or failed save must not lose the changes
                    CloseCase{"YesButSaveCancelled", true, Answer::Yes, false, false, 1}),
    [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

} // namespace
} // namespace zob
