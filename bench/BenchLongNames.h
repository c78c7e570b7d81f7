#pragma once
// Long lower-case names of the kinds a home or project disk holds (`project-notes-2021-03.md`,
// `img_20190714_160210.jpeg`), from a fixed seed: the names the long-name benchmarks give 85 % of
// their files.
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

namespace shelfmap::bench {

inline std::string MakeLongName(uint64_t& seed) {
    static const char* const kWords[] = {
        "project", "notes",   "report", "final",  "draft",  "meeting", "minutes", "invoice", "budget",
        "summary", "holiday", "beach",  "family", "backup", "config",  "server",  "client",  "search",
        "index",   "chapter", "thesis", "slides", "review", "design",  "module",  "test",    "data",
        "export",  "import",  "scan",   "letter", "recipe", "travel",  "garden",  "music",   "release"};
    static const char* const kExtensions[] = {".md",   ".txt", ".pdf", ".docx",   ".odt",
                                              ".cpp",  ".h",   ".py",  ".json",   ".csv",
                                              ".xlsx", ".png", ".mp3", ".tar.gz", ".html"};
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(seed >> 33);
    };
    const auto word = [&] { return std::string(kWords[next() % std::size(kWords)]); };
    char digits[32];
    switch (next() % 4) {
    case 0: // a camera's photo
        std::snprintf(digits, sizeof digits, "%04u%02u%02u_%02u%02u%02u", 2005 + next() % 20, 1 + next() % 12,
                      1 + next() % 28, next() % 24, next() % 60, next() % 60);
        return (next() % 2 == 0 ? "img_" : "dsc_") + std::string(digits) +
               (next() % 3 == 0 ? ".jpg" : ".jpeg");
    case 1: { // a dated document
        std::snprintf(digits, sizeof digits, "-%04u-%02u", 2005 + next() % 20, 1 + next() % 12);
        return word() + "-" + word() + digits + kExtensions[next() % 5];
    }
    case 2: // source or data
        return word() + "_" + word() + "_" + word() + kExtensions[5 + next() % 6];
    default: { // words with a version
        std::snprintf(digits, sizeof digits, "-v%u", 1 + next() % 9);
        return word() + "-" + word() + "-" + word() + digits + kExtensions[next() % std::size(kExtensions)];
    }
    }
}

} // namespace shelfmap::bench
