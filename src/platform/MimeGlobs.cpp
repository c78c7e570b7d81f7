#include "platform/MimeGlobs.h"

#include "platform/DesktopKeyFile.h"
#include "platform/XdgDirectories.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>
#include <tuple>

namespace shelfmap {
namespace {

constexpr int kDefaultWeight = 50; // what the old "globs" files imply for each of their lines

struct Glob {
    int weight = kDefaultWeight;
    std::string_view type;
    std::string_view pattern;
    bool caseSensitive = false;
};

struct Best {
    int weight = -1;
    size_t length = 0;
    bool exactCase = false;
    std::string type;

    // Higher weight first, then the longer pattern, then a case-sensitive glob that matched in its
    // own case over one that matched without case. A later glob replaces the best so far only when
    // it is strictly better, so that among equals the first one found (the more important folder,
    // the earlier line) stays.
    void Offer(const Glob& glob, bool exact) {
        if (std::tuple(glob.weight, glob.pattern.size(), exact) <= std::tuple(weight, length, exactCase))
            return;
        weight = glob.weight;
        length = glob.pattern.size();
        exactCase = exact;
        type = glob.type;
    }
};

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWith(std::string_view name, std::string_view suffix, bool caseSensitive) {
    if (suffix.size() > name.size()) return false;
    name = name.substr(name.size() - suffix.size());
    if (caseSensitive) return name == suffix;
    return std::ranges::equal(name, suffix, [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

// "weight:type:pattern[:flags]" (globs2) or "type:pattern" (globs); false for a line of neither form.
bool ParseGlobLine(std::string_view line, bool weighted, Glob& glob) {
    if (weighted) {
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) return false;
        auto [end, error] = std::from_chars(line.data(), line.data() + colon, glob.weight);
        if (error != std::errc() || end != line.data() + colon) return false;
        line.remove_prefix(colon + 1);
    }
    size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    glob.type = line.substr(0, colon);
    glob.pattern = line.substr(colon + 1);
    if (weighted) {
        if (size_t flags = glob.pattern.find(':'); flags != std::string_view::npos) {
            std::string_view list = glob.pattern.substr(flags + 1);
            glob.pattern = glob.pattern.substr(0, flags);
            // The flags are a comma-separated list; later fields are for future use.
            list = list.substr(0, list.find(':'));
            for (size_t start = 0; start <= list.size();) {
                size_t comma = std::min(list.find(',', start), list.size());
                if (list.substr(start, comma - start) == "cs") glob.caseSensitive = true;
                start = comma + 1;
            }
        }
    }
    return !glob.pattern.empty();
}

// "*.ext" with nothing more to expand after the star; what follows the star is the suffix.
bool IsSimpleExtensionGlob(std::string_view pattern) {
    return pattern.size() > 2 && pattern.starts_with("*.") &&
           pattern.find_first_of("*?[", 1) == std::string_view::npos;
}

} // namespace

std::string MimeTypeOfExtension(const std::string& extension) {
    if (extension.empty()) return {};
    const std::string name = "x." + extension;
    Best strict; // case-sensitive globs in their own case only
    Best loose;  // every glob without regard to case
    std::set<std::string, std::less<>> hidden;
    std::string text;
    for (const auto& dir : XdgAllDataDirs()) {
        bool weighted = true;
        if (!ReadDesktopFile(dir / "mime" / "globs2", text)) {
            weighted = false;
            if (!ReadDesktopFile(dir / "mime" / "globs", text)) continue;
        }
        std::set<std::string, std::less<>> hiddenHere;
        for (size_t start = 0; start < text.size();) {
            size_t end = std::min(text.find('\n', start), text.size());
            std::string_view line(text.data() + start, end - start);
            start = end + 1;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            Glob glob;
            if (line.empty() || line.front() == '#' || !ParseGlobLine(line, weighted, glob)) continue;
            if (hidden.contains(glob.type)) continue;
            if (glob.pattern == "__NOGLOBS__") {
                hiddenHere.emplace(glob.type);
                continue;
            }
            if (!IsSimpleExtensionGlob(glob.pattern)) continue;
            const std::string_view suffix = glob.pattern.substr(1);
            if (!EndsWith(name, suffix, false)) continue;
            const bool exact = glob.caseSensitive && EndsWith(name, suffix, true);
            loose.Offer(glob, false);
            if (!glob.caseSensitive || exact) strict.Offer(glob, exact);
        }
        hidden.merge(hiddenHere);
    }
    return strict.type.empty() ? loose.type : strict.type;
}

} // namespace shelfmap
