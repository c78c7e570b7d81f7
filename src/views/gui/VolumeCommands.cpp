/*
 * Carries out three commands on the volume selected in the catalog window, each wired to the host
 * as a handler. Each one gives up silently when nothing is selected or the catalog is busy or
 * merged, then asks the user. Deleting and renumbering close the volume's windows, change the
 * catalog and rebuild the catalog window, in that order; a new comment needs just a repaint.
 */
#include "views/gui/VolumeCommands.h"

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "catalog/VolumeMaintenance.h"
#include "common/CommandIds.h"
#include "common/Messages.h"
#include "common/Texts.h"
#include "common/gui/DisplayText.h"
#include "common/gui/FileDialogs.h"
#include "views/gui/CatalogWindow.h"
#include "views/gui/ViewHost.h"

#include <QWidget>

namespace shelfmap {
namespace {

// Four digits give at most 9999, so the casts of the typed number to uint16_t lose nothing.
constexpr int kRenumberDigits = 4;

} // namespace

VolumeCommands::VolumeCommands(ViewHost& host) : QObject(host.OwnerWidget()), host_(host) {
    // The handlers capture this object's address, so they may run only while it lives.
    host_.SetCommandHandler(command::DeleteDisk, [this] { DeleteDisk(); });
    host_.SetCommandHandler(command::RenumberDisk, [this] { RenumberDisk(); });
    host_.SetCommandHandler(command::ModifyComment, [this] { ModifyComment(); });
}

VolumeCommands* InstallVolumeCommands(ViewHost& host) {
    // The owner widget, as QObject parent, deletes the object; the caller must not.
    return new VolumeCommands(host);
}

void VolumeCommands::DeleteDisk() {
    Catalog& catalog = host_.GetCatalog();
    const VolumeRecord* volume = host_.GetCatalogWindow().SelectedVolume();
    if (volume == nullptr || catalog.busy || catalog.merged) return;
    if (ShowMessage(host_.OwnerWidget(), DeleteQuestionText(catalog, *volume),
                    LoadText(TextId::ConfirmUncatalogCaption), MB_OKCANCEL | MB_ICONSTOP) != IDOK)
        return;
    // Copied now because the record is gone once DeleteCatalogVolume has run.
    const uint16_t number = volume->number;
    host_.CloseVolumeWindows(number);
    // The list lets go of its rows before the record goes, and is built again after.
    host_.GetCatalogWindow().ForgetRows();
    DeleteCatalogVolume(catalog, number);
    host_.RefreshCatalogWindow();
}

void VolumeCommands::RenumberDisk() {
    Catalog& catalog = host_.GetCatalog();
    const VolumeRecord* volume = host_.GetCatalogWindow().SelectedVolume();
    if (volume == nullptr || catalog.busy || catalog.merged) return;
    const uint16_t from = volume->number;
    // A refused number asks again; only Cancel or a completed renumbering leaves the loop, and
    // both end by giving the list the focus.
    for (;;) {
        InputRequest request;
        request.owner = host_.OwnerWidget();
        request.caption = DisplayText(LoadText(TextId::ProgramName));
        request.prompt = DisplayText(RenumberPrompt(catalog, *volume));
        request.maxLength = kRenumberDigits;
        request.digitsOnly = true;
        const std::optional<QString> typed = AskText(request);
        if (!typed) break;
        // An empty field counts as 0 and so ends in the range message; "0012" becomes 12.
        const unsigned to = typed->isEmpty() ? 0 : typed->toUInt();
        // Typing the volume's present number also lands here, since the lookup finds the volume
        // itself. 0 is left to the range check below.
        if (catalog.FindVolume(uint16_t(to)) != nullptr && to != 0) {
            ShowMessage(host_.OwnerWidget(), LoadText(TextId::NumberExists), LoadText(TextId::ErrorCaption),
                        MB_ICONEXCLAMATION);
            continue;
        }
        if (to == 0 || to > kRenumberMax) {
            ShowMessage(host_.OwnerWidget(), LoadText(TextId::NumberRange), LoadText(TextId::ErrorCaption),
                        MB_ICONEXCLAMATION);
            continue;
        }
        host_.CloseVolumeWindows(from);
        RenumberCatalogVolume(catalog, from, uint16_t(to));
        host_.RefreshCatalogWindow();
        ShowMessage(host_.OwnerWidget(), LoadText(TextId::Renumbered), LoadText(TextId::ProgramName),
                    MB_ICONINFORMATION);
        break;
    }
    host_.GetCatalogWindow().List().setFocus();
}

void VolumeCommands::ModifyComment() {
    Catalog& catalog = host_.GetCatalog();
    const VolumeRecord* selected = host_.GetCatalogWindow().SelectedVolume();
    if (selected == nullptr || catalog.busy || catalog.merged) return;
    // The selection is read-only, so the record is looked up again by number to get one that can
    // be changed.
    VolumeRecord* volume = catalog.FindVolume(selected->number);
    InputRequest request;
    request.owner = host_.OwnerWidget();
    request.caption = DisplayText(LoadText(TextId::ProgramName));
    request.prompt = DisplayText(CommentPrompt(catalog, *volume));
    request.text = DisplayText(VolumeComment(catalog, *volume));
    request.maxLength = int(kCommentMax);
    const std::optional<QString> typed = AskText(request);
    // Only Cancel skips the change: an emptied field still arrives as a value and is stored as the
    // comment.
    if (typed) {
        // The field keeps the typed text to 30 characters; cutting its bytes could split one.
        SetVolumeComment(catalog, *volume, typed->toStdString());
        host_.GetCatalogWindow().List().viewport()->update();
    }
    host_.GetCatalogWindow().List().setFocus();
}

} // namespace shelfmap
