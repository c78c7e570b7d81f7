#include "fileops/ExternalCommands.h"

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "fileops/CheckDisk.h"
#include "fileops/FilePrint.h"
#include "fileops/OperationPaths.h"
#include "fileops/ProgramLauncher.h"
#include "platform/DosDrives.h"
#include "platform/DosFile.h"
#include "platform/ProgramStart.h"

#include <sys/stat.h>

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

// The name the file or member goes by: its real name with Long Names on, else its DOS name.
std::string ShownName(const ExternalContext& c) { return std::string(RecordName(*c.catalog, *c.record)); }

std::string ExtractedPath(const ExternalContext& c) { return PathInDirectory(c.targetDirectory, ShownName(c)); }

// Whether the extractor left the member in the target directory. With Long Names on a member
// with a real name of its own counts only under that very name: an older file whose DOS name
// that name matches is not the member.
bool Extracted(const ExternalContext& c) {
    if (c.catalog->longNames) {
        struct stat status {};
        const std::string path = NamedLinuxPath(*c.catalog, *c.record, ExtractedPath(c));
        return !path.empty() && lstat(path.c_str(), &status) == 0;
    }
    uint8_t attributes = 0;
    return DosGetAttributes(ExtractedPath(c), attributes) == 0;
}

void NothingExtracted(const ExternalContext& c) {
    ShowMessage(c.owner, LoadText(TextId::NothingExtracted) + ExtractedPath(c), LoadText(TextId::ErrorCaption), MB_ICONSTOP);
}

bool PlainPath(const ExternalContext& c) {
    if (IsPlainRecordPath(*c.catalog, *c.record)) return true;
    MessageBeep();
    ShowMessage(c.owner, LoadText(TextId::UnsafeRecordName), LoadText(TextId::ErrorCaption), MB_ICONSTOP);
    return false;
}

void Error(const ExternalContext& c, TextId text, unsigned icon = MB_ICONEXCLAMATION) {
    ShowMessage(c.owner, LoadText(text), LoadText(TextId::ErrorCaption), icon);
}

enum class Extraction {
    Refused,    // not handed to an extractor (its box has been shown)
    NotStarted, // the extractor could not be started (RunAndWait's box has been shown)
    Ran,        // the extractor has run; whether it did its work is the caller's question
};

// The member into the target directory, by the archive's extractor run there.
Extraction ExtractMember(const ExternalContext& c) {
    if (!PlainPath(c)) return Extraction::Refused;
    if (ShownName(c).front() == '-') {
        Error(c, TextId::OptionLikeMember, MB_ICONSTOP);
        return Extraction::Refused;
    }
    if (!CheckDisk(c.owner, c.drive, c.catalogLabel, nullptr)) return Extraction::Refused;
    const CommandLine command = ExtractCommand(c);
    if (c.hideDialog) c.hideDialog();
    // The extractor writes into its working directory, which is the current one of the drives.
    DosChangeDriveAndDirectory(c.targetDirectory);
    return Launcher().StartAndWait(command) ? Extraction::Ran : Extraction::NotStarted;
}

// Extracts the member and makes sure it is there: nothing may go on as if it were.
bool ExtractAndCheck(const ExternalContext& c) {
    if (ExtractMember(c) == Extraction::Refused) return false;
    if (Extracted(c)) return true;
    NothingExtracted(c);
    return false;
}

// The file Run, Process and Print work on: the member extracted, or the file on its disk.
bool PrepareFile(const ExternalContext& c, std::string& file) {
    if (c.extractFirst) {
        if (!ExtractAndCheck(c)) return false;
        file = ExtractedPath(c);
        return true;
    }
    if (!PlainPath(c) || !CheckDisk(c.owner, c.drive, c.catalogLabel, *c.catalog, c.record)) return false;
    file = SourcePath(*c.catalog, c.drive, *c.record);
    return true;
}

// The Linux path of the file PrepareFile gave: with Long Names on by its exact name.
std::string LinuxPathOfFile(const ExternalContext& c, const std::string& file) {
    if (!c.catalog->longNames) return FoundLinuxPath(file);
    return c.extractFirst ? NamedLinuxPath(*c.catalog, *c.record, file) : RecordLinuxPath(*c.catalog, c.drive, *c.record);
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
    // Both as the catalog shows them: with Long Names on the archive's real path and the member's
    // real name ("two words.txt", whole, as one word).
    command.Append(c.drive + RecordDriveDirectory(*c.catalog, *c.record));
    command.Append(ShownName(c));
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
        Error(c, TextId::NoAssociation);
        return false;
    }
    std::string file;
    if (!PrepareFile(c, file)) return false;
    StartProgram(c, AssociationCommand(c.association, file));
    return true;
}

bool ExtractExternal(const ExternalContext& c) {
    const Extraction extraction = ExtractMember(c);
    if (extraction == Extraction::Refused) return false;
    // An extractor that did not find the member says so only on its own output, which nobody
    // sees: with Long Names on the user is told, and the dialog stays.
    if (c.catalog->longNames && extraction == Extraction::Ran && !Extracted(c)) {
        NothingExtracted(c);
        return false;
    }
    if (c.raiseFrame) c.raiseFrame();
    return true;
}

bool ExplodeExternal(const ExternalContext& c) {
    if (!PlainPath(c) || !CheckDisk(c.owner, c.drive, c.catalogLabel, *c.catalog, c.record)) return false;
    CommandLine command(ExtractorOf(c.record->kind));
    command.Append(SourcePath(*c.catalog, c.drive, *c.record));
    if (c.hideDialog) c.hideDialog();
    DosChangeDriveAndDirectory(c.targetDirectory);
    Launcher().StartAndWait(command);
    return true;
}

bool PrintExternal(const ExternalContext& c) {
    std::string file;
    if (!PrepareFile(c, file)) return true; // the print ends here, and so does the dialog
    const std::string linuxPath = LinuxPathOfFile(c, file);
    if (linuxPath.empty() || !PrintFile(linuxPath)) ShowFailure(c.owner);
    return true;
}

bool UserCommandExternal(const ExternalContext& c, int n) {
    const std::string templateText = UserCommand(n);
    if (templateText == "*") {
        Error(c, TextId::NoUserCommand);
        return false;
    }
    if (c.extractFirst && !ExtractAndCheck(c)) return false;
    if (!PlainPath(c) || !CheckDisk(c.owner, c.drive, c.catalogLabel, nullptr)) return false;
    const std::string file = c.extractFirst ? ExtractedPath(c) : SourcePath(*c.catalog, c.drive, *c.record);
    std::string target = c.targetDirectory;
    if (target.size() > 3 && target.back() == '\\') target.pop_back();
    StartProgram(c, UserCommandLine(templateText, file, target));
    return true;
}

} // namespace shelfmap
