#include "support/ScopedEnv.h"

#include <cstdlib>

namespace shelfmap::test {

void ScopedEnv::Set(const std::string& name, const char* value) {
    // Only the first Set of a name saves: with 1 outside, Set to 2 and then 3 still restores 1. An
    // empty optional marks a variable that was not set.
    if (!saved_.contains(name)) {
        const char* old = std::getenv(name.c_str());
        saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value != nullptr)
        setenv(name.c_str(), value, 1);
    else
        unsetenv(name.c_str());
}

ScopedEnv::~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

} // namespace shelfmap::test
