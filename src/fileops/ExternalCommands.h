#pragma once
// The operations of the file operation dialog that hand the file to another program or to the
// printer: Run, Process (the desktop's program for its kind), Extract (a member of an archive, by
// the extractor of the archive's kind), Explode (a whole archive), Print and the user commands.
// For a member, Run, Process, Print and the user commands work on the member extracted into the
// target directory first, and only once the extractor has really left it there.
//
// Commands are started without a shell: a path put into a command stays one word whatever it
// holds (blanks, quotes, ";", "$(...)"), and paths are absolute, so none can become an option.

#include "fileops/FileOperations.h"
#include "platform/CommandLine.h"

#include <functional>
#include <string>
#include <vector>

namespace shelfmap {

struct ExternalContext : OperationContext {
    bool extractFirst = false;           // a member: the X operations extract it first
    std::string association;             // WIN.INI's association of the extension, "*" for none
    bool minimizeOnUse = false;          // the "Minimize on Use" box at that moment
    std::function<void()> minimizeFrame; // before a program is started, when minimizeOnUse
    std::function<void()> hideDialog;    // before an extractor runs
    std::function<void()> raiseFrame;    // after Extract
};

// What an external command came to: whether the dialog is to close, and what the user is to be
// told, in the order it is to be shown (a failed start of the extractor, then that nothing was
// extracted). The questions on the way are the context's.
struct ExternalResult {
    bool close = false;
    std::vector<Outcome> notices;
};

ExternalResult RunExternal(const ExternalContext& context);
ExternalResult ProcessExternal(const ExternalContext& context);
ExternalResult ExtractExternal(const ExternalContext& context);
ExternalResult ExplodeExternal(const ExternalContext& context);
ExternalResult PrintExternal(const ExternalContext& context);
ExternalResult UserCommandExternal(const ExternalContext& context, int n);

// The command that extracts a member: the extractor of the nearest archive above it, the archive's
// path on the drive and the member's name; empty text when the member is in no archive.
CommandLine ExtractCommand(const ExternalContext& context);
// The command of an association ("xdg-open ^.txt" and a file give xdg-open and the file).
CommandLine AssociationCommand(const std::string& association, const std::string& file);
// A user command template with its first %f and first %t filled in.
CommandLine UserCommandLine(const std::string& templateText, const std::string& file,
                            const std::string& target);

} // namespace shelfmap
