#pragma once

#include <optional>
#include <string>

class QWidget;

namespace zob {

// The file choices of the file commands, replaceable so that the commands can run without a person.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // "Bestand openen": the chosen project file, none when cancelled.
    virtual std::optional<std::string> openFile(QWidget* parent, const std::string& folder) = 0;
    // "Opslaan als": the chosen file name, none when cancelled; current is the present project file.
    virtual std::optional<std::string> saveFile(QWidget* parent, const std::string& current) = 0;
    // A warning with OK and Cancel; true for OK.
    virtual bool confirmWarning(QWidget* parent, const std::string& text) = 0;
};

// The platform's dialogs, filtered on project files.
class QtFileDialogs : public FileDialogs {
public:
    std::optional<std::string> openFile(QWidget* parent, const std::string& folder) override;
    std::optional<std::string> saveFile(QWidget* parent, const std::string& current) override;
    bool confirmWarning(QWidget* parent, const std::string& text) override;
};

} // namespace zob
