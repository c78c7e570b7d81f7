#include "fileops/ExternalCommands.h"

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "common/Outcome.h"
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
    case FileKind::ZipArchive:
        return "ZIP";
    case FileKind::ArjArchive:
        return "ARJ";
    case FileKind::LzhArchive:
        return "LZH";
    case FileKind::ArcArchive:
        return "ARC";
    case FileKind::PakArchive:
        return "PAK";
    default:
        return nullptr;
    }
}

std::string ExtractorOf(FileKind kind) {
    const char* name = ExtractorKind(kind);
    return name != nullptr ? ExtractorCommand(name) : std::string();
}

// The name the file or member goes by: its real name with Long Names on, else its DOS name.
std::string ShownName(const ExternalContext& c) {
    return std::string(RecordName(*c.catalog, *c.record));
}

std::string ExtractedPath(const ExternalContext& c) {
    return PathInDirectory(c.targetDirectory, ShownName(c));
}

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

Outcome NothingExtracted(const ExternalContext& c) {
    return Outcome::Failure(LoadText(TextId::NothingExtracted) + ExtractedPath(c),
                            LoadText(TextId::ErrorCaption));
}

// Whether the record's paths are built only from plain names; when not, says so.
bool PlainPath(const ExternalContext& c, std::vector<Outcome>& told) {
    if (IsPlainRecordPath(*c.catalog, *c.record)) return true;
    told.push_back(Outcome::Failure(LoadText(TextId::UnsafeRecordName), LoadText(TextId::ErrorCaption),
                                    OutcomeTone::Error, true));
    return false;
}

Outcome Error(TextId text, OutcomeTone tone = OutcomeTone::Warning) {
    return Outcome::Failure(LoadText(text), LoadText(TextId::ErrorCaption), tone);
}

// The wrong-disk check; what it has to say (a missing file) goes with the rest.
bool CheckedDisk(const ExternalContext& c, const FileRecord* lookUp, std::vector<Outcome>& told) {
    Outcome checked = lookUp != nullptr ? CheckDisk(*c.questions, c.drive, c.catalogLabel, *c.catalog, lookUp)
                                        : CheckDisk(*c.questions, c.drive, c.catalogLabel, nullptr);
    if (checked.Succeeded()) return true;
    if (checked.HasText()) told.push_back(std::move(checked));
    return false;
}

enum class Extraction {
    Refused,    // not handed to an extractor (told why)
    NotStarted, // the extractor could not be started (told RunAndWait's message)
    Ran,        // the extractor has run; whether it did its work is the caller's question
};

// The member into the target directory, by the archive's extractor run there.
Extraction ExtractMember(const ExternalContext& c, std::vector<Outcome>& told) {
    if (!PlainPath(c, told)) return Extraction::Refused;
    if (ShownName(c).front() == '-') {
        told.push_back(Error(TextId::OptionLikeMember, OutcomeTone::Error));
        return Extraction::Refused;
    }
    if (!CheckedDisk(c, nullptr, told)) return Extraction::Refused;
    const CommandLine command = ExtractCommand(c);
    if (c.hideDialog) c.hideDialog();
    // The extractor writes into its working directory, which is the current one of the drives.
    DosChangeDriveAndDirectory(c.targetDirectory);
    Outcome waited = Launcher().StartAndWait(command);
    if (waited.Succeeded()) return Extraction::Ran;
    told.push_back(std::move(waited));
    return Extraction::NotStarted;
}

// Extracts the member and makes sure it is there: nothing may go on as if it were.
bool ExtractAndCheck(const ExternalContext& c, std::vector<Outcome>& told) {
    if (ExtractMember(c, told) == Extraction::Refused) return false;
    if (Extracted(c)) return true;
    told.push_back(NothingExtracted(c));
    return false;
}

// The file Run, Process and Print work on: the member extracted, or the file on its disk.
bool PrepareFile(const ExternalContext& c, std::string& file, std::vector<Outcome>& told) {
    if (c.extractFirst) {
        if (!ExtractAndCheck(c, told)) return false;
        file = ExtractedPath(c);
        return true;
    }
    if (!PlainPath(c, told) || !CheckedDisk(c, c.record, told)) return false;
    file = SourcePath(*c.catalog, c.drive, *c.record);
    return true;
}

// The Linux path of the file PrepareFile gave: with Long Names on by its exact name.
std::string LinuxPathOfFile(const ExternalContext& c, const std::string& file) {
    if (!c.catalog->longNames) return FoundLinuxPath(file);
    return c.extractFirst ? NamedLinuxPath(*c.catalog, *c.record, file)
                          : RecordLinuxPath(*c.catalog, c.drive, *c.record);
}

// Starts the program; the dialog closes whether it started or not.
ExternalResult StartProgram(const ExternalContext& c, const CommandLine& command,
                            std::vector<Outcome>& told) {
    if (c.minimizeOnUse && c.minimizeFrame) c.minimizeFrame();
    const int result = Launcher().Start(command);
    if (result < kExecFirstHandle) told.push_back(ErrorTextOutcome(kStartFailureTexts + result));
    return {true, std::move(told)};
}

// The dialog stays, with what there is to tell.
ExternalResult Stay(std::vector<Outcome>& told) {
    return {false, std::move(told)};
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

CommandLine UserCommandLine(const std::string& templateText, const std::string& file,
                            const std::string& target) {
    CommandLine command(templateText);
    command.ReplaceFirst("%f", file);
    command.ReplaceFirst("%t", target);
    return command;
}

ExternalResult RunExternal(const ExternalContext& c) {
    std::vector<Outcome> told;
    std::string file;
    if (!PrepareFile(c, file, told)) return Stay(told);
    CommandLine command;
    command.Append(file);
    return StartProgram(c, command, told);
}

ExternalResult ProcessExternal(const ExternalContext& c) {
    std::vector<Outcome> told;
    if (c.association == "*") {
        told.push_back(Error(TextId::NoAssociation));
        return Stay(told);
    }
    std::string file;
    if (!PrepareFile(c, file, told)) return Stay(told);
    return StartProgram(c, AssociationCommand(c.association, file), told);
}

ExternalResult ExtractExternal(const ExternalContext& c) {
    std::vector<Outcome> told;
    const Extraction extraction = ExtractMember(c, told);
    if (extraction == Extraction::Refused) return Stay(told);
    // An extractor that did not find the member says so only on its own output, which nobody
    // sees: with Long Names on the user is told, and the dialog stays.
    if (c.catalog->longNames && extraction == Extraction::Ran && !Extracted(c)) {
        told.push_back(NothingExtracted(c));
        return Stay(told);
    }
    if (c.raiseFrame) c.raiseFrame();
    return {true, std::move(told)};
}

ExternalResult ExplodeExternal(const ExternalContext& c) {
    std::vector<Outcome> told;
    if (!PlainPath(c, told) || !CheckedDisk(c, c.record, told)) return Stay(told);
    CommandLine command(ExtractorOf(c.record->kind));
    command.Append(SourcePath(*c.catalog, c.drive, *c.record));
    if (c.hideDialog) c.hideDialog();
    DosChangeDriveAndDirectory(c.targetDirectory);
    if (Outcome waited = Launcher().StartAndWait(command); !waited.Succeeded())
        told.push_back(std::move(waited));
    return {true, std::move(told)};
}

ExternalResult PrintExternal(const ExternalContext& c) {
    std::vector<Outcome> told;
    std::string file;
    // When the file cannot be had, the print ends here, and so does the dialog.
    if (PrepareFile(c, file, told)) {
        const std::string linuxPath = LinuxPathOfFile(c, file);
        if (linuxPath.empty() || !PrintFile(linuxPath)) told.push_back(FailureOutcome());
    }
    return {true, std::move(told)};
}

ExternalResult UserCommandExternal(const ExternalContext& c, int n) {
    std::vector<Outcome> told;
    const std::string templateText = UserCommand(n);
    if (templateText == "*") {
        told.push_back(Error(TextId::NoUserCommand));
        return Stay(told);
    }
    if (c.extractFirst && !ExtractAndCheck(c, told)) return Stay(told);
    if (!PlainPath(c, told) || !CheckedDisk(c, nullptr, told)) return Stay(told);
    const std::string file = c.extractFirst ? ExtractedPath(c) : SourcePath(*c.catalog, c.drive, *c.record);
    std::string target = c.targetDirectory;
    if (target.size() > 3 && target.back() == '\\') target.pop_back();
    return StartProgram(c, UserCommandLine(templateText, file, target), told);
}

} // namespace shelfmap
