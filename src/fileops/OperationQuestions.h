#pragma once
// The decisions a file operation needs from the user on its way: the core asks, the desktop
// answers with its message boxes (fileops/gui/OperationQuestionBoxes.h), tests answer from a
// script. Each question gets the text it shows, already put together from the string table;
// caption, buttons and icon belong to the question.

#include <optional>
#include <string>

namespace shelfmap {

class OperationQuestions {
public:
    virtual ~OperationQuestions() = default;
    // "Wrong Disk Inserted", after a beep: the catalog's label against the disk's, Retry and
    // Cancel. True for Retry (the disk is read again).
    virtual bool RetryWrongDisk(const std::string& text) = 0;
    // "File Already Exists": "Overwrite existing " and the target, Yes and No. True for Yes.
    virtual bool MayOverwrite(const std::string& text) = 0;
    // "Confirm Delete": the file's name, OK and Cancel. True for OK.
    virtual bool ConfirmDelete(const std::string& name) = 0;
    // The new name of the file to be renamed, as typed; nothing when the user cancelled.
    virtual std::optional<std::string> AskNewName() = 0;
};

} // namespace shelfmap
