#include "fileops/ExternalCommands.h"

#include "catalog/Catalog.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "fileops/CheckDisk.h"
#include "fileops/FilePrint.h"
#include "fileops/OperationPaths.h"
#include "fileops/OperationTexts.h"
#include "fileops/ProgramLauncher.h"
#include "platform/DosDrives.h"
#include "platform/DosFile.h"
#include "platform/ProgramStart.h"

namespace shelfmap {
namespace {

const char* ExtractorKind(FileKind kind) {
    switch (kind) {
    case FileKind::ZipArchive: return "ZIP";
    case FileKind::ArjArchive: return "ARJ";
    case FileKind::LzhArchive: return "LZH";
    case FileKind::ArcArchive: return "ARC";
    case FileKind::PakArchive: return "PAK";
    default: return nullptr;
    }
}

std::string ExtractorOf(FileKind kind) {
    const char* name = ExtractorKind(kind);
    return name != nullptr ? ExtractorCommand(name) : std::string();
}

std::string ExtractedPath(const ExternalContext& c) { return PathInDirectory(c.targetDirectory, FieldText(c.record->name)); }

bool PlainPath(const ExternalContext& c) {
    if (IsPlainRecordPath(*c.record)) return true;
    MessageBeep();
    ShowMessage(c.owner, LoadText(kUnsafeRecordText), LoadText(kErrorCaption), MB_ICONSTOP);
    return false;
}

void Error(const ExternalContext& c, int text, unsigned icon = MB_ICONEXCLAMATION) {
    ShowMessage(c.owner, LoadText(text), LoadText(kErrorCaption), icon);
}

// The member into the target directory, by the archive's extractor run there. True once the
// extractor has run (whether it did its work is the caller's question).
bool ExtractMember(const ExternalContext& c) {
    if (!PlainPath(c)) return false;
    if (FieldText(c.record->name).front() == '-') {
        Error(c, kOptionLikeMemberText, MB_ICONSTOP);
        return false;
    }
    if (!CheckDisk(c.owner, c.drive, c.catalogLabel, nullptr)) return false;
    const CommandLine command = ExtractCommand(c);
    if (c.hideDialog) c.hideDialog();
    // The extractor writes into its working directory, which is the current one of the drives.
    DosChangeDriveAndDirectory(c.targetDirectory);
    Launcher().StartAndWait(command);
    return true;
}

// Extracts the member and makes sure it is there: nothing may go on as if it were.
bool ExtractAndCheck(const ExternalContext& c) {
    if (!ExtractMember(c)) return false;
    uint8_t attributes = 0;
    if (DosGetAttributes(ExtractedPath(c), attributes) == 0) return true;
    ShowMessage(c.owner, LoadText(kNothingExtractedText) + ExtractedPath(c), LoadText(kErrorCaption), MB_ICONSTOP);
    return false;
}

// The file Run, Process and Print work on: the member extracted, or the file on its disk.
bool PrepareFile(const ExternalContext& c, std::string& file) {
    if (c.extractFirst) {
        if (!ExtractAndCheck(c)) return false;
        file = ExtractedPath(c);
        return true;
    }
    if (!PlainPath(c) || !CheckDisk(c.owner, c.drive, c.catalogLabel, c.record)) return false;
    file = SourcePath(c.drive, *c.record);
    return true;
}

void StartProgram(const ExternalContext& c, const CommandLine& command) {
    if (c.minimizeOnUse && c.minimizeFrame) c.minimizeFrame();
    const int result = Launcher().Start(command);
    if (result < kExecFirstHandle) ShowErrorText(c.owner, kStartFailureTexts + result);
}

} // namespace

CommandLine ExtractCommand(const ExternalContext& c) {
    // The nearest archive above the member: a directory or a file is no archive.
    const FileRecord* archive = c.record->parentId != 0 ? c.record->parent : nullptr;
    while (archive != nullptr && !IsArchiveKind(archive->kind))
        archive = archive->parentId != 0 ? archive->parent : nullptr;
    CommandLine command(archive != nullptr ? ExtractorOf(archive->kind) : std::string());
    command.Append(c.drive + DirectoryPath(*c.record));
    command.Append(FieldText(c.record->name));
    return command;
}

CommandLine AssociationCommand(const std::string& association, const std::string& file) {
    CommandLine command(association.substr(0, association.find('^')));
    command.Append(file);
    return command;
}

CommandLine UserCommandLine(const std::string& templateText, const std::string& file, const std::string& target) {
    CommandLine command(templateText);
    command.ReplaceFirst("%f", file);
    command.ReplaceFirst("%t", target);
    return command;
}

bool RunExternal(const ExternalContext& c) {
    std::string file;
    if (!PrepareFile(c, file)) return false;
    CommandLine command;
    command.Append(file);
    StartProgram(c, command);
    return true;
}

bool ProcessExternal(const ExternalContext& c) {
    if (c.association == "*") {
        Error(c, kNoAssociationText);
        return false;
    }
    std::string file;
    if (!PrepareFile(c, file)) return false;
    StartProgram(c, AssociationCommand(c.association, file));
    return true;
}

bool ExtractExternal(const ExternalContext& c) {
    if (!ExtractMember(c)) return false;
    if (c.raiseFrame) c.raiseFrame();
    return true;
}

bool ExplodeExternal(const ExternalContext& c) {
    if (!PlainPath(c) || !CheckDisk(c.owner, c.drive, c.catalogLabel, c.record)) return false;
    CommandLine command(ExtractorOf(c.record->kind));
    command.Append(SourcePath(c.drive, *c.record));
    if (c.hideDialog) c.hideDialog();
    DosChangeDriveAndDirectory(c.targetDirectory);
    Launcher().StartAndWait(command);
    return true;
}

bool PrintExternal(const ExternalContext& c) {
    std::string file;
    if (!PrepareFile(c, file)) return true; // the print ends here, and so does the dialog
    std::string linuxPath;
    if (DosPathToLinuxPath(file, linuxPath) != 0 || !PrintFile(linuxPath)) ShowFailure(c.owner);
    return true;
}

bool UserCommandExternal(const ExternalContext& c, int n) {
    const std::string templateText = UserCommand(n);
    if (templateText == "*") {
        Error(c, kNoUserCommandText);
        return false;
    }
    if (c.extractFirst && !ExtractAndCheck(c)) return false;
    if (!PlainPath(c) || !CheckDisk(c.owner, c.drive, c.catalogLabel, nullptr)) return false;
    const std::string file = c.extractFirst ? ExtractedPath(c) : SourcePath(c.drive, *c.record);
    std::string target = c.targetDirectory;
    if (target.size() > 3 && target.back() == '\\') target.pop_back();
    StartProgram(c, UserCommandLine(templateText, file, target));
    return true;
}

} // namespace shelfmap
