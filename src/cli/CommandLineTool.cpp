/*
 * Runs the tool without a display: it turns an argument list into one command and an exit code. A
 * table built once pairs each command word with its help text, its options and the function that
 * carries it out. RunCommandLineTool answers the general help and version words itself, otherwise
 * finds the row of the first argument, parses the rest against that row's options and calls its
 * function with a filled ToolContext. Messages are redirected before any of this and restored at
 * the end, and the settings are read only once the arguments have been accepted.
 */
#include "cli/CommandLineTool.h"

#include "cli/ToolCommands.h"
#include "common/Settings.h"

namespace shelfmap {
namespace {

// Kept by hand: nothing here is generated from Commands(), so a command added to or renamed in
// that table needs its line changed here too. The pieces are joined into one literal by the
// compiler, which is why each output line carries its own \n.
constexpr const char kToolHelp[] =
    "Usage: shelfmap COMMAND [ARGUMENTS]\n"
    "\n"
    "Reads and changes Shelfmap catalog files (*.cat) without a display. Every listing line is\n"
    "the line the program's windows copy to the clipboard.\n"
    "\n"
    "Commands:\n"
    "  volumes CATALOG [CATALOG...]   the volumes, in volume-number order\n"
    "  files CATALOG VOLUME           the files of one volume, by name\n"
    "  search CATALOG [PATTERN] ...   the files that match, by name\n"
    "  stats CATALOG                  the catalog statistics\n"
    "  add CATALOG SOURCE ...         catalogue a drive or a directory into CATALOG\n"
    "  update CATALOG VOLUME [SOURCE] catalogue a volume again from its disk\n"
    "  delete CATALOG VOLUME          remove a volume and its files\n"
    "  renumber CATALOG VOLUME NEW    give a volume another number\n"
    "  comment CATALOG VOLUME [TEXT]  set or remove a volume's comment\n"
    "\n"
    "volumes, files, search and stats also write CSV or JSON: --format csv, --format json.\n"
    "They show real names and sizes where the catalog holds them when LongNames=1 in section\n"
    "[Shelfmap] of SHELFMAP.INI (or the key is missing); --long and --dos choose for one run.\n"
    "With --dos every name is the DOS name and every size at most 2147483647, as the catalog\n"
    "records them for DOS programs.\n"
    "add, update, delete, renumber and comment change one catalog file and save it whole; a\n"
    "refused change leaves the file as it was. A catalog that another program saved or made\n"
    "while the command ran is not saved over (exit 1).\n"
    "Run 'shelfmap COMMAND --help' for the arguments of a command. Dates are written in the\n"
    "date order of the settings: iDate of section [intl] in WIN.INI in the program directory,\n"
    "else the order of the locale's date format.\n"
    "\n"
    "Options:\n"
    "  -h, --help                     this help\n"
    "  --version                      the program's name and version\n"
    "\n"
    "Exit status: 0 success, 1 failure (search: nothing matched), 2 wrong usage.\n";

// Printed through the help pointer of the "volumes" row. The options described here and the option
// list in that row are separate, so a change to one has to be made in the other as well.
constexpr const char kVolumesHelp[] =
    "Usage: shelfmap volumes CATALOG [CATALOG...]\n"
    "\n"
    "Lists the volumes of the catalog, one line each in volume-number order: number, label,\n"
    "disk size, free space, date catalogued and drive, as the catalog window copies them in\n"
    "the Disk Data style; with long names, then the folder or mount point it was read from.\n"
    "Several catalogs give one merged view, as Merge Catalog does: the volumes of the second\n"
    "and later files are shown with the letters B, C, ... in front of the number they have in\n"
    "their own file.\n"
    "\n"
    "Options:\n"
    "  --long, --dos      real names and sizes, or the DOS ones, for this run\n"
    "  --accept-damaged   go on with a damaged or incomplete catalog: what could be read\n"
    "                     (without it such a catalog is refused, exit 1)\n"
    "  --format FORMAT    lines (the default: the lines above), csv (a header record, then one\n"
    "                     record per volume; RFC 4180 quoting, CR LF line ends) or json (an\n"
    "                     array of objects, one per volume)\n"
    "\n"
    "Fields: number, shown, label, diskSize, freeSpace, catalogued, drive, comment; with long\n"
    "names also source and sourceKind.\n"
    "See docs/cli-formats.md for their types.\n";

// Each backslash meant for the reader is doubled in the source: \\DOCS\\2019 is printed as
// \DOCS\2019. A single one would be taken as the start of an escape sequence.
constexpr const char kFilesHelp[] =
    "Usage: shelfmap files CATALOG VOLUME\n"
    "\n"
    "Lists the files, archives and archive members of the volume numbered VOLUME, one line\n"
    "each, sorted by name: name, size, date, time and directory, as the disk window copies\n"
    "them. There is no display limit. With long names upper and lower case sort alike and\n"
    "directories are written with / (/docs/2019); with --dos with \\ (\\DOCS\\2019).\n"
    "\n"
    "Options:\n"
    "  --long, --dos      real names and sizes, or the DOS ones, for this run\n"
    "  --accept-damaged   go on with a damaged or incomplete catalog: what could be read\n"
    "                     (without it such a catalog is refused, exit 1)\n"
    "  --format FORMAT    lines (the default: the lines above), csv (a header record, then one\n"
    "                     record per file; RFC 4180 quoting, CR LF line ends) or json (an\n"
    "                     array of objects, one per file)\n"
    "\n"
    "Fields: name, size, date, directory, kind, inArchive.\n"
    "See docs/cli-formats.md for their types.\n";

// The row for this command accepts one option more than the text names, --timing. The exit status
// section differs from the general help because kToolNoMatch and kToolFailure are both 1: a script
// that gets 1 cannot tell an empty result from a failure by the status alone.
constexpr const char kSearchHelp[] =
    "Usage: shelfmap search CATALOG [PATTERN] [OPTIONS]\n"
    "\n"
    "Lists every file, archive and archive member that matches, one line each, sorted by name:\n"
    "name, volume number, volume label, size, date, time and directory, as the search window\n"
    "copies them. There is no display limit.\n"
    "\n"
    "PATTERN is a file name with wildcards; quote it for the shell. With long names (the\n"
    "default) every file is matched by the name it shows, whole, as find -iname matches: * any\n"
    "run of characters, ? one character, [a-z] or [!0-9] one of a class, \\ the next character\n"
    "as it is; letters in any case, accented letters composed or not. *.gz finds backup.tar.gz,\n"
    "readme* finds README and ReadMe.md, übersicht* finds Übersicht 2024.txt. The pattern may\n"
    "have 255 characters.\n"
    "With --dos a DOS name is matched with the name and the extension apart: *.* matches every\n"
    "name, * only names without an extension, ? exactly one character, and AB*.TXT needs at\n"
    "least three characters before the dot; the pattern has at most 12 characters and is taken\n"
    "in upper case, as the search dialogs take it.\n"
    "With --path the pattern is matched against the file's whole path below the volume root,\n"
    "which begins with a separator: '*/2019/*' finds /photos/2019/beach.jpg (with --dos the path\n"
    "is \\PHOTOS\\BEACH.JPG, and a / of the pattern stands for a \\).\n"
    "\n"
    "Options (give a pattern, an option or both):\n"
    "  --min-size N               files of at least N bytes; N may end in K, M, G or T\n"
    "                             (KiB to TiB): 3G, 500k. At most 2147483647 with --dos\n"
    "  --max-size N               files of at most N bytes, likewise\n"
    "  --path                     match the pattern against the path below the volume root\n"
    "  --first-date YYYY-MM-DD    files dated that day or later (from 00:00:00)\n"
    "  --last-date YYYY-MM-DD     files dated that day or earlier (to 23:59:59)\n"
    "  --long, --dos              real names and sizes, or the DOS ones, for this run\n"
    "  --accept-damaged           go on with a damaged or incomplete catalog: what could be\n"
    "                             read (without it such a catalog is refused, exit 1)\n"
    "  --format FORMAT            lines (the default: the lines above), csv (a header record,\n"
    "                             then one record per file; RFC 4180 quoting, CR LF line ends)\n"
    "                             or json (an array of objects, one per file)\n"
    "  --count                    write only the number of matches, one line\n"
    "  -q, --quiet                write nothing; the exit status tells whether\n"
    "                             anything matched\n"
    "  --no-index                 read the whole catalog: neither use nor make its name index\n"
    "\n"
    "With real names, a search reads only the records its pattern may match when the catalog's\n"
    "name index (in $XDG_CACHE_HOME/shelfmap) knows the file as it is now; a search without it\n"
    "reads the whole catalog and then makes the index. The answer is the same either way.\n"
    "\n"
    "Fields: name, volume, label, size, date, directory, kind, inArchive.\n"
    "See docs/cli-formats.md for their types.\n"
    "\n"
    "Exit status: 0 something matched, 1 nothing matched (json still writes []) or failure,\n"
    "2 wrong usage.\n";

// Describes the same four options as volumes and files, and the three rows in Commands() hold
// identical option lists. The differences lie in the output: one record or one object for the
// whole catalog instead of one per volume or file.
constexpr const char kStatsHelp[] =
    "Usage: shelfmap stats CATALOG\n"
    "\n"
    "Shows the Catalog Statistics, one 'label: value' line each: the number of volumes, their\n"
    "total, used and free space (in bytes and in Mb of 1,000,000 bytes), the number of files\n"
    "(archive members count, archives whose members were recorded do not) and the residency.\n"
    "With long names a volume read from a folder of a larger file system counts the bytes of\n"
    "its files as used space, the file system such folders share counts once, and archives\n"
    "count as files.\n"
    "\n"
    "Options:\n"
    "  --long, --dos      real names and sizes, or the DOS ones, for this run\n"
    "  --accept-damaged   go on with a damaged or incomplete catalog: what could be read\n"
    "                     (without it such a catalog is refused, exit 1)\n"
    "  --format FORMAT    lines (the default: the lines above), csv (a header record and one\n"
    "                     record; RFC 4180 quoting, CR LF line ends) or json (one object)\n"
    "\n"
    "Fields: volumes, totalSpace, usedSpace, freeSpace, files, residency.\n"
    "See docs/cli-formats.md for their types.\n";

// Two of the behaviours described depend on what the caller of RunCommandLineTool passes in: the
// progress line on errIsTerminal, and the question about "/" on the answers stream. Run with the
// default values of both, the command shows no progress and has nowhere to read an answer from.
constexpr const char kAddHelp[] =
    "Usage: shelfmap add CATALOG SOURCE [OPTIONS]\n"
    "\n"
    "Catalogues one volume into CATALOG (read when it exists, made when it does not) and saves\n"
    "it, as Add Disk and Save do, with unlabelled disks permitted. Prints \"Disk N cataloged\"\n"
    "with the new volume's number. When standard error is a terminal, the files and bytes\n"
    "catalogued so far and the directory being read are shown there on one line, rewritten in\n"
    "place and cleared at the end; into a pipe or a file no progress is written.\n"
    "\n"
    "SOURCE is a drive of the drive table (\"a:\"; see the [Drives] section of SHELFMAP.INI) or a\n"
    "directory. A directory that is not the root of a drive is catalogued as a drive of its own\n"
    "for this run, at the first free drive letter. The label is the one given with --label,\n"
    "else the drive's label, else the label of the file system mounted there, else\n"
    "\"[UnLabelled]\". A label that is already in the catalog is refused.\n"
    "\n"
    "Options:\n"
    "  --label TEXT        the volume's label: at most 11 characters, none of & * + , . / : ;\n"
    "                      < = > ? [ \\ ] | and no control character\n"
    "  --no-zip, --no-arc, --no-arj, --no-lzh, --no-pak\n"
    "                      record archives of that kind as plain files, without their members\n"
    "  --allow-duplicate   add the volume even when its label is already in the catalog\n"
    "  --yes               catalogue the root of the system (\"/\") without asking: without\n"
    "                      it the question is asked on a terminal and refused in a script\n"
    "  --accept-damaged    go on with a damaged or incomplete catalog: what could be read\n"
    "                      is kept, the rest is lost when the catalog is saved\n";

// Shares --label, the five --no-... options and --accept-damaged with add, but its row has neither
// --allow-duplicate nor --yes. SOURCE may be left out; the table has no place to say so, because a
// row describes options only, so the number of plain arguments is left to UpdateCommand.
constexpr const char kUpdateHelp[] =
    "Usage: shelfmap update CATALOG VOLUME [SOURCE] [OPTIONS]\n"
    "\n"
    "Catalogues the volume numbered VOLUME again and saves the catalog, as Update Disk and Save\n"
    "do. The disk is read to its end first; only then are the volume's files replaced. A disk\n"
    "that could not be read to its end is refused and the catalog is left as it was. The volume\n"
    "keeps its number and its comment. Prints \"Disk N updated\". Progress is shown as by add.\n"
    "\n"
    "SOURCE is a drive of the drive table (\"a:\") or a directory, as for add; without it, the\n"
    "folder or mount point the volume was read from (the drive it was catalogued from, for a\n"
    "catalog that does not record it or with LongNames=0). The disk's label, found as add finds\n"
    "it, must equal the volume's label exactly (upper and lower case count): another label is\n"
    "refused. A folder has no label of its own: read from its recorded place, it bears the\n"
    "volume's label unless --label gives another.\n"
    "\n"
    "Options:\n"
    "  --label TEXT        the disk's label, as for add\n"
    "  --no-zip, --no-arc, --no-arj, --no-lzh, --no-pak\n"
    "                      record archives of that kind as plain files, without their members\n"
    "  --accept-damaged    go on with a damaged or incomplete catalog: what could be read\n"
    "                      is kept, the rest is lost when the catalog is saved\n";

// The wording of --accept-damaged is stronger here than in the listing commands, because this
// command writes the catalog back: whatever could not be read is then gone from the file, not just
// missing from a listing.
constexpr const char kDeleteHelp[] =
    "Usage: shelfmap delete CATALOG VOLUME\n"
    "\n"
    "Removes the volume numbered VOLUME, its files, archive members and comment, and saves the\n"
    "catalog, as Delete Disk and Save do. Prints \"Disk N deleted\".\n"
    "\n"
    "Options:\n"
    "  --accept-damaged    go on with a damaged or incomplete catalog: what could be read\n"
    "                      is kept, the rest is lost when the catalog is saved\n";

// The range of NEW and the rule against numbers in use are not checked in this file. Both numbers
// reach RenumberCommand as plain arguments, so a changed limit has to be changed there and in this
// text.
constexpr const char kRenumberHelp[] =
    "Usage: shelfmap renumber CATALOG VOLUME NEW\n"
    "\n"
    "Gives the volume numbered VOLUME and all its files the number NEW and saves the catalog,\n"
    "as Renumber Disk and Save do. NEW is 1 to 9999 and not the number of a volume, the volume's\n"
    "own included; any other number is refused. Prints \"Disk N renumbered as NEW\".\n"
    "\n"
    "Options:\n"
    "  --accept-damaged    go on with a damaged or incomplete catalog: what could be read\n"
    "                      is kept, the rest is lost when the catalog is saved\n";

// Leaving TEXT out is itself a request, to remove the comment, so the missing argument is not
// refused before CommentCommand sees it. Unquoted words reach the tool as separate arguments,
// hence the advice to quote.
constexpr const char kCommentHelp[] =
    "Usage: shelfmap comment CATALOG VOLUME [TEXT]\n"
    "\n"
    "Sets the comment of the volume numbered VOLUME to TEXT (at most 30 characters; quote it\n"
    "for the shell) and saves the catalog, as Modify Comment and Save do. Without TEXT the\n"
    "comment is removed. Prints \"Disk N comment set\" or \"Disk N comment removed\".\n"
    "\n"
    "Options:\n"
    "  --accept-damaged    go on with a damaged or incomplete catalog: what could be read\n"
    "                      is kept, the rest is lost when the catalog is saved\n";

// One row of the command table. The rows are written as brace lists without member names, so the
// order of the members here is the order of the values in every row.
struct ToolCommand {
    // Compared with the first argument as a whole and with case counting: "stats" finds its row,
    // "Stats" and "stat" do not. It is also handed on in the context as the name of the running
    // command.
    const char* name;
    const char* help;
    // Names stand without their leading dashes. The flag after the name is true for an option
    // followed by a value, as in --format csv, and false for a plain switch; a third entry gives a
    // one-letter form, as 'q' does for --quiet.
    std::vector<ToolOption> options;
    // Its result is returned unchanged as the exit code of the tool, so it has to be one of the
    // kTool... values.
    int (*run)(const ToolArguments&, ToolContext&);
};

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid throughout a run. Names must be unique: the search takes the first row that matches,
// and a second one of the same name would never be reached.
const std::vector<ToolCommand>& Commands() {
    // No row lists "help", since the parser reports it through ToolArguments::help. Every row
    // lists "accept-damaged", while "long" and "dos" appear only in the four listing commands; the
    // commands that change a catalog follow the LongNames setting instead.
    static const std::vector<ToolCommand> commands = {
        {"volumes",
         kVolumesHelp,
         {{"format", true}, {"long", false}, {"dos", false}, {"accept-damaged", false}},
         VolumesCommand},
        {"files",
         kFilesHelp,
         {{"format", true}, {"long", false}, {"dos", false}, {"accept-damaged", false}},
         FilesCommand},
        {"search",
         kSearchHelp,
         // --timing (not in the help) reports load, pass, sort and output times for bench/.
         {{"min-size", true},
          {"max-size", true},
          {"path", false},
          {"first-date", true},
          {"last-date", true},
          {"format", true},
          {"long", false},
          {"dos", false},
          {"accept-damaged", false},
          {"count", false},
          {"quiet", false, 'q'},
          {"timing", false},
          {"no-index", false}},
         SearchCommand},
        {"stats",
         kStatsHelp,
         {{"format", true}, {"long", false}, {"dos", false}, {"accept-damaged", false}},
         StatsCommand},
        {"add",
         kAddHelp,
         {{"label", true},
          {"no-zip", false},
          {"no-arc", false},
          {"no-arj", false},
          {"no-lzh", false},
          {"no-pak", false},
          {"allow-duplicate", false},
          {"yes", false},
          {"accept-damaged", false}},
         AddCommand},
        {"update",
         kUpdateHelp,
         {{"label", true},
          {"no-zip", false},
          {"no-arc", false},
          {"no-arj", false},
          {"no-lzh", false},
          {"no-pak", false},
          {"accept-damaged", false}},
         UpdateCommand},
        {"delete", kDeleteHelp, {{"accept-damaged", false}}, DeleteCommand},
        {"renumber", kRenumberHelp, {{"accept-damaged", false}}, RenumberCommand},
        {"comment", kCommentHelp, {{"accept-damaged", false}}, CommentCommand},
    };
    return commands;
}

// Installs the tool's message boxes for the duration of a run.
class MessagesInstalled {
public:
    // SetMessageService hands back the service that was in place, so one call both installs the
    // new one and yields what the destructor needs.
    explicit MessagesInstalled(MessageService* service) : previous_(SetMessageService(service)) {}
    // Being a destructor, this covers each of the many returns of RunCommandLineTool, and an
    // exception that unwinds through it. Runs that nest restore in reverse order, so the outer
    // service comes back last.
    ~MessagesInstalled() { SetMessageService(previous_); }
    // A copy would put the previous service back a second time, possibly while the original object
    // still needs its own service installed.
    MessagesInstalled(const MessagesInstalled&) = delete;
    MessagesInstalled& operator=(const MessagesInstalled&) = delete;

private:
    // Not owned: it is only put back, never deleted, so it has to outlive this object.
    MessageService* previous_;
};

} // namespace

// Decides in a fixed order: no arguments, the general help and version words, then the table.
// Within a matching row come parse problems, the command's help, the conflict of --long with
// --dos, and last the settings and the command itself. Each step returns at once, so a later one
// may rely on the earlier ones having passed.
int RunCommandLineTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       bool errIsTerminal, std::istream* answers) {
    // Must be declared before the object that installs it. Locals are destroyed in reverse order,
    // so the old service is back before this one goes away; swapped, the installed service would
    // for a moment be a destroyed object.
    ToolMessages messages(err);
    MessagesInstalled installed(&messages);
    // The values are given by position and must follow the order ToolContext expects. What depends
    // on the command or the settings is not known yet and is assigned by name further down.
    ToolContext context{out, err, messages, {}, 0, errIsTerminal};
    context.answers = answers;
    // Has to come first, because the lines below read args[0], which does not exist in an empty
    // list.
    if (args.empty()) return ToolUsageError(context, "which command?");
    // Looks at the first argument only. "shelfmap help stats" therefore prints the general text
    // and ignores "stats", while "shelfmap stats --help" passes by here and is answered from the
    // row's own help.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << kToolHelp;
        return kToolSuccess;
    }
    if (args[0] == "--version") {
        // The release text is joined to its neighbours at compile time, so the macro must expand
        // to a string literal; a variable or a number would not compile.
        out << "shelfmap " SHELFMAP_RELEASE_TEXT "\n";
        return kToolSuccess;
    }
    for (const ToolCommand& command : Commands()) {
        if (args[0] != command.name) continue;
        // Set before the arguments are parsed, so that the context already carries the command
        // when a usage error is reported below.
        context.command = command.name;
        ToolArguments arguments;
        // Leaves out the command word. The list is known not to be empty here, so begin() + 1 is
        // at most end(): "shelfmap stats" alone gives an empty rest, not an error at this point.
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        // The parser answers with the text of the problem, and an empty text means success; only
        // then is the content of arguments used.
        if (const std::string problem = ParseToolArguments(rest, command.options, arguments);
            !problem.empty())
            return ToolUsageError(context, problem);
        // Comes before the conflict check and the settings, so "volumes --long --dos --help" still
        // prints the help and answers 0. A problem found by the parser is reported ahead of it.
        if (arguments.help) {
            out << command.help;
            return kToolSuccess;
        }
        // Checked once here for all commands, so the choice of names below never has to rank one
        // switch above the other.
        if (arguments.Has("long") && arguments.Has("dos"))
            return ToolUsageError(context, "--long and --dos exclude each other");
        // Options() is the settings object shared with the rest of the program. It has to be
        // filled before its date order is copied into the context on the next line; the other way
        // round the context would get the value from before the read.
        ReadDateOrder(Options());
        context.dateOrder = Options().dateOrder;
        // The windows' setting, unless the run chooses.
        ReadLongNames(Options());
        // A switch beats the setting, in either direction: with LongNames=0, --long gives true;
        // with LongNames=1, --dos gives false; with neither switch the setting stands. It needs
        // ReadLongNames to have run just before.
        context.longNames = arguments.Has("long") || (Options().longNames && !arguments.Has("dos"));
        context.acceptDamaged = arguments.Has("accept-damaged");
        // Ends the loop with the command's own exit code. The messages stay redirected while the
        // command runs, since the restoring object is destroyed only when this function returns.
        return command.run(arguments, context);
    }
    // Reached only when no row matched, so context.command has not been set and the message itself
    // has to quote the word that was typed.
    return ToolUsageError(context, "unknown command '" + args[0] + "'");
}

} // namespace shelfmap
