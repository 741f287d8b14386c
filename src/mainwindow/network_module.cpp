// The entry point of the module zobrelin_network.so: the fetch of the version list on Qt Network.

#include "version_list.h"

extern "C" [[gnu::visibility("default")]] bool zob_fetch_version_list(const QUrl* address,
                                                                       std::chrono::milliseconds timeout,
                                                                       qint64 cap, std::string* list) {
    auto fetched = zob::fetch_version_list(*address, timeout, cap);
    if (!fetched)
        return false;
    *list = std::move(*fetched);
    return true;
}
