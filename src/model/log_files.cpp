#include "log_files.h"

#include "util/atomic_file.h"
#include "util/files.h"
#include "util/paths.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace zob {

std::string log_folder(const Model& model) {
    return model.UserAppData + "/log";
}

std::string log_file_path(const Model& model, std::string_view fixedName) {
    return log_folder(model) + "/" + strip_path(fixedName);
}

bool create_log_file(Model& model, const std::string& logfile) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(logfile).parent_path(), error);
    if (!replace_file(logfile, "")) {
        model.debuglog = false;
        return false;
    }
    return true;
}

// An append adds to what is there and cannot lose it, and a run writes thousands of lines: each goes
// straight to the end of the file the save routine created.
void write_log(Model& model, const std::string& logfile, std::string_view text) {
    if (!may_write_file(logfile)) {
        model.debuglog = false;
        return;
    }
    std::ofstream file(logfile, std::ios::binary | std::ios::app);
    file << text << '\n';
    file.close();
    if (!file)
        model.debuglog = false;
}

} // namespace zob
