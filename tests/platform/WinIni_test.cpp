/*
 * Checks which source answers when a setting may come from WIN.INI or from the desktop or locale.
 * Tests write the file at WinIniPath() and query it through the GetWinIni functions, handing over
 * a lambda that plays the desktop and runs when the key is absent. One test expects no file there
 * at its start although the test before it writes one, so the tests rely on starting without
 * leftovers.
 */
#include "platform/WinIni.h"

#include "platform/ProgramDirectory.h"
#include "support/ScopedEnv.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace shelfmap {
namespace {

// Opening truncates, so each call replaces the whole file, and the temporary stream closes at the
// end of the statement, before the next read.
void WriteWinIni(const std::string& content) {
    std::ofstream(WinIniPath(), std::ios::binary) << content;
}

// 0 is month first, 1 day first, 2 year first. "%%d %m" gives 0 because "%%" is a literal percent
// sign, which leaves %m as the first date field.
TEST(WinIni, DateOrderOfLocaleFormats) {
    const std::pair<const char*, int> cases[] = {
        {"%m/%d/%y", 0},      {"%D", 0},         {"%d.%m.%Y", 1}, {"%d/%m/%y", 1},
        {"%e/%m/%Y", 1},      {"%Y-%m-%d", 2},   {"%F", 2},       {"%y/%m/%d", 2},
        {"%Ey年%m月%d日", 2}, {"%-d.%-m.%Y", 1}, {"%b %d %Y", 0}, {"%a %d %b %Y", 1},
        {"%%d %m", 0},        {"", 0},           {"%", 0},
    };
    for (const auto& [format, order] : cases) {
        SCOPED_TRACE(format);
        EXPECT_EQ(DateOrderOfFormat(format), order);
    }
}

TEST(WinIni, KeyInFileWinsOverDesktop) {
    WriteWinIni("[Intl]\nIDATE=5\n[windows]\nDevice=PDF,pdf,/tmp/x.pdf\n");
    int asked = 0;
    // The lambda counts its calls through the comma operator, so asked stays 0 only if the
    // fallback is never run.
    EXPECT_EQ(GetWinIniInt("intl", "iDate", [&] { return ++asked, 1; }), 5);
    EXPECT_EQ(GetWinIniString("Windows", "device", [&] { return ++asked, std::string("desk"); }),
              "PDF,pdf,/tmp/x.pdf");
    EXPECT_EQ(asked, 0);
}

TEST(WinIni, MissingKeyAsksDesktopAndCreatesNoFile) {
    EXPECT_EQ(GetWinIniInt("intl", "iDate", [] { return 2; }), 2);
    EXPECT_EQ(GetWinIniString(
                  "Extensions", "txt", [] { return std::string("xdg-open ^.txt"); }, 7),
              "xdg-ope");
    EXPECT_FALSE(std::filesystem::exists(WinIniPath()));
    // A section that exists without the key still counts as missing.
    WriteWinIni("[intl]\nsDate=/\n");
    EXPECT_EQ(GetWinIniInt("intl", "iDate", [] { return 1; }), 1);
}

TEST(WinIni, EmptyKeyInFileIsNotMissing) {
    // A key the user wrote, even without a value, is WIN.INI's answer: 0 like any non-number.
    WriteWinIni("[intl]\niDate=\n");
    EXPECT_EQ(GetWinIniInt("intl", "iDate", [] { return 2; }), 0);
}

TEST(WinIni, DateOrderFallsBackToLocale) {
    test::ScopedEnv env;
    // The C locale writes dates month first, hence 0.
    env.Set("LC_ALL", "C");
    EXPECT_EQ(GetWinIniDateOrder(), 0);
    WriteWinIni("[intl]\niDate=2\n");
    EXPECT_EQ(GetWinIniDateOrder(), 2);
}

TEST(WinIni, LocaleDateOrderReadsTheUserLocale) {
    // Builds a German locale of our own (day first) so the test needs no installed locales.
    auto dir = test::TempHome::MakeDir("locales");
    std::string command =
        "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef or the de_DE locale source is missing";
    test::ScopedEnv env;
    env.Set("LOCPATH", dir.c_str());
    env.Set("LC_ALL", "de_DE.UTF-8");
#if defined(__SANITIZE_ADDRESS__)
    // glibc's newlocale never frees its copy of LOCPATH; only this test sets LOCPATH.
    __lsan_disable();
#endif
    EXPECT_EQ(LocaleDateOrder(), 1);
    EXPECT_EQ(GetWinIniDateOrder(), 1);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}

} // namespace
} // namespace shelfmap
