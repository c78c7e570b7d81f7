/*
 * Builds the launcher's error text, writes it to standard error and, on a desktop, shows it
 * through an external message box program. Standard error comes first, so the text is out even if
 * no such program is found, and before the wait for the box begins.
 */
#include "launcher/ErrorMessage.h"

#include "launcher/StartAndWait.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace shelfmap {

namespace {

bool DisplayAvailable() {
    // A variable that is set but empty counts as unset.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

struct MessageBoxProgram {
    const char* name;
    std::vector<std::string> optionsBeforeText;
};

// An error box with the system's own caption and an OK button. zenity is told not to read the
// text as markup.
const std::vector<MessageBoxProgram>& MessageBoxPrograms() {
    // The text is appended behind these options, so "--text" has to stay last: the message is its
    // value.
    static const std::vector<MessageBoxProgram> programs = {
        {"zenity", {"--error", "--no-markup", "--text"}},
        {"kdialog", {"--error"}},
        {"xmessage", {"-center", "-buttons", "OK"}},
    };
    return programs;
}

void ShowMessageBox(const std::string& text) {
    for (const MessageBoxProgram& candidate : MessageBoxPrograms()) {
        const std::string program = FindInPath(candidate.name);
        if (program.empty()) continue;
        std::vector<std::string> arguments = candidate.optionsBeforeText;
        arguments.push_back(text);
        StartAndWait(program, arguments);
        return;
    }
}

} // namespace

std::string LauncherErrorText(int code, const std::string& detail) {
    // The fixed words take 38 characters and an int at most 11, so 64 bytes hold any code; the
    // detail, of unknown length, is added as a string.
    char text[64];
    std::snprintf(text, sizeof text, "DOS error #%d - Unable to start program.", code);
    return detail.empty() ? std::string(text) : text + ("\n" + detail);
}

void ReportLauncherError(int code, const std::string& detail) {
    const std::string text = LauncherErrorText(code, detail);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    if (DisplayAvailable()) ShowMessageBox(text);
}

} // namespace shelfmap
