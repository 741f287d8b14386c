/*
 * Runs the update check from fetch to browser; each step that yields nothing ends it with false,
 * so that start-up goes on.
 */
#include "update_download.h"

#include "update_check.h"
#include "util/program_module.h"

#include <QDesktopServices>

namespace zob {

bool run_update_check(const UpdateAddresses& addresses, const std::string& versie, UserInterface& ui,
                      std::chrono::milliseconds timeout) {
    if (addresses.versionList.isEmpty() || addresses.installer.isEmpty())
        return false;
    const ModuleEntry fetch = program_module_entry(kNetworkModule, "zob_fetch_version_list");
    if (!fetch.address) {
        ui.message(fetch.error);
        return false;
    }
    std::string list;
    // The compiler cannot check this cast: the module's function must have exactly the signature
    // of FetchVersionListEntry, or the call below is undefined.
    const auto fetchVersionList = reinterpret_cast<FetchVersionListEntry>(fetch.address);
    if (!fetchVersionList(&addresses.versionList, timeout, kVersionListCap, &list))
        return false;
    const auto question = update_question(list, versie, addresses.installer.host().toStdString());
    if (!question || ui.question(*question, false) != Answer::Yes)
        return false;
    ui.processEvents();
    QDesktopServices::openUrl(addresses.installer);
    return true;
}

} // namespace zob
