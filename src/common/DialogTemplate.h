#pragma once
// Dialog templates as data. Each dialog of the program is described by a small text file in
// src/resources/dialogs/ (one dialog per file) that lists the dialog frame and its controls with
// ids, kinds, texts, and positions and sizes in dialog units. The GUI builds a Qt dialog from it
// (common/gui/TemplateDialog.h); reading the text is plain core code so it can be checked without
// a display.
//
// Format, one statement per line; blank lines and lines starting with '#' are ignored:
//
//   dialog  NAME  x y w h  "caption"  [style ...]
//   control id    kind  x y w h  "text"  [style ...]
//
// The dialog line comes first. Numbers are decimal (ids may be -1 for controls that are never
// addressed). Texts are in double quotes; \" and \\ stand for a quote and a backslash.
// Kinds are listed below. Dialog styles: popup, visible, caption (title bar), sysmenu (close
// button), modal, bordlg (the look of the custom-control library). Control styles: group (starts
// a new group of radio buttons), disabled, hidden, sorted (list box), readonly and password
// (edit), noprefix (a text whose & is shown, not taken as a mnemonic). Anything else is an error,
// so a typing slip in a template is caught when it is read rather than silently drawn wrong.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shelfmap {

enum class ControlKind {
    LeftText,      // ltext: static text, left aligned
    CentredText,   // ctext: static text, centred
    RightText,     // rtext: static text, right aligned
    Edit,          // edit: one-line text field
    Button,        // button: push button (ids 1 and 2 show the OK and Cancel faces)
    DefaultButton, // defbutton: the dialog's default push button
    OwnerButton,   // ownerbutton: a button the dialog draws itself
    Check,         // check: check box
    Radio,         // radio: radio button
    GroupBox,      // groupbox: plain group frame with a title
    Shade,         // shade: shaded (recessed) group box
    ListBox,       // listbox
    ComboBox,      // combobox: drop-down list
    Icon,          // icon: the named icon resource
    BlackRect,     // blackrect: a filled black rectangle
};

struct DialogUnitsRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct ControlTemplate {
    int id = -1;
    ControlKind kind = ControlKind::LeftText;
    DialogUnitsRect rect;
    std::string text;
    std::vector<std::string> styles;
    bool HasStyle(std::string_view word) const;
};

struct DialogTemplate {
    std::string name;
    DialogUnitsRect rect;
    std::string caption;
    std::vector<std::string> styles;
    std::vector<ControlTemplate> controls;
    bool HasStyle(std::string_view word) const;
};

// Reads a template. On a malformed text answers nothing and, when error is given, says which
// line is wrong and why.
std::optional<DialogTemplate> ParseDialogTemplate(std::string_view text, std::string* error = nullptr);

} // namespace shelfmap
