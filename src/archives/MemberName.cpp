#include "archives/MemberRecording.h"

namespace shelfmap {

std::string StripMemberPath(std::string_view name, std::string_view separators) {
    size_t cut = name.find_last_of(separators);
    if (separators.empty() || cut == std::string_view::npos) return std::string(name);
    return std::string(name.substr(cut + 1));
}

std::string ShortenMemberName(std::string_view name) {
    if (name.size() <= kMaxMemberName) return std::string(name);
    size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) {
        std::string_view extension = name.substr(dot + 1);
        if (!extension.empty() && extension.size() <= 3) {
            std::string_view stem = name.substr(0, kMaxMemberName - 1 - extension.size());
            while (!stem.empty() && stem.back() == '.')
                stem.remove_suffix(1);
            if (!stem.empty()) return std::string(stem) + "." + std::string(extension);
        }
    }
    return std::string(name.substr(0, kMaxMemberName));
}

} // namespace shelfmap
