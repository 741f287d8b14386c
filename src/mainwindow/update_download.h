#pragma once

#include "model/user_interface.h"
#include "version_list.h"

#include <QUrl>

#include <chrono>
#include <string>

namespace zob {

// The most of start-up that the update check may take.
inline constexpr std::chrono::milliseconds kUpdateCheckTime{1000};

// The addresses of the update check, from the user's settings; empty ones switch the check off.
struct UpdateAddresses {
    QUrl versionList;
    QUrl installer;
};

// The start-up update check: fetches the version list and, when it offers a newer version than
// versie, asks whether to download the installer. Yes hands the installer's address to the desktop's
// browser and returns true: the program then ends at once. Silent on every failure of the fetch; only
// a missing network module (version_list.h) is told to the user, since no check can run without it.
bool run_update_check(const UpdateAddresses& addresses, const std::string& versie, UserInterface& ui,
                      std::chrono::milliseconds timeout = kUpdateCheckTime);

} // namespace zob
