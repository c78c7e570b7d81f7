/*
 * Loads a desktop key file and picks one list out of its text. KeyFileList goes through the lines
 * remembering only whether the latest group header was the wanted one, and passes the value of the
 * first matching key to SplitList. It keeps nothing between calls, so text read once can serve
 * several lookups.
 */
#include "platform/DesktopKeyFile.h"

#include <fstream>
#include <sstream>

namespace shelfmap {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // The carriage return goes as well, so files with CRLF line ends parse alike.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string> SplitList(std::string_view value) {
    std::vector<std::string> items;
    // For "a;b;" the last round starts at the end of the text and finds an empty item, which is
    // dropped.
    for (size_t start = 0; start <= value.size();) {
        size_t end = value.find(';', start);
        if (end == std::string_view::npos) end = value.size();
        std::string_view item = TrimBlanks(value.substr(start, end - start));
        if (!item.empty()) items.emplace_back(item);
        start = end + 1;
    }
    return items;
}

} // namespace

bool ReadDesktopFile(const std::filesystem::path& file, std::string& text) {
    text.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return false;
    text = std::move(bytes).str();
    return true;
}

std::vector<std::string> KeyFileList(std::string_view text, std::string_view group, std::string_view key) {
    bool inGroup = false;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = TrimBlanks(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            inGroup = line.size() == group.size() + 2 && line.back() == ']' &&
                      line.substr(1, group.size()) == group;
            continue;
        }
        if (!inGroup || !line.starts_with(key)) continue;
        // The line so far only begins with key: looking for "text/x-c", the line "text/x-c++=..."
        // leaves "++=..." here and is passed over.
        std::string_view rest = TrimBlanks(line.substr(key.size()));
        if (rest.empty() || rest.front() != '=') continue;
        return SplitList(rest.substr(1));
    }
    return {};
}

} // namespace shelfmap
