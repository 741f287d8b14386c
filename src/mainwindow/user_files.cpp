/*
 * Reads and writes small files as whole byte strings and splits such bytes into lines, leaving
 * their encoding to the caller.
 */
#include "user_files.h"

#include "util/atomic_file.h"
#include "util/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zob {

std::optional<std::string> read_user_file(const std::string& file) {
    // A FIFO in the file's place would hold the window until something writes to it.
    if (!Exist(file))
        return std::nullopt;
    QFile in(QString::fromStdString(file));
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = in.readAll();
    // readAll also returns what it got before an error, so a partly read file shows up only here.
    if (in.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes.toStdString();
}

bool write_user_file(const std::string& file, const std::string& bytes) {
    QDir().mkpath(QFileInfo(QString::fromStdString(file)).absolutePath());
    return replace_file(file, bytes);
}

std::vector<std::string> text_lines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // Takes CR LF as one line end; otherwise the LF would add an empty line. "a", CR LF,
            // CR LF, "b" gives "a", "" and "b".
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace zob
