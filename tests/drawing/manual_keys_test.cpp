// The manual's key table against the keys the drawing handles: a key the program gains or changes
// must not stay unknown to the user who reads the manual.

#include "drawing/key_commands.h"
#include "util/files.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace zob::test {
namespace {

const std::string kManual = std::string(ZOB_TEST_DATA) + "/../../src/app/help/handleiding.md";

// The keys named in the first column of the manual's table of keys ("toets"), one name each; a cell
// may name several keys joined by " of ".
std::set<std::string> keys_in_manual(const std::string& text) {
    std::set<std::string> keys;
    std::istringstream lines(text);
    std::string line;
    bool inTable = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("| toets |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable)
            continue;
        if (line.rfind("|", 0) != 0)
            break;
        std::string cell = line.substr(1, line.find('|', 1) - 1);
        cell = cell.substr(cell.find_first_not_of(' '));
        cell = cell.substr(0, cell.find_last_not_of(' ') + 1);
        for (std::size_t at = 0;;) {
            const std::size_t next = cell.find(" of ", at);
            keys.insert(cell.substr(at, next == std::string::npos ? std::string::npos : next - at));
            if (next == std::string::npos)
                break;
            at = next + 4;
        }
    }
    return keys;
}

std::string key_name(int key) {
    switch (key) {
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Spatie";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_DELETE: return "Delete";
    case VK_F1: return "F1";
    case VK_F5: return "F5";
    case VK_F11: return "F11";
    default: return std::string(1, static_cast<char>(key));
    }
}

TEST(ManualKeys, EveryKeyOfTheDrawingStandsInTheManualsKeyTable) {
    const std::optional<std::string> manual = read_file_bytes(kManual, 1 << 20);
    ASSERT_TRUE(manual) << kManual;
    const std::set<std::string> named = keys_in_manual(*manual);
    ASSERT_FALSE(named.empty()) << "no table of keys in the manual";
    for (const KeyBinding& binding : key_table()) {
        if (binding.command == KeyCommand::nothing)
            continue;
        const std::string plain = key_name(binding.key);
        const std::string withCtrl = "Ctrl+" + plain;
        const bool found = binding.ctrl == Ctrl::down ? named.count(withCtrl) > 0
                           : binding.ctrl == Ctrl::up ? named.count(plain) > 0
                                                      : named.count(plain) > 0 || named.count(withCtrl) > 0;
        EXPECT_TRUE(found) << (binding.ctrl == Ctrl::down ? withCtrl : plain) << " is missing from the manual";
    }
}

} // namespace
} // namespace zob::test
