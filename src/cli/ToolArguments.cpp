/*
 * Sorts a command's arguments into positional texts, flags and values, and turns single texts into
 * sizes, dates and numbers within bounds. ParseToolArguments stops at the first problem and
 * returns its text; the other parsers answer false instead, and a command calls them later on the
 * texts it finds in ToolArguments. They all rest on AllDigits, so signs, spaces and empty numbers
 * are refused.
 */
#include "cli/ToolArguments.h"

namespace shelfmap {
namespace {

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Digits only, at most `limit`; false for anything longer or larger.
bool ParseBounded(const std::string& text, uint64_t limit, uint64_t& value) {
    // The length is checked first: ten digits are at most 9999999999, which cannot overflow 64
    // bits. Leading zeros count too, so eleven digits are refused even when their value is small.
    if (!AllDigits(text) || text.size() > 10) return false;
    value = 0;
    for (char c : text)
        value = value * 10 + static_cast<uint64_t>(c - '0');
    return value <= limit;
}

const ToolOption* FindOption(const std::vector<ToolOption>& options, const std::string& name) {
    for (const ToolOption& o : options)
        if (o.name == name) return &o;
    return nullptr;
}

// A one-letter form such as "-q"; only options without a value have one.
const ToolOption* FindShortOption(const std::vector<ToolOption>& options, const std::string& arg) {
    if (arg.size() != 2) return nullptr;
    for (const ToolOption& o : options)
        if (o.shortName != 0 && o.shortName == arg[1] && !o.takesValue) return &o;
    return nullptr;
}

} // namespace

std::string ParseToolArguments(const std::vector<std::string>& args, const std::vector<ToolOption>& options,
                               ToolArguments& parsed) {
    bool onlyPositional = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty text and a lone "-" are too short to be options and count as positional.
        if (onlyPositional || arg.size() < 2 || arg[0] != '-') {
            parsed.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyPositional = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            continue;
        }
        if (arg.compare(0, 2, "--") != 0) {
            const ToolOption* option = FindShortOption(options, arg);
            if (option == nullptr) return "unknown option " + arg;
            // Stored under the long name, so Has finds either spelling.
            parsed.flags.insert(option->name);
            continue;
        }
        const size_t equals = arg.find('=');
        // For "--format=csv" equals is 8, so six characters from index 2 give "format"; a later
        // '=' stays in the value.
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const ToolOption* option = FindOption(options, name);
        if (option == nullptr) return "unknown option --" + name;
        if (!option->takesValue) {
            if (equals != std::string::npos) return "option --" + name + " takes no value";
            parsed.flags.insert(name);
            continue;
        }
        if (equals != std::string::npos) {
            parsed.values[name] = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, even "--" or "--help", and the
            // loop then skips it.
            parsed.values[name] = args[++i];
        } else {
            return "option --" + name + " needs a value";
        }
    }
    return {};
}

bool ParseSizeArgument(const std::string& text, int64_t largest, int64_t& value) {
    std::string digits = text;
    int shift = 0;
    if (!digits.empty()) {
        switch (digits.back()) {
        case 'K':
        case 'k':
            shift = 10;
            break;
        case 'M':
        case 'm':
            shift = 20;
            break;
        case 'G':
        case 'g':
            shift = 30;
            break;
        case 'T':
        case 't':
            shift = 40;
            break;
        default:
            break;
        }
        if (shift != 0) digits.pop_back();
    }
    // A suffix alone, such as "K", leaves no digits and is refused here.
    if (!AllDigits(digits) || digits.size() > 19) return false;
    uint64_t v = 0;
    for (char c : digits)
        v = v * 10 + static_cast<uint64_t>(c - '0'); // 19 digits fit 64 bits unsigned
    const auto limit = static_cast<uint64_t>(largest);
    // Compared before shifting, so the shift cannot overflow: with largest 4294967295 and G the
    // limit is 3, so 3G gives 3221225472 and 4G is refused.
    if (v > (limit >> shift)) return false;
    value = static_cast<int64_t>(v << shift);
    return value <= largest;
}

bool ParseDateArgument(const std::string& text, unsigned& year, unsigned& month, unsigned& day) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    uint64_t y = 0, m = 0, d = 0;
    if (!ParseBounded(text.substr(0, 4), 9999, y) || !ParseBounded(text.substr(5, 2), 99, m) ||
        !ParseBounded(text.substr(8, 2), 99, d)) {
        return false;
    }
    // The outputs are written once all three parts have parsed, so a failure leaves them
    // untouched.
    year = static_cast<unsigned>(y);
    month = static_cast<unsigned>(m);
    day = static_cast<unsigned>(d);
    return true;
}

bool ParseVolumeArgument(const std::string& text, uint16_t& number) {
    uint64_t v = 0;
    // Zero passes the upper bound, so it needs a test of its own.
    if (!ParseBounded(text, 65535, v) || v == 0) return false;
    number = static_cast<uint16_t>(v);
    return true;
}

bool ParseNewNumberArgument(const std::string& text, uint32_t& number) {
    uint64_t v = 0;
    if (!ParseBounded(text, 4294967295u, v)) return false;
    number = static_cast<uint32_t>(v);
    return true;
}

} // namespace shelfmap
