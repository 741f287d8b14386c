/*
 * Checks the texts of the window title and the progress title: a path is cut down to its file
 * name, and the percentage comes first.
 */
#include "mainwindow/caption.h"

#include <gtest/gtest.h>

namespace zob {
namespace {

TEST(Caption, ShowsVersionAndFileNameWithoutFolder) {
    EXPECT_EQ(window_caption("X3.6a", ""), "Zobrelin X3.6a");
    EXPECT_EQ(window_caption("X3.6a", "/home/ir/projecten/gebouw A.zbr"),
              "Zobrelin X3.6a        gebouw A.zbr");
}

TEST(Caption, ProgressTitle) {
    EXPECT_EQ(progress_title(50), "50% Zobrelin");
    EXPECT_EQ(progress_title(100), "100% Zobrelin");
}

} // namespace
} // namespace zob
