#include "cli/ToolCommands.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogFile.h"
#include "catalog/FileColumns.h"
#include "catalog/StatisticsFigures.h"
#include "cli/CommandLineTool.h"
#include "cli/ToolFormat.h"
#include "cli/ToolTables.h"
#include "common/Texts.h"
#include "platform/ProgramDirectory.h"
#include "search/ComplexSearch.h"
#include "search/IndexedSearch.h"
#include "search/SearchLines.h"
#include "search/SearchPass.h"
#include "views/CatalogLines.h"
#include "views/DiskLines.h"

#include <cctype>
#include <chrono>
#include <iostream>
#include <istream>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace shelfmap {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void WriteText(ToolContext& context, const std::string& text) {
    context.out.write(text.data(), std::streamsize(text.size()));
}

// Output made a block at a time: the block stays in the processor's cache and its memory is
// reused, where one string for all the lines of a large result took megabytes of fresh memory,
// each page of it a page fault.
class BlockOutput {
public:
    explicit BlockOutput(ToolContext& context) : context_(context) { block_.reserve(kBlock + 4096); }
    ~BlockOutput() { WriteText(context_, block_); }
    BlockOutput(const BlockOutput&) = delete;
    BlockOutput& operator=(const BlockOutput&) = delete;

    std::string& Block() { return block_; }
    // Writes what the block holds once it is full.
    void Filled() {
        if (block_.size() < kBlock) return;
        WriteText(context_, block_);
        block_.clear();
    }

private:
    static constexpr size_t kBlock = 64 * 1024;
    ToolContext& context_;
    std::string block_;
};

// The listing lines of rows, each made by lines.Append. The rows are sorted by name, so their
// records lie all over the catalog: each is asked for a few rows ahead of its line.
template <typename Lines>
void WriteFileLines(ToolContext& context, Lines& lines, const std::vector<const FileRecord*>& rows) {
    constexpr size_t kAhead = 8;
    BlockOutput output(context);
    std::string& block = output.Block();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i + kAhead < rows.size()) __builtin_prefetch(rows[i + kAhead]);
        lines.Append(block, *rows[i]);
        block += '\n';
        output.Filled();
    }
}

// The rows as the files table (withVolume false) or the search table in CSV or JSON, a row at a
// time: a listing of a million rows never holds its table.
void WriteFileTable(ToolContext& context, const Catalog& catalog, const std::vector<const FileRecord*>& rows,
                    bool withVolume, ToolFormat format) {
    constexpr size_t kAhead = 8;
    FileTableRows made(catalog, withVolume);
    BlockOutput output(context);
    ToolTableWriter writer(output.Block(), made.Fields(), format);
    std::vector<ToolValue> row;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i + kAhead < rows.size()) __builtin_prefetch(rows[i + kAhead]);
        made.Fill(*rows[i], row);
        writer.Row(row);
        output.Filled();
    }
    writer.End();
}

// The dialog's message that comes first for what a check found wrong; empty when it passed.
std::string FirstProblem(const ComplexSearchCheck& check) {
    const std::vector<TextId> texts = ComplexSearchProblemTexts(check);
    return texts.empty() ? std::string() : LoadText(texts.front());
}

// A date argument as a packed stamp, the last date to the end of its day. Answers an empty text,
// or the problem: a text not written YYYY-MM-DD, or a date the search dialog calls invalid.
std::string DateBound(const char* option, const std::string& text, bool endOfDay, int32_t& stamp) {
    unsigned year = 0, month = 0, day = 0;
    if (!ParseDateArgument(text, year, month, day))
        return "--" + std::string(option) + " needs a date written YYYY-MM-DD, not '" + text + "'";
    if (!PackSearchDate(year, month, day, endOfDay, stamp)) return FirstProblem({.dateError = true});
    return {};
}

// The --format of a listing command; lines when none was given. Answers an empty text, or the
// usage problem of a value the tool does not know.
std::string FormatFromArguments(const ToolArguments& arguments, ToolFormat& format) {
    format = ToolFormat::Lines;
    const auto it = arguments.values.find("format");
    if (it == arguments.values.end() || ParseToolFormat(it->second, format)) return {};
    return "--format needs lines, csv or json, not '" + it->second + "'";
}

} // namespace

int ToolMessages::ShowMessage(OwnerWindow, const std::string& text, const std::string&, unsigned style) {
    if (before_) before_();
    err_ << "shelfmap: ";
    err_ << text << '\n';
    const int answer = SafeAnswer(style);
    if (answer != IDOK)
        err_ << "shelfmap: a question nobody can answer here is taken as "
             << (answer == IDNO      ? "No"
                 : answer == IDABORT ? "Abort"
                                     : "Cancel")
             << '\n';
    return answer;
}

int ToolFailure(ToolContext& context, const std::string& text) {
    context.err << "shelfmap: " << text << '\n';
    return kToolFailure;
}

bool ToolOutcome(ToolContext& context, const Outcome& outcome) {
    if (outcome.HasText()) context.err << "shelfmap: " << outcome.text << '\n';
    return outcome.Succeeded();
}

bool AskOnTerminal(ToolContext& context, const std::string& question) {
    if (context.answers == nullptr) return false;
    context.err << "shelfmap: " << question << " [y/N] ";
    context.err.flush();
    std::string answer;
    if (!std::getline(*context.answers, answer)) return false;
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

int ToolUsageError(ToolContext& context, const std::string& problem) {
    context.err << "shelfmap: " << problem << '\n'
                << "Try 'shelfmap " << (context.command.empty() ? "" : context.command + " ") << "--help'.\n";
    return kToolUsage;
}

bool LoadToolCatalogs(Catalog& catalog, const std::vector<std::string>& files, ToolContext& context) {
    for (size_t i = 0; i < files.size(); ++i) {
        // The load's messages name the file themselves.
        const bool merge = i > 0;
        const uint16_t base = merge ? static_cast<uint16_t>(catalog.nextVolumeNumber - 1) : 0;
        if (!ToolOutcome(context, LoadCatalog(catalog, files[i], merge, base))) return false;
    }
    if (!catalog.loadDamage.empty() && !context.acceptDamaged) {
        context.err << "shelfmap: give --accept-damaged to go on with what could be read\n";
        return false;
    }
    catalog.longNames = context.longNames;
    if (files.size() > 1)
        catalog.merged = true;
    else
        catalog.fileName = files.front();
    return true;
}

std::string SearchCriteriaFromArguments(const ToolArguments& arguments, bool longNames,
                                        SearchCriteria& criteria) {
    criteria = SearchCriteria{};
    criteria.longNames = longNames;
    criteria.matchPath = arguments.Has("path");
    if (arguments.positional.size() > 1) {
        const std::string& given = arguments.positional[1];
        const size_t most =
            static_cast<size_t>(longNames || criteria.matchPath ? kLongPatternLength : kPatternLength);
        if (given.size() > most)
            return "the pattern '" + given + "' is longer than " + std::to_string(most) + " characters";
        // The DOS names are upper case, and so is what the DOS rule compares them with; the
        // long-name rule ignores case itself and keeps the pattern as typed for the messages.
        std::string pattern = given;
        if (!longNames)
            for (char& c : pattern)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        SetSearchPattern(criteria, pattern);
    }
    const int64_t largest = longNames ? kLargestSearchSize : kLargestDosSearchSize;
    for (const auto& [name, bound] : {std::pair<const char*, int64_t*>{"min-size", &criteria.minSize},
                                      std::pair<const char*, int64_t*>{"max-size", &criteria.maxSize}}) {
        const auto it = arguments.values.find(name);
        if (it != arguments.values.end() && !ParseSizeArgument(it->second, largest, *bound))
            return "--" + std::string(name) + " needs a size in bytes (0 to " + std::to_string(largest) +
                   "), not '" + it->second + "'";
    }
    if (const auto it = arguments.values.find("first-date"); it != arguments.values.end())
        if (std::string problem = DateBound("first-date", it->second, false, criteria.firstDate);
            !problem.empty())
            return problem;
    if (const auto it = arguments.values.find("last-date"); it != arguments.values.end())
        if (std::string problem = DateBound("last-date", it->second, true, criteria.lastDate);
            !problem.empty())
            return problem;
    return FirstProblem(CheckSearchCriteria(criteria));
}

int VolumesCommand(const ToolArguments& arguments, ToolContext& context) {
    const std::vector<std::string>& files = arguments.positional;
    if (files.empty()) return ToolUsageError(context, "which catalog?");
    if (files.size() > static_cast<size_t>(kMaxMergedCatalogs))
        return ToolUsageError(context, "at most 26 catalogs make one view");
    ToolFormat format;
    if (const std::string problem = FormatFromArguments(arguments, format); !problem.empty())
        return ToolUsageError(context, problem);
    Catalog catalog;
    if (!LoadToolCatalogs(catalog, files, context)) return kToolFailure;
    const std::vector<const VolumeRecord*> rows = CatalogRows(catalog, CatalogSortOrder::ByNumber);
    std::string text;
    if (format != ToolFormat::Lines) {
        AppendToolTable(text, VolumesTable(catalog, rows), format);
    } else {
        for (const VolumeRecord* volume : rows) {
            text += CatalogCopyLine(catalog, *volume, DisplayStyle::DiskData, context.dateOrder);
            text += '\n';
        }
    }
    WriteText(context, text);
    return kToolSuccess;
}

int FilesCommand(const ToolArguments& arguments, ToolContext& context) {
    if (arguments.positional.size() != 2)
        return ToolUsageError(context, "give a catalog and a volume number");
    uint16_t number = 0;
    if (!ParseVolumeArgument(arguments.positional[1], number))
        return ToolUsageError(context,
                              "'" + arguments.positional[1] + "' is not a volume number (1 to 65535)");
    ToolFormat format;
    if (const std::string problem = FormatFromArguments(arguments, format); !problem.empty())
        return ToolUsageError(context, problem);
    Catalog catalog;
    if (!LoadToolCatalogs(catalog, {arguments.positional[0]}, context)) return kToolFailure;
    if (catalog.FindVolume(number) == nullptr)
        return ToolFailure(context, arguments.positional[0] + ": no volume " + std::to_string(number));
    std::vector<const FileRecord*> rows = DiskRecords(catalog, number);
    SortDiskRows(catalog, rows, DiskSortOrder::ByName);
    if (format != ToolFormat::Lines) {
        WriteFileTable(context, catalog, rows, false, format);
    } else {
        DiskCopyLines lines(catalog, context.dateOrder, FileColumnsOf(catalog, rows));
        WriteFileLines(context, lines, rows);
    }
    return kToolSuccess;
}

namespace {

// Makes the index in a process of its own that the tool leaves behind when it exits: the answer is
// out, and a script waits for no cache (at ten million records the index takes seconds). The
// child has the loaded catalog as it is, shares no output with the caller, and only ever writes
// the cache file (through a temporary file renamed over it). Where no child can be made, the
// next search reads the whole catalog again.
void MakeNameIndexAfterExit(const Catalog& catalog, const std::string& file,
                            const std::filesystem::path& indexFile) {
    std::cout.flush();
    std::cerr.flush();
    const pid_t child = ::fork();
    if (child != 0) return;
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    ::setsid();
    MakeNameIndex(catalog, file, indexFile);
    ::_exit(0);
}

} // namespace

int SearchCommand(const ToolArguments& arguments, ToolContext& context) {
    if (arguments.positional.empty() || arguments.positional.size() > 2)
        return ToolUsageError(context, "give a catalog and at most one pattern");
    SearchCriteria criteria;
    if (const std::string problem = SearchCriteriaFromArguments(arguments, context.longNames, criteria);
        !problem.empty())
        return ToolUsageError(context, problem);
    ToolFormat format;
    if (const std::string problem = FormatFromArguments(arguments, format); !problem.empty())
        return ToolUsageError(context, problem);
    // --count and --quiet replace the listing, so neither goes with a format or with the other.
    const bool count = arguments.Has("count");
    const bool quiet = arguments.Has("quiet");
    if (count && quiet) return ToolUsageError(context, "--count and --quiet exclude each other");
    if ((count || quiet) && arguments.Has("format"))
        return ToolUsageError(context, std::string(count ? "--count" : "--quiet") +
                                           " and --format exclude each other");

    const Clock::time_point start = Clock::now();
    Catalog catalog;
    const std::string& file = arguments.positional[0];
    // The index only narrows what is read; the pass below decides what is found either way.
    const bool withIndex = !arguments.Has("no-index");
    const std::filesystem::path indexFile = NameIndexFileFor(file, CacheDirectory());
    const IndexedLoad indexed =
        withIndex ? LoadSearchCandidates(catalog, file, criteria, indexFile) : IndexedLoad::NotIndexed;
    if (indexed == IndexedLoad::Loaded) {
        catalog.longNames = context.longNames;
        catalog.fileName = file;
    } else if (!LoadToolCatalogs(catalog, {file}, context)) {
        return kToolFailure;
    }
    const Clock::time_point loaded = Clock::now();

    const SearchRun run(criteria);
    std::vector<const FileRecord*> found =
        FindRecords(catalog, run, std::numeric_limits<size_t>::max(), nullptr).rows;
    const Clock::time_point searched = Clock::now();

    SortSearchRows(catalog, found, SearchSortOrder::ByName);
    const Clock::time_point sorted = Clock::now();

    if (count) {
        WriteText(context, std::to_string(found.size()) + "\n");
    } else if (quiet) {
        // The exit status alone answers.
    } else if (format != ToolFormat::Lines) {
        WriteFileTable(context, catalog, found, true, format);
    } else {
        SearchCopyLines lines(catalog, context.dateOrder, FileColumnsOf(catalog, found));
        WriteFileLines(context, lines, found);
    }
    context.out.flush();
    const Clock::time_point written = Clock::now();

    // The answer is out; the index for the next search costs this one nothing it waits for. A
    // cache that cannot be written is no failure of the search.
    static constexpr const char* kIndexUse[] = {"read through", "missing", "of no help", "not used"};
    std::string indexUse = kIndexUse[static_cast<int>(indexed)];
    if (indexed == IndexedLoad::NoIndex && catalog.loadDamage.empty()) {
        if (arguments.Has("timing")) {
            const std::string problem = MakeNameIndex(catalog, file, indexFile);
            indexUse = problem.empty() ? "made" : "not made: " + problem;
        } else {
            MakeNameIndexAfterExit(catalog, file, indexFile);
        }
    }

    if (arguments.Has("timing")) {
        context.err << "records " << catalog.fileCount << ", found " << found.size() << "\n"
                    << "index " << indexUse << "\n"
                    << "index ms " << Milliseconds(written, Clock::now()) << "\n"
                    << "load ms " << Milliseconds(start, loaded) << "\n"
                    << "pass ms " << Milliseconds(loaded, searched) << "\n"
                    << "sort ms " << Milliseconds(searched, sorted) << "\n"
                    << "output ms " << Milliseconds(sorted, written) << "\n";
    }
    return found.empty() ? kToolNoMatch : kToolSuccess;
}

int StatsCommand(const ToolArguments& arguments, ToolContext& context) {
    if (arguments.positional.size() != 1) return ToolUsageError(context, "give one catalog");
    ToolFormat format;
    if (const std::string problem = FormatFromArguments(arguments, format); !problem.empty())
        return ToolUsageError(context, problem);
    Catalog catalog;
    if (!LoadToolCatalogs(catalog, arguments.positional, context)) return kToolFailure;
    const CatalogStatistics figures = ComputeCatalogStatistics(catalog);
    std::string text;
    if (format != ToolFormat::Lines) {
        AppendToolTable(text, StatisticsTable(figures), format, true);
    } else {
        for (const StatisticsRow& row : CatalogStatisticsRows(figures)) {
            text += StatisticsLine(row);
            text += '\n';
        }
    }
    WriteText(context, text);
    return kToolSuccess;
}

} // namespace shelfmap
