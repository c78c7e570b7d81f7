#pragma once
// Arguments of the command-line tool `shelfmap`: options by name (--name VALUE, --name=VALUE or
// a bare --name), positional arguments, and "--" after which everything is positional (for a
// pattern that begins with "-").

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace shelfmap {

struct ToolOption {
    std::string name; // without the leading "--"
    bool takesValue = false;
    char shortName = 0; // a one-letter form ("-q"), or 0 for none
};

struct ToolArguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values; // options that take a value (the last one given wins)
    std::set<std::string> flags;               // options without a value
    bool help = false;                         // --help or -h was given

    bool Has(const std::string& name) const { return values.count(name) != 0 || flags.count(name) != 0; }
};

// Parses args against the options a command knows. Returns an empty text on success, else what
// was wrong ("unknown option --x", "option --x needs a value").
std::string ParseToolArguments(const std::vector<std::string>& args, const std::vector<ToolOption>& options,
                               ToolArguments& parsed);

// A size in bytes: decimal digits, optionally followed by K, M, G or T (either case) for that
// many KiB, MiB, GiB or TiB, as `find -size` and `du` count them; 0 to `largest`.
bool ParseSizeArgument(const std::string& text, int64_t largest, int64_t& value);

// A date written YYYY-MM-DD (exactly four, two and two digits). The values are not checked
// against the calendar here.
bool ParseDateArgument(const std::string& text, unsigned& year, unsigned& month, unsigned& day);

// A volume number: decimal digits only, 1 to 65535.
bool ParseVolumeArgument(const std::string& text, uint16_t& number);

// A number a volume is to take: decimal digits only, at most ten of them, 0 to 4294967295. Whether
// a volume may bear it is for the catalog to say.
bool ParseNewNumberArgument(const std::string& text, uint32_t& number);

} // namespace shelfmap
