#pragma once
#include <map>
#include <optional>
#include <string>

namespace shelfmap::test {

// Sets environment variables for the length of a scope and puts the old values back at its end.
class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv();
    // nullptr unsets the variable.
    void Set(const std::string& name, const char* value);

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace shelfmap::test
