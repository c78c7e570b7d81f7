// `shelfmap delete`, `renumber` and `comment`: Delete Disk, Renumber Disk and Modify Comment of
// the catalog window, through the same core functions, saved as Save does.
#include "catalog/Catalog.h"
#include "catalog/VolumeMaintenance.h"
#include "cli/CommandLineTool.h"
#include "cli/ToolCatalogChange.h"
#include "cli/ToolCommands.h"
#include "common/ListingLine.h"
#include "common/Utf8Text.h"

#include <algorithm>
#include <cstdint>

namespace shelfmap {
namespace {

std::string NoVolume(const std::string& file, uint16_t number) {
    return file + ": no volume " + std::to_string(number);
}

// The catalog and the volume number every one of these commands begins with; false after a
// usage error was reported.
bool CatalogAndVolume(const ToolArguments& arguments, ToolContext& context, size_t least, size_t most,
                      const char* usage, uint16_t& number, int& status) {
    const std::vector<std::string>& positional = arguments.positional;
    // The count is checked first because positional[1] is read below without a further test, so
    // least must be at least 2. The callers pass 2 or 3.
    if (positional.size() < least || positional.size() > most) {
        status = ToolUsageError(context, usage);
        return false;
    }
    if (!ParseVolumeArgument(positional[1], number)) {
        status = ToolUsageError(context, "'" + positional[1] + "' is not a volume number (1 to 65535)");
        return false;
    }
    return true;
}

} // namespace

int DeleteCommand(const ToolArguments& arguments, ToolContext& context) {
    uint16_t number = 0;
    int status = kToolUsage;
    // Both arguments are checked before the catalog is touched. On every false answer
    // CatalogAndVolume has set status, so the starting value is not what gets returned.
    if (!CatalogAndVolume(arguments, context, 2, 2, "give a catalog and a volume number", number, status))
        return status;
    const std::string& file = arguments.positional[0];
    const int result = ChangeToolCatalog(context, file, MissingCatalog::Refused, [&](Catalog& catalog) {
        return DeleteCatalogVolume(catalog, number) ? kToolSuccess
                                                    : ToolFailure(context, NoVolume(file, number));
    });
    // Written only after ChangeToolCatalog as a whole has answered success, not from inside the
    // lambda, so a change that fails later on is not announced as done.
    if (result == kToolSuccess) context.out << "Disk " << number << " deleted\n";
    return result;
}

int RenumberCommand(const ToolArguments& arguments, ToolContext& context) {
    uint16_t number = 0;
    int status = kToolUsage;
    if (!CatalogAndVolume(arguments, context, 3, 3, "give a catalog, a volume number and the new number",
                          number, status))
        return status;
    const std::string& file = arguments.positional[0];
    const std::string& newText = arguments.positional[2];
    uint32_t wanted = 0;
    // Parsed into 32 bits so that a number too large for a volume number still arrives whole.
    // Casting 70000 straight to uint16_t would give 4464, which could be a valid number and
    // renumber the volume wrongly. The std::min below makes it kRenumberMax + 1 instead.
    if (!ParseNewNumberArgument(newText, wanted))
        return ToolUsageError(context, "'" + newText + "' is not a number");
    // Numbers beyond a volume number's reach are simply out of range, as 10000 is.
    const auto to = static_cast<uint16_t>(std::min<uint32_t>(wanted, kRenumberMax + 1u));

    const int result = ChangeToolCatalog(context, file, MissingCatalog::Refused, [&](Catalog& catalog) {
        // Each result becomes an exit code here. NumberOutOfRange leaves the switch for the
        // message below it, which also gives the lambda an answer on every path.
        switch (RenumberCatalogVolume(catalog, number, to)) {
        case RenumberResult::Renumbered:
            return kToolSuccess;
        case RenumberResult::NoSuchVolume:
            return ToolFailure(context, NoVolume(file, number));
        case RenumberResult::NumberInUse:
            return ToolFailure(context, file + ": volume number " + newText + " is in use");
        case RenumberResult::NumberOutOfRange:
            break;
        }
        // Quotes newText rather than to, since to may have been lowered to kRenumberMax + 1:
        // whoever typed 70000 reads 70000 in the message.
        return ToolFailure(context, file + ": a volume is numbered 1 to " + std::to_string(kRenumberMax) +
                                        ", not " + newText);
    });
    if (result == kToolSuccess) context.out << "Disk " << number << " renumbered as " << to << '\n';
    return result;
}

int CommentCommand(const ToolArguments& arguments, ToolContext& context) {
    uint16_t number = 0;
    int status = kToolUsage;
    if (!CatalogAndVolume(arguments, context, 2, 3, "give a catalog, a volume number and at most one comment",
                          number, status))
        return status;
    const std::string& file = arguments.positional[0];
    // Leaving the comment out and giving an empty one both end as empty text, and empty text means
    // removal from here on.
    const std::string text = arguments.positional.size() == 3 ? arguments.positional[2] : std::string();
    const int result = ChangeToolCatalog(context, file, MissingCatalog::Refused, [&](Catalog& catalog) {
        VolumeRecord* volume = catalog.FindVolume(number);
        if (volume == nullptr) return ToolFailure(context, NoVolume(file, number));
        // Nothing to remove: the dialog would give the volume an empty comment record, which a
        // script asking for no comment does not want either.
        if (text.empty() && volume->comment == nullptr) return kToolSuccess;
        // The one failure reported here is a comment that is too long. Its length is given by
        // CharacterCount, not text.size(), which would count bytes and so overstate a text with
        // accented letters.
        if (!SetVolumeComment(catalog, *volume, text))
            return ToolFailure(context, "a comment has at most " + std::to_string(kCommentMax) +
                                            " characters, '" + ShownText(text) + "' has " +
                                            std::to_string(CharacterCount(text)));
        return kToolSuccess;
    });
    // Empty text also gets "comment removed" when the volume had none, because that path answers
    // success too. Running the same removal twice therefore gives the same result.
    if (result == kToolSuccess)
        context.out << "Disk " << number << (text.empty() ? " comment removed\n" : " comment set\n");
    return result;
}

} // namespace shelfmap
