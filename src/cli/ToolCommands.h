#pragma once
// The commands of the command-line tool. Each takes its parsed arguments and answers the exit
// code; CommandLineTool.cpp dispatches to them and holds the help texts.

#include "cli/ToolArguments.h"
#include "common/MessageBox.h"
#include "common/Outcome.h"
#include "search/SearchCriteria.h"

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace shelfmap {

class Catalog;

// The tool's message boxes: "shelfmap: " and the text on the error stream (messages about a file
// name it themselves). The core's steps answer Outcomes instead (ToolOutcome); this catches any
// box still shown. A question is never answered yes: nobody is there to read it, so it takes the
// button that agrees to nothing (SafeAnswer), and the line after it says so. A command whose
// core asks something has an option for the answer or refuses before it asks.
class ToolMessages final : public MessageService {
public:
    explicit ToolMessages(std::ostream& err) : err_(err) {}
    // Called before a message is written: a progress line on the terminal is cleared first, so
    // that the message stands on a line of its own.
    void SetBeforeMessage(std::function<void()> before) { before_ = std::move(before); }
    int ShowMessage(OwnerWindow owner, const std::string& text, const std::string& caption,
                    unsigned style) override;
    void Beep() override {}

private:
    std::ostream& err_;
    std::function<void()> before_;
};

struct ToolContext {
    std::ostream& out;
    std::ostream& err;
    ToolMessages& messages;
    std::string command; // for "Try 'shelfmap COMMAND --help'."
    int dateOrder = 0;
    bool errIsTerminal = false;      // progress lines go to err only then
    bool longNames = false;          // real names and sizes (LongNames, --long, --dos)
    bool acceptDamaged = false;      // --accept-damaged: a damaged catalog is used as far as it was read
    std::istream* answers = nullptr; // a person's terminal to ask a question on; none in a script
};

// Asks a yes/no question on the terminal (err, then a line of answers); false without a terminal
// or for any answer but one starting with y.
bool AskOnTerminal(ToolContext& context, const std::string& question);

// Writes "shelfmap: text" to the error stream and answers kToolFailure.
int ToolFailure(ToolContext& context, const std::string& text);

// Writes what a step of the core had to say ("shelfmap: text", nothing when it has no text) to
// the error stream; answers true when the step succeeded.
bool ToolOutcome(ToolContext& context, const Outcome& outcome);
// Writes the problem and a pointer to the command's help; answers kToolUsage.
int ToolUsageError(ToolContext& context, const std::string& problem);

// Loads the first file as a catalog and merges every further one into a read-only view, as Open
// and Merge do. Failures have been reported when it answers false; a damaged or incomplete file
// is one, unless context.acceptDamaged.
bool LoadToolCatalogs(Catalog& catalog, const std::vector<std::string>& files, ToolContext& context);

// The search criteria of `shelfmap search`: the pattern (taken in upper case, as the search
// dialogs take it; up to 255 characters with long names, else 12), the sizes and the dates (the
// first from 00:00:00, the last to 23:59:59), checked as the Complex Search dialog checks them.
// Answers an empty text, or the message for arguments that do not make a search.
std::string SearchCriteriaFromArguments(const ToolArguments& arguments, bool longNames,
                                        SearchCriteria& criteria);

int VolumesCommand(const ToolArguments& arguments, ToolContext& context);
int FilesCommand(const ToolArguments& arguments, ToolContext& context);
int SearchCommand(const ToolArguments& arguments, ToolContext& context);
int StatsCommand(const ToolArguments& arguments, ToolContext& context);
int AddCommand(const ToolArguments& arguments, ToolContext& context);      // ToolAdd.cpp
int UpdateCommand(const ToolArguments& arguments, ToolContext& context);   // ToolUpdate.cpp
int DeleteCommand(const ToolArguments& arguments, ToolContext& context);   // ToolMaintenance.cpp
int RenumberCommand(const ToolArguments& arguments, ToolContext& context); // ToolMaintenance.cpp
int CommentCommand(const ToolArguments& arguments, ToolContext& context);  // ToolMaintenance.cpp

} // namespace shelfmap
