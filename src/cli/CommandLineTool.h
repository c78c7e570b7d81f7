#pragma once
// The command-line tool `shelfmap`: a second front end over the same core as the desktop
// program, with no display. Its output lines are the program's own Copy lines, so that what a
// script reads is what the windows put on the clipboard.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace shelfmap {

constexpr int kToolSuccess = 0;
constexpr int kToolFailure = 1; // the command could not be carried out (unreadable catalog, ...)
constexpr int kToolUsage = 2;   // wrong arguments
// search found nothing: 1, as grep and locate say it, so that a script can test for a match.
constexpr int kToolNoMatch = 1;

// Runs the tool with the arguments that follow the program name; answers the exit code. Regular
// output goes to out, messages to err. errIsTerminal says that err is a terminal, where `add`
// shows its progress; the program asks isatty, the tests may say either. answers is where a
// question's answer is read when a person is there to give one (standard input on a terminal);
// without it a question is not asked and the command stops, unless --yes answered it.
int RunCommandLineTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       bool errIsTerminal = false, std::istream* answers = nullptr);

} // namespace shelfmap
