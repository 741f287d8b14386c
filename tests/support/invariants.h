#pragma once

#include "model/model.h"

#include <string>
#include <vector>

namespace zob::test {

// What is wrong with a model and its drawing after an operation; empty when sound. With a drawing
// (hLcDrw > 0): every live area, connection, label and found floor plan resolves to one shown entity
// of its own; every shown area outline, connection line and floor-plan reference belongs to a live
// record; no deleted record is shown. Always: connection ends name live areas or the outside (0),
// counts stay inside their lists, the undo ring's positions inside the ring.
std::vector<std::string> invariant_problems(const Model& model, int hLcDrw = 0);

// The problems one per line, for a test's failure message.
std::string problems_text(const Model& model, int hLcDrw = 0);

} // namespace zob::test

// One line in a test after each operation: the model (and its drawing) is sound.
#define EXPECT_SOUND(...) EXPECT_EQ(::zob::test::problems_text(__VA_ARGS__), "")
#define QVERIFY_SOUND(...) QCOMPARE(QString::fromStdString(::zob::test::problems_text(__VA_ARGS__)), QString())
