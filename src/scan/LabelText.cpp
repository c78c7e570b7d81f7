#include "scan/LabelText.h"

namespace shelfmap {

bool IsLegalLabelText(std::string_view text) {
    if (text.empty() || text.size() > kLabelTextMax) return false;
    return text.find_first_of("&*+,./:;<=>?[\\]|") == std::string_view::npos;
}

} // namespace shelfmap
