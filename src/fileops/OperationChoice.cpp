#include "fileops/OperationChoice.h"

#include "catalog/Catalog.h"
#include "common/FileNames.h"
#include "platform/DosNames.h"
#include "scan/FileIcon.h"

#include <initializer_list>

namespace shelfmap {
namespace {

void Enable(OperationChoice& choice, std::initializer_list<int> ids) {
    for (int id : ids) choice.enabled[size_t(id - operation::Delete)] = true;
}

} // namespace

OperationChoice ChooseOperations(const FileRecord& record, const std::string& association, const std::string& programs) {
    namespace op = operation;
    OperationChoice choice;
    if (IsArchiveKind(record.kind)) choice.conditions |= kArchiveFile;
    std::string namePart, extension;
    SplitFileName(FieldText(record.name), namePart, extension);
    if (association != "*") choice.conditions |= kAssociated;
    // The extension as stored (a member's may be lower case) against the list in upper case.
    if (!extension.empty() && DosUpper(programs).find(extension) != std::string::npos)
        choice.conditions |= kExecutable;
    if (IsArchiveMember(record)) choice.conditions |= kArchiveMember;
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
        Enable(choice, {op::Delete, op::Copy, op::Move, op::Rename, op::Process});
    } else if (choice.conditions & kExecutable) {
        Enable(choice, {op::Delete, op::Copy, op::Move, op::Rename, op::Run});
    } else {
        Enable(choice, {op::Delete, op::Copy, op::Move, op::Rename});
    }
    return choice;
}

std::string UserButtonText(const std::string& caption, bool extractFirst) {
    return extractFirst ? "X" + caption : caption;
}

} // namespace shelfmap
