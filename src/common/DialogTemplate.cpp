/*
 * Reads the text form of a dialog, one line at a time, into a DialogTemplate. Each line is split
 * into words, the first word selects a dialog or a control line, and fixed word positions then
 * supply the name or id, the rectangle, the quoted text and the styles. The helpers report failure
 * by returning false and filling the shared text `why`; the first problem ends the parse, and no
 * partial template is returned. The dialog line must come before the controls, and there must be
 * exactly one.
 */
#include "common/DialogTemplate.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace shelfmap {
namespace {

// Keywords match exactly, case included. The array length is written out, so a new kind needs it
// raised as well.
constexpr std::array<std::pair<std::string_view, ControlKind>, 15> kKinds{{
    {"ltext", ControlKind::LeftText},
    {"ctext", ControlKind::CentredText},
    {"rtext", ControlKind::RightText},
    {"edit", ControlKind::Edit},
    {"button", ControlKind::Button},
    {"defbutton", ControlKind::DefaultButton},
    {"ownerbutton", ControlKind::OwnerButton},
    {"check", ControlKind::Check},
    {"radio", ControlKind::Radio},
    {"groupbox", ControlKind::GroupBox},
    {"shade", ControlKind::Shade},
    {"listbox", ControlKind::ListBox},
    {"combobox", ControlKind::ComboBox},
    {"icon", ControlKind::Icon},
    {"blackrect", ControlKind::BlackRect},
}};

// Style words a dialog frame may carry.
constexpr std::array<std::string_view, 6> kDialogStyles{"popup",   "visible", "caption",
                                                        "sysmenu", "modal",   "bordlg"};
// Style words a control may carry.
constexpr std::array<std::string_view, 7> kControlStyles{"group",    "disabled", "hidden",  "sorted",
                                                         "readonly", "password", "noprefix"};

// Splits one line into words; a quoted text is one word (quotes removed, escapes resolved) and
// is marked so that it cannot be mistaken for a keyword.
struct Word {
    std::string text;
    bool quoted = false;
};

// Blanks, tabs and carriage returns separate words, so lines ending in CR LF read the same. A
// closing quote ends its word even with no blank after it: "ab"cd gives two words, while ab"cd is
// refused.
bool SplitWords(std::string_view line, std::vector<Word>& words, std::string& why) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        Word word;
        if (c == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    // A backslash as the last character leaves `closed` false, so the line is
                    // reported as a text without closing quote.
                    if (i >= line.size()) break;
                    d = line[i++];
                    if (d != '"' && d != '\\') {
                        why = "unknown escape in text";
                        return false;
                    }
                }
                word.text.push_back(d);
            }
            if (!closed) {
                why = "text without closing quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                if (line[i] == '"') {
                    why = "quote inside a word";
                    return false;
                }
                word.text.push_back(line[i++]);
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

// The whole word must be a number: "12" passes, but "12px" stops before the end and fails, as do
// "+5" and a value too large for int. A quoted "12" is text and is refused.
bool ToInt(const Word& word, int& value) {
    if (word.quoted || word.text.empty()) return false;
    const char* first = word.text.data();
    const char* last = first + word.text.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last;
}

// Dialog units of a template stay well inside what a screen can show.
bool InRange(int v) {
    return v >= -1000 && v <= 1000;
}

// The caller must have checked that four words exist from `at` on. Positions may be negative, down
// to -1000, while sizes run from 0 to 1000. On failure rect may be partly filled.
bool ReadRect(const std::vector<Word>& words, size_t at, DialogUnitsRect& rect, std::string& why) {
    if (!ToInt(words[at], rect.x) || !ToInt(words[at + 1], rect.y) || !ToInt(words[at + 2], rect.w) ||
        !ToInt(words[at + 3], rect.h)) {
        why = "position and size must be four numbers";
        return false;
    }
    if (!InRange(rect.x) || !InRange(rect.y) || rect.w < 0 || rect.h < 0 || rect.w > 1000 || rect.h > 1000) {
        why = "position or size out of range";
        return false;
    }
    return true;
}

// The words left after the fixed ones are all styles; with none left the list stays empty and the
// answer is true. The caller passes the list that applies, so "modal" is accepted for a dialog but
// refused for a control.
template <size_t N>
bool ReadStyles(const std::vector<Word>& words, size_t from, const std::array<std::string_view, N>& known,
                std::vector<std::string>& styles, std::string& why) {
    for (size_t i = from; i < words.size(); ++i) {
        if (words[i].quoted || std::find(known.begin(), known.end(), words[i].text) == known.end()) {
            why = "unknown style '" + words[i].text + "'";
            return false;
        }
        styles.push_back(words[i].text);
    }
    return true;
}

} // namespace

bool ControlTemplate::HasStyle(std::string_view word) const {
    return std::find(styles.begin(), styles.end(), word) != styles.end();
}

bool DialogTemplate::HasStyle(std::string_view word) const {
    return std::find(styles.begin(), styles.end(), word) != styles.end();
}

std::optional<DialogTemplate> ParseDialogTemplate(std::string_view text, std::string* error) {
    DialogTemplate result;
    bool haveDialog = false;
    int lineNumber = 0;
    std::string why;
    size_t pos = 0;
    // `why` doubles as the stop signal: once it is set the loop ends with lineNumber still at the
    // faulty line. pos moves one past each line end, so after the last line it exceeds the text
    // size and the loop finishes.
    while (pos <= text.size() && why.empty()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;

        std::vector<Word> words;
        if (!SplitWords(line, words, why)) break;
        // Reading text[0] needs no length check, because an unquoted word has at least one
        // character and a quoted one, which can be empty, is ruled out first. A # starts a comment
        // only at the beginning of a line's first word.
        if (words.empty() || (!words[0].quoted && words[0].text[0] == '#')) continue;

        // A quoted first word is text, never a keyword.
        const std::string keyword = words[0].quoted ? std::string() : words[0].text;
        // In `dialog main 10 10 200 120 "Options" popup` the name is word 1, the rectangle words 2
        // to 5, the caption word 6, and styles start at word 7. Hence at least seven words are
        // needed.
        if (keyword == "dialog") {
            if (haveDialog) {
                why = "second dialog line";
            } else if (words.size() < 7 || words[1].quoted || !words[6].quoted) {
                why = "expected: dialog NAME x y w h \"caption\" [style ...]";
            } else if (ReadRect(words, 2, result.rect, why) &&
                       ReadStyles(words, 7, kDialogStyles, result.styles, why)) {
                result.name = words[1].text;
                result.caption = words[6].text;
                haveDialog = true;
            }
        } else if (keyword == "control") {
            // Filled step by step but added to the result only after every check has passed. The
            // kind shifts everything after it by one compared with a dialog line: rectangle in
            // words 3 to 6, text in word 7, styles from word 8.
            ControlTemplate control;
            if (!haveDialog) {
                why = "control before the dialog line";
            } else if (words.size() < 8 || !words[7].quoted) {
                why = "expected: control id kind x y w h \"text\" [style ...]";
            } else if (!ToInt(words[1], control.id) || control.id < -1 || control.id > 65535) {
                why = "control id must be a number from -1 to 65535";
            } else {
                auto kind = std::find_if(kKinds.begin(), kKinds.end(),
                                         [&](const auto& k) { return k.first == words[2].text; });
                if (words[2].quoted || kind == kKinds.end()) {
                    why = "unknown control kind '" + words[2].text + "'";
                } else if (ReadRect(words, 3, control.rect, why) &&
                           ReadStyles(words, 8, kControlStyles, control.styles, why)) {
                    control.kind = kind->second;
                    control.text = words[7].text;
                    result.controls.push_back(std::move(control));
                }
            }
        } else {
            why = "line must start with 'dialog' or 'control'";
        }
    }
    // This problem belongs to no single line, so the number is set to 0 and the message goes out
    // without a line prefix. Empty text ends up here, after one pass over an empty line.
    if (why.empty() && !haveDialog) {
        why = "no dialog line";
        lineNumber = 0;
    }
    if (!why.empty()) {
        // The caller may pass no error string; on success the string is left untouched.
        if (error != nullptr)
            *error = lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " + why : why;
        return std::nullopt;
    }
    return result;
}

} // namespace shelfmap
