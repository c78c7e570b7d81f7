/*
 * Gives the entries of one directory their 8.3 names and matches patterns against such names, by
 * string work alone, with no system call and no state kept between calls. AssignDosNames works in
 * three passes of falling claim: names valid as written, names valid once in upper case, then
 * numbered aliases, each pass seeing the names already handed out. MatchesDosPattern lays pattern
 * and name out as two eleven-character entries and compares them place by place. Characters are
 * judged as single ASCII bytes, so the locale plays no part.
 */
#include "platform/DosNames.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace shelfmap {
namespace {

constexpr size_t kMaxBase = 8;
constexpr size_t kMaxExtension = 3;
constexpr size_t kMaxAliasBasis = 6;
constexpr int kMaxAliasNumber = 999999; // "~999999" leaves one character of basis
constexpr size_t kMaxLabel = 11;

bool IsDosPunctuation(char c) {
    constexpr std::string_view kAllowed = "!#$%&'()-@^_`{}~";
    return kAllowed.find(c) != std::string_view::npos;
}

bool IsDosNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || IsDosPunctuation(c);
}

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The characters of a name part as an alias takes them: upper case, blanks and dots dropped,
// forbidden characters as '_' (one per character, so a UTF-8 sequence gives one '_').
std::string AliasPart(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const char c = AsciiUpper(text[i]);
        if (c == ' ' || c == '.') continue;
        if (byte >= 0x80) {
            // Swallows the continuation bytes (10xxxxxx) of the sequence: "é" is C3 A9, so C3
            // brings us here and A9 is skipped.
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
                ++i;
            out += '_';
        } else {
            out += IsDosNameChar(c) ? c : '_';
        }
    }
    return out;
}

// Name and extension fields of a directory entry, padded with blanks; wildcards are expanded
// ('*' fills the rest of its field with '?').
std::array<char, 11> EntryFields(std::string_view name) {
    std::array<char, 11> fields;
    fields.fill(' ');
    size_t dot = name.find('.');
    auto fill = [&](std::string_view part, size_t start, size_t width) {
        for (size_t i = 0, pos = 0; i < part.size() && pos < width; ++i) {
            if (part[i] == '*') {
                while (pos < width)
                    fields[start + pos++] = '?';
            } else {
                fields[start + pos++] = AsciiUpper(part[i]);
            }
        }
    };
    fill(name.substr(0, dot), 0, kMaxBase);
    if (dot != std::string_view::npos) fill(name.substr(dot + 1), kMaxBase, kMaxExtension);
    return fields;
}

} // namespace

bool IsDosName(std::string_view name) {
    const size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    // A leading dot gives an empty base and is refused here. A second dot falls into the
    // extension, where it fails the character test.
    if (base.empty() || base.size() > kMaxBase) return false;
    if (!std::all_of(base.begin(), base.end(), IsDosNameChar)) return false;
    if (dot == std::string_view::npos) return true;
    const std::string_view ext = name.substr(dot + 1);
    return !ext.empty() && ext.size() <= kMaxExtension && std::all_of(ext.begin(), ext.end(), IsDosNameChar);
}

std::string DosUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = AsciiUpper(c);
    return out;
}

bool IsUsableEntryName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || byte < 0x20 || byte == 0x7F;
    });
}

std::vector<std::string> AssignDosNames(const std::vector<std::string>& realNames) {
    const size_t n = realNames.size();
    std::vector<std::string> dosNames(n);
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    // Only the indices are sorted, so dosNames stays parallel to realNames.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return realNames[a] < realNames[b]; });

    // The names given so far; the views point into dosNames, whose strings stay where they are.
    std::unordered_set<std::string_view> taken;
    taken.reserve(n * 2);
    auto give = [&](size_t i, std::string name) {
        dosNames[i] = std::move(name);
        // The view must come from the stored string, since the parameter dies on return. Each slot
        // is given at most once; a second assignment would change the text under a view already
        // hashed.
        taken.insert(dosNames[i]);
    };
    // First the names that are valid DOS names exactly as written: README.TXT keeps its name
    // even when readme.txt sorts before it.
    for (size_t i : order) {
        if (IsDosName(realNames[i])) give(i, realNames[i]);
    }
    // Then the names that become valid in upper case, unless an earlier entry holds that name.
    std::vector<size_t> needAlias;
    for (size_t i : order) {
        if (!dosNames[i].empty()) continue;
        std::string upper = DosUpper(realNames[i]);
        if (IsDosName(upper) && taken.count(upper) == 0) {
            give(i, std::move(upper));
        } else {
            needAlias.push_back(i);
        }
    }
    // Then the aliases, numbered per basis and extension from the first free number.
    std::unordered_map<std::string, int> nextNumber;
    for (size_t i : needAlias) {
        std::string_view name = realNames[i];
        // Leading dots go before the last dot is looked for, so ".bashrc" has the basis BASHRC and
        // no extension, not the reverse.
        const size_t lead = name.find_first_not_of(". ");
        name = lead == std::string_view::npos ? std::string_view{} : name.substr(lead);
        const size_t lastDot = name.rfind('.');
        std::string basis = AliasPart(name.substr(0, lastDot));
        std::string ext =
            lastDot == std::string_view::npos ? std::string{} : AliasPart(name.substr(lastDot + 1));
        // A name of nothing but dots and blanks, such as "...", leaves no basis and becomes _~1.
        if (basis.empty()) basis = "_";
        if (basis.size() > kMaxAliasBasis) basis.resize(kMaxAliasBasis);
        if (ext.size() > kMaxExtension) ext.resize(kMaxExtension);
        // A reference, so the next name with the same basis and extension goes on from the number
        // reached instead of trying them all again. A new key starts at 0 and is raised to 1
        // below.
        int& number = nextNumber[basis + '.' + ext];
        std::string alias;
        for (number = std::max(number, 1); number <= kMaxAliasNumber; ++number) {
            char suffix[16];
            const int suffixLength = std::snprintf(suffix, sizeof suffix, "~%d", number);
            // The basis shrinks as the number grows, to stay within eight characters: ABCDEF gives
            // ABCDEF~9, then ABCDE~10.
            alias.assign(basis, 0, std::min(basis.size(), kMaxBase - static_cast<size_t>(suffixLength)));
            alias.append(suffix, static_cast<size_t>(suffixLength));
            if (!ext.empty()) alias.append(1, '.').append(ext);
            // The counter alone does not make an alias unique: a real name may look like one, and
            // ABCDEF and ABCDEG both shorten to ABCDE~10.
            if (taken.count(alias) == 0) {
                give(i, std::move(alias));
                // The break skips the loop's own increment, so the used number is passed over
                // here.
                ++number;
                break;
            }
        }
    }
    return dosNames;
}

bool MatchesDosPattern(std::string_view pattern, std::string_view dosName) {
    if (pattern == "*.*") return true;
    // EntryFields would read both names as having an empty base, so they are matched by the text
    // of the pattern alone.
    if (dosName == "." || dosName == "..") return pattern == "*.*" || pattern == "*";
    const auto want = EntryFields(pattern);
    const auto have = EntryFields(dosName);
    for (size_t i = 0; i < want.size(); ++i) {
        if (want[i] != '?' && want[i] != have[i]) return false;
    }
    return true;
}

std::string DosLabelForm(std::string_view label) {
    std::string out;
    // The limit counts characters put out, not bytes read, so a UTF-8 sequence uses up one of the
    // eleven.
    for (size_t i = 0; i < label.size() && out.size() < kMaxLabel; ++i) {
        const auto byte = static_cast<unsigned char>(label[i]);
        const char c = AsciiUpper(label[i]);
        if (byte >= 0x80) {
            while (i + 1 < label.size() && (static_cast<unsigned char>(label[i + 1]) & 0xC0) == 0x80)
                ++i;
            out += '_';
        } else {
            out += (c == ' ' || IsDosNameChar(c)) ? c : '_';
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    // Added after the cut and the trim, so the result may be twelve long: "My Disk 2024" is cut to
    // "MY DISK 202" and becomes "MY DISK .202".
    if (out.size() > kMaxBase) out.insert(kMaxBase, 1, '.');
    return out;
}

} // namespace shelfmap
