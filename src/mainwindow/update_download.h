#pragma once

#include "model/user_interface.h"

#include <QUrl>

#include <chrono>
#include <optional>
#include <string>

namespace zob {

// The most the version list may hold; a longer answer is no version list.
inline constexpr qint64 kVersionListCap = 64 * 1024;
// The most of start-up that the update check may take.
inline constexpr std::chrono::milliseconds kUpdateCheckTime{1000};

// Fetches the version list into memory, always from the server (never a cache). Nothing when the
// address cannot be reached, the server answers with an error, sends more than cap bytes or has not
// finished within timeout; whatever happens, the call returns within about timeout and leaves no
// transfer running behind it. User input waits meanwhile.
std::optional<std::string> fetch_version_list(const QUrl& address, std::chrono::milliseconds timeout,
                                              qint64 cap = kVersionListCap);

// The addresses of the update check, from the user's settings; empty ones switch the check off.
struct UpdateAddresses {
    QUrl versionList;
    QUrl installer;
};

// The start-up update check: fetches the version list and, when it offers a newer version than
// versie, asks whether to download the installer. Yes hands the installer's address to the desktop's
// browser and returns true: the program then ends at once. Silent on every failure.
bool run_update_check(const UpdateAddresses& addresses, const std::string& versie, UserInterface& ui,
                      std::chrono::milliseconds timeout = kUpdateCheckTime);

} // namespace zob
