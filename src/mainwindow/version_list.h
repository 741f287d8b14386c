#pragma once

#include <QUrl>

#include <chrono>
#include <optional>
#include <string>

namespace zob {

// The most the version list may hold; a longer answer is no version list.
inline constexpr qint64 kVersionListCap = 64 * 1024;

// Fetches the version list into memory, always from the server (never a cache). Nothing when the
// address cannot be reached, the server answers with an error, sends more than cap bytes or has not
// finished within timeout; whatever happens, the call returns within about timeout and leaves no
// transfer running behind it. User input waits meanwhile.
std::optional<std::string> fetch_version_list(const QUrl& address, std::chrono::milliseconds timeout,
                                              qint64 cap = kVersionListCap);

// The module zobrelin_network.so, which holds the fetch so that starting the program does not load
// Qt Network, and its entry point: true with the list in text, false for nothing.
inline constexpr const char* kNetworkModule = "zobrelin_network.so";
using FetchVersionListEntry = bool (*)(const QUrl*, std::chrono::milliseconds, qint64, std::string*);

} // namespace zob
