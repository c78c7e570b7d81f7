/*
 * Works out which operation buttons a catalogued file gets and what some of them are called. Both
 * public overloads settle one question, whether the extension counts as a program's, and hand the
 * answer to Choose, which collects the condition bits and then applies one enabling rule. They
 * differ in that test: DOS names are looked up as a substring of the list, real names as a whole
 * word. Nothing is kept between calls.
 */
#include "fileops/OperationChoice.h"

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "common/FileNames.h"
#include "platform/DosNames.h"
#include "views/FileIcon.h"

#include <initializer_list>
#include <sstream>

namespace shelfmap {
namespace {

// The ids must lie between Delete and Explode (201 to 208): the index is not checked, so Print or
// a user command would write past the eight entries.
void Enable(OperationChoice& choice, std::initializer_list<int> ids) {
    for (int id : ids)
        choice.enabled[size_t(id - operation::Delete)] = true;
}

// The list is split at white space only: "exe" matches in "COM EXE", but "COM,EXE" is one word and
// matches neither part.
bool IsListedWord(const std::string& extension, const std::string& programs) {
    if (extension.empty()) return false;
    std::istringstream words(DosUpper(programs));
    for (std::string word; words >> word;)
        if (word == DosUpper(extension)) return true;
    return false;
}

// The bits can add up: an associated program inside an archive has 2 + 4 + 8 = 14 and gets
// Extract, Process and Run together.
OperationChoice Choose(const FileRecord& record, const std::string& association, bool executable) {
    namespace op = operation;
    OperationChoice choice;
    if (IsArchiveKind(record.kind)) choice.conditions |= kArchiveFile;
    if (association != "*") choice.conditions |= kAssociated;
    if (executable) choice.conditions |= kExecutable;
    if (IsArchiveMember(record)) choice.conditions |= kArchiveMember;
    // Must follow the four tests, since ordinary means that none of them set a bit.
    if (choice.conditions == 0) choice.conditions = kOrdinary;

    // The first rule that applies decides.
    if (choice.conditions & kArchiveFile) {
        Enable(choice, {op::Explode, op::Delete, op::Copy, op::Move, op::Rename});
    } else if (choice.conditions & kArchiveMember) {
        Enable(choice, {op::Extract});
        choice.printCaption = "Xprin&t";
        choice.extractFirst = true;
        if (choice.conditions & kAssociated) {
            Enable(choice, {op::Process});
            choice.processCaption = "X&Process";
        }
        if (choice.conditions & kExecutable) {
            Enable(choice, {op::Run});
            choice.runCaption = "X&Run";
        }
    } else if (choice.conditions & kAssociated) {
        // Association is tested before executable, so a file with both bits (12) gets Process and
        // not Run.
        Enable(choice, {op::Delete, op::Copy, op::Move, op::Rename, op::Process});
    } else if (choice.conditions & kExecutable) {
        Enable(choice, {op::Delete, op::Copy, op::Move, op::Rename, op::Run});
    } else {
        Enable(choice, {op::Delete, op::Copy, op::Move, op::Rename});
    }
    return choice;
}

} // namespace

// An empty extension is ruled out before the search because find would report it at position 0 of
// whatever list is given.
OperationChoice ChooseOperations(const FileRecord& record, const std::string& association,
                                 const std::string& programs) {
    std::string namePart, extension;
    SplitFileName(FieldText(record.name), namePart, extension);
    // The extension as stored (a member's may be lower case) against the list in upper case.
    return Choose(record, association,
                  !extension.empty() && DosUpper(programs).find(extension) != std::string::npos);
}

std::string OperationExtension(const Catalog& catalog, const FileRecord& record) {
    if (catalog.longNames) return std::string(RecordExtension(catalog, record));
    std::string namePart, extension;
    SplitFileName(FieldText(record.name), namePart, extension);
    return extension;
}

OperationChoice ChooseOperations(const Catalog& catalog, const FileRecord& record,
                                 const std::string& association, const std::string& programs) {
    if (!catalog.longNames) return ChooseOperations(record, association, programs);
    return Choose(record, association, IsListedWord(OperationExtension(catalog, record), programs));
}

// The "X" goes before a mnemonic mark, so "&View" becomes "X&View" and keeps its key.
std::string UserButtonText(const std::string& caption, bool extractFirst) {
    return extractFirst ? "X" + caption : caption;
}

} // namespace shelfmap
