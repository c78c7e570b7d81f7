#pragma once
// Starting other programs: WinExec, the wait of RunAndWait, and RunAndWait itself.
//
// A command line is split into words (CommandLine.h) and started directly with posix_spawn,
// never through a shell, so a name from a disk or a catalog can never become a command. Words
// that are DOS paths on a drive ("a:\DIR\FILE.TXT", "b:") are handed over as the Linux paths they
// stand for. The first word is a path (relative to the working directory when it holds a '/'), or
// a name looked up in PATH, then the program's own directory and the data directory of its
// package (platform/DataDirectory.h: where the sample SHELFDOS.BAT is installed), then the program
// directory (never in the working directory). The program starts in the current directory of the current
// drive, with standard input from /dev/null and SHELFMAP_DRIVE_A ... SHELFMAP_DRIVE_Z naming each drive's
// root in its environment.

#include "platform/CommandLine.h"

#include <string>

namespace shelfmap {

// WinExec's start failure codes (results below 32).
constexpr int kExecOutOfMemory = 0;
constexpr int kExecFileNotFound = 2;
constexpr int kExecPathNotFound = 3;
constexpr int kExecAccessDenied = 5;
constexpr int kExecNotExecutable = 11;
constexpr int kExecFirstHandle = 32;

// Starts a program. Returns a handle of 32 or more, or a start failure code below 32.
int WinExec(const CommandLine& command);
int WinExec(const std::string& commandLine);

// What a wait calls to keep the user interface alive. The GUI implements it (processing its
// pending events); tests count the calls.
class ProgramWaitHost {
public:
    virtual ~ProgramWaitHost() = default;
    // Handles what is pending and returns at once. false: the user asked the program to quit; the
    // wait then ends at once and the host keeps that request pending for its own event loop.
    virtual bool KeepAlive() = 0;
};
// Installs the host RunAndWait uses (nullptr: waits without one). Returns the previous one.
ProgramWaitHost* SetProgramWaitHost(ProgramWaitHost* host);

enum class WaitEnd { ProgramEnded, QuitRequested };

// Waits until the program of a handle has ended, calling host->KeepAlive about fifty times a
// second meanwhile; it sleeps in between (on the program's pidfd), so waiting costs next to no
// processor time. A handle whose program has already ended (or that WinExec never gave) ends the
// wait at once.
WaitEnd WaitForProgram(int handle, ProgramWaitHost* host);
// True once the program of a handle has ended (what polling the module usage told on Windows).
bool ProgramHasEnded(int handle);

// Starts a command and waits for it with the installed host. Returns WinExec's result: a start
// failure code below kExecFirstHandle (nothing was waited for; telling the user is the caller's
// business, see common/RunAndWait.h), or the program's handle once the wait has ended (also when
// it ended because the user asked to quit). The exit code is not read.
int StartAndWait(const CommandLine& command);

} // namespace shelfmap
