#include "platform/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <string_view>

namespace shelfmap {
namespace {

// One line of the file: its text and the line end it had ("\r\n", "\n", or "" for a last line
// without one), so that a write gives back every untouched line byte for byte.
struct Line {
    std::string text;
    std::string eol;
};

struct Profile {
    std::vector<Line> lines;
    std::string newline = "\n"; // line end for lines we add: the one the file already uses
};

enum class ReadResult { Read, Missing, Failed };

ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& bytes) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadResult::Read;
}

Profile SplitLines(const std::string& bytes) {
    Profile profile;
    bool newlineChosen = false;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        Line line;
        if (end == std::string::npos) {
            line.text = bytes.substr(start);
            start = bytes.size();
        } else {
            size_t textEnd = end;
            if (textEnd > start && bytes[textEnd - 1] == '\r') --textEnd;
            line.text = bytes.substr(start, textEnd - start);
            line.eol = bytes.substr(textEnd, end + 1 - textEnd);
            start = end + 1;
            if (!newlineChosen) {
                profile.newline = line.eol;
                newlineChosen = true;
            }
        }
        profile.lines.push_back(std::move(line));
    }
    return profile;
}

std::optional<Profile> LoadProfile(const std::filesystem::path& file, bool* failed = nullptr) {
    std::string bytes;
    ReadResult result = ReadWholeFile(file, bytes);
    if (failed != nullptr) *failed = result == ReadResult::Failed;
    if (result != ReadResult::Read) return std::nullopt;
    return SplitLines(bytes);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The text of a line as the parser sees it (a byte-order mark before the first line is ignored).
std::string_view ParseView(const Profile& profile, size_t index) {
    std::string_view text = profile.lines[index].text;
    if (index == 0 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text;
}

// "[name]" gives name; a header without its closing bracket names the rest of the line.
std::optional<std::string_view> SectionName(std::string_view text) {
    text = Trim(text);
    if (!text.starts_with('[')) return std::nullopt;
    text.remove_prefix(1);
    size_t close = text.find(']');
    if (close != std::string_view::npos) text = text.substr(0, close);
    return Trim(text);
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// "key = value": both sides trimmed. Comments (";") and lines without "=" hold no key.
std::optional<KeyLine> ParseKeyLine(std::string_view text) {
    std::string_view trimmed = Trim(text);
    if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
    size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return KeyLine{Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1))};
}

// Where a section lies: the header line and one past its last line. The first section of
// that name counts, as with Windows.
struct SectionRange {
    size_t header;
    size_t end;
};

std::optional<SectionRange> FindSection(const Profile& profile, std::string_view section) {
    for (size_t i = 0; i < profile.lines.size(); ++i) {
        auto name = SectionName(ParseView(profile, i));
        if (!name || !SameName(*name, section)) continue;
        size_t end = i + 1;
        while (end < profile.lines.size() && !SectionName(ParseView(profile, end)))
            ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> FindKey(const Profile& profile, const SectionRange& range, std::string_view key) {
    for (size_t i = range.header + 1; i < range.end; ++i) {
        auto line = ParseKeyLine(ParseView(profile, i));
        if (line && SameName(line->key, key)) return i;
    }
    return std::nullopt;
}

// The value of a key; nullopt when the file, the section or the key is missing.
std::optional<std::string> FindValue(const std::string& section, const std::string& key,
                                     const std::filesystem::path& file) {
    auto profile = LoadProfile(file);
    if (!profile) return std::nullopt;
    auto range = FindSection(*profile, section);
    if (!range) return std::nullopt;
    auto index = FindKey(*profile, *range, key);
    if (!index) return std::nullopt;
    std::string_view value = ParseKeyLine(ParseView(*profile, *index))->value;
    // Windows drops one pair of matching quotes around a value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Names and values that would read back differently, or that would add lines of their own to
// the file, are refused rather than written.
bool IsWritable(std::string_view section, std::string_view key, std::string_view value) {
    if (section.empty() || Trim(section) != section || section.find(']') != std::string_view::npos)
        return false;
    if (key.empty() || Trim(key) != key || key.find('=') != std::string_view::npos || key.front() == '[' ||
        key.front() == ';')
        return false;
    return !HasLineBreak(section) && !HasLineBreak(key) && !HasLineBreak(value);
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Replaces the file in one step: the new content goes to a temporary file in the same
// directory, which then takes the file's name. A reader sees the old or the new file, never a
// half-written one, and a failed write leaves the old file as it was.
bool ReplaceFile(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::path target = file;
    if (std::filesystem::is_symlink(target, ec)) {
        target = std::filesystem::weakly_canonical(target, ec);
        if (ec) return false;
    }
    std::filesystem::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::filesystem::create_directories(dir, ec);
    if (ec) return false;

    mode_t mode = 0644;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;

    std::string temp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

std::string JoinLines(const Profile& profile) {
    std::string bytes;
    for (const Line& line : profile.lines)
        bytes += line.text + line.eol;
    return bytes;
}

// Sets one key in the lines of a profile, the way Windows does: the value of an existing key
// changes in place, a new key goes at the end of its section, a new section at the end of the file.
void SetKey(Profile& profile, const std::string& section, const std::string& key, const std::string& value) {
    auto range = FindSection(profile, section);
    if (!range) {
        if (!profile.lines.empty() && profile.lines.back().eol.empty())
            profile.lines.back().eol = profile.newline;
        if (!profile.lines.empty() && !Trim(profile.lines.back().text).empty())
            profile.lines.push_back(Line{"", profile.newline});
        profile.lines.push_back(Line{"[" + section + "]", profile.newline});
        profile.lines.push_back(Line{key + "=" + value, profile.newline});
    } else if (auto index = FindKey(profile, *range, key)) {
        // Keep the key as the file spells it; only the value changes.
        std::string_view oldKey = ParseKeyLine(ParseView(profile, *index))->key;
        profile.lines[*index].text = std::string(oldKey) + "=" + value;
    } else {
        // After the last non-blank line of the section, so that the blank line that separates it
        // from the next section stays where it is.
        size_t insertAt = range->end;
        while (insertAt > range->header + 1 && Trim(profile.lines[insertAt - 1].text).empty())
            --insertAt;
        if (profile.lines[insertAt - 1].eol.empty()) profile.lines[insertAt - 1].eol = profile.newline;
        profile.lines.insert(profile.lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                             Line{key + "=" + value, profile.newline});
    }
}

} // namespace

int GetPrivateProfileInt(const std::string& section, const std::string& key, int def,
                         const std::filesystem::path& file) {
    auto value = FindValue(section, key, file);
    if (!value) return def;
    std::string_view text = *value;
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
        if (number > static_cast<long long>(INT_MAX) + 1) number = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) number = -number;
    if (number > INT_MAX) number = INT_MAX;
    return static_cast<int>(number);
}

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& def, const std::filesystem::path& file,
                                    size_t maxChars) {
    std::string value = FindValue(section, key, file).value_or(def);
    if (value.size() > maxChars) value.resize(maxChars);
    return value;
}

std::vector<std::pair<std::string, std::string>> GetPrivateProfileSection(const std::string& section,
                                                                          const std::filesystem::path& file) {
    std::vector<std::pair<std::string, std::string>> entries;
    auto profile = LoadProfile(file);
    if (!profile) return entries;
    auto range = FindSection(*profile, section);
    if (!range) return entries;
    for (size_t i = range->header + 1; i < range->end; ++i) {
        if (auto line = ParseKeyLine(ParseView(*profile, i)))
            entries.emplace_back(std::string(line->key), std::string(line->value));
    }
    return entries;
}

bool HasPrivateProfileKey(const std::string& section, const std::string& key,
                          const std::filesystem::path& file) {
    auto profile = LoadProfile(file);
    if (!profile) return false;
    auto range = FindSection(*profile, section);
    return range && FindKey(*profile, *range, key).has_value();
}

bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::filesystem::path& file) {
    return WritePrivateProfileStrings(section, {{key, value}}, file);
}

bool WritePrivateProfileStrings(const std::string& section,
                                const std::vector<std::pair<std::string, std::string>>& entries,
                                const std::filesystem::path& file) {
    if (entries.empty()) return true; // nothing to write: no file is created or touched
    for (const auto& [key, value] : entries)
        if (!IsWritable(section, key, value)) return false;
    bool failed = false;
    Profile profile = LoadProfile(file, &failed).value_or(Profile{});
    // A file that exists but cannot be read must not be replaced by one holding only these keys.
    if (failed) return false;
    for (const auto& [key, value] : entries)
        SetKey(profile, section, key, value);
    return ReplaceFile(file, JoinLines(profile));
}

} // namespace shelfmap
