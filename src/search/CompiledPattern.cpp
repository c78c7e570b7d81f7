/*
 * Copies the two parts of a search pattern into fixed arrays, cutting each to kField - 1
 * characters, and notes whether it begins with a star.
 */
#include "search/CompiledPattern.h"

namespace shelfmap {

CompiledPattern::CompiledPattern(std::string_view patternName, std::string_view patternExtension) {
    auto fill = [](Part& part, std::string_view text) {
        part.length = static_cast<uint8_t>(text.size() < kField - 1 ? text.size() : kField - 1);
        for (size_t i = 0; i < part.length; ++i)
            part.chars[i] = text[i];
        part.leadingStar = part.length > 0 && part.chars[0] == '*';
    };
    fill(name_, patternName);
    fill(extension_, patternExtension);
}

} // namespace shelfmap
