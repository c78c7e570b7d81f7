#pragma once
// A desktop of its own for the tests of the file associations: every XDG folder points into the
// test's temporary home, so no file of the machine the tests run on takes part.

#include "support/ScopedEnv.h"
#include "support/TempHome.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace shelfmap::test {

class DesktopTree {
public:
    // name keeps several trees of one test apart.
    explicit DesktopTree(const std::string& name = "desktop") {
        const auto root = TempHome::MakeDir(name);
        home_ = root / "home";
        dataHome_ = home_ / ".local/share";
        configHome_ = home_ / ".config";
        dataDir_ = root / "usr/share";
        configDir_ = root / "etc/xdg";
        for (const auto& dir : {dataHome_, configHome_, dataDir_, configDir_})
            std::filesystem::create_directories(dir);
        env_.Set("HOME", home_.c_str());
        env_.Set("XDG_DATA_HOME", dataHome_.c_str());
        env_.Set("XDG_CONFIG_HOME", configHome_.c_str());
        env_.Set("XDG_DATA_DIRS", dataDir_.c_str());
        env_.Set("XDG_CONFIG_DIRS", configDir_.c_str());
        env_.Set("XDG_CURRENT_DESKTOP", nullptr);
    }

    const std::filesystem::path& DataHome() const { return dataHome_; }
    const std::filesystem::path& ConfigHome() const { return configHome_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    const std::filesystem::path& ConfigDir() const { return configDir_; }
    ScopedEnv& Env() { return env_; }

    static void Write(const std::filesystem::path& file, const std::string& content) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    // A desktop entry at <data folder>/applications/<relative> ("kde/kate.desktop").
    static void Install(const std::filesystem::path& dataFolder, const std::string& relative) {
        Write(dataFolder / "applications" / relative,
              "[Desktop Entry]\nType=Application\nName=" + relative + "\nExec=true %f\n");
    }

private:
    ScopedEnv env_;
    std::filesystem::path home_, dataHome_, configHome_, dataDir_, configDir_;
};

} // namespace shelfmap::test
