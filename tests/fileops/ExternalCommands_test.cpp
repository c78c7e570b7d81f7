// The external commands: the words each command is started with (recorded, no program run),
// hostile names staying single words, every failure of the operations, the extraction of real
// members with the Debian tools the documentation names, Explode, and Print of files through the
// recording printer.
#include "fileops/ExternalCommands.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"
#include "fileops/ProgramLauncher.h"
#include "fileops/ScriptedQuestions.h"
#include "platform/DriveFixture.h"
#include "platform/ProgramDirectory.h"
#include "print/FakePrinter.h"
#include "support/ScriptedMessages.h"

#include <filesystem>
#include <fstream>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

// Records the words of every command; starts answer startResult, waits run nothing unless told.
class RecordingLauncher final : public ProgramLauncher {
public:
    int Start(const CommandLine& command) override {
        started.push_back(command.Words());
        return startResult;
    }
    Outcome StartAndWait(const CommandLine& command) override {
        waited.push_back(command.Words());
        if (realWait) return real->StartAndWait(command);
        return Outcome::Success();
    }
    std::vector<Words> started, waited;
    int startResult = 33;
    bool realWait = false;
    ProgramLauncher* real = nullptr;
};

class ExternalCommandsTest : public test::DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        fs::create_directories(Root() / "OUT");
        UseDriveTable({Drive{'a', Root(), "FLOPPY", false}});
        test::AddVolume(cat, 1, "FLOPPY");
        docs = test::AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
        note = test::AddFile(cat, 1, "NOTE.TXT", docs);
        File("DOCS/NOTE.TXT", "note");
        launcher.real = &Launcher(); // the system's, until the recording one is installed
        SetProgramLauncher(&launcher);
    }
    void TearDown() override {
        SetProgramLauncher(nullptr);
        DriveTest::TearDown();
    }
    ExternalContext Context(FileRecord* record, bool member = false) {
        ExternalContext c;
        c.questions = &questions;
        c.catalog = &cat;
        c.record = record;
        c.drive = "a:";
        c.catalogLabel = "FLOPPY";
        c.targetDirectory = "a:\\OUT";
        c.extractFirst = member;
        c.association = "*";
        c.minimizeOnUse = true;
        c.minimizeFrame = [this] { ++minimized; };
        c.hideDialog = [this] { ++hidden; };
        return c;
    }
    void Settings(const std::string& lines) { std::ofstream(SettingsFilePath()) << "[Shelfmap]\n" << lines; }

    Catalog cat;
    FileRecord* docs = nullptr;
    FileRecord* note = nullptr;
    RecordingLauncher launcher;
    test::ScriptedMessages messages; // fails the test on any box: the commands show none
    test::InstallMessages installed{messages};
    test::ScriptedQuestions questions;
    int minimized = 0;
    int hidden = 0;
};

TEST_F(ExternalCommandsTest, CommandsFromTemplatesAndAssociations) {
    const std::string hostile = "a:\\DIR\\-rf; $(rm x) 'q\".TXT";
    const struct {
        const char* what;
        CommandLine command;
        Words words;
    } cases[] = {
        {"association", AssociationCommand("xdg-open ^.TXT", "a:\\NOTE.TXT"), {"xdg-open", "a:\\NOTE.TXT"}},
        {"association without ^",
         AssociationCommand("gedit --new-window", "a:\\N.TXT"),
         {"gedit", "--new-window", "a:\\N.TXT"}},
        {"hostile file stays one word", AssociationCommand("view ^.TXT", hostile), {"view", hostile}},
        {"user %f and %t",
         UserCommandLine("cp %f %t", "a:\\A.TXT", "c:\\home"),
         {"cp", "a:\\A.TXT", "c:\\home"}},
        {"only the first %f", UserCommandLine("two %f %f", "a:\\A", "t"), {"two", "a:\\A", "%f"}},
        {"inside a word",
         UserCommandLine("tool --in=%f --out=%t", hostile, "c:\\x y"),
         {"tool", "--in=" + hostile, "--out=c:\\x y"}},
        {"no placeholders", UserCommandLine("beep -f 440", "a:\\A", "t"), {"beep", "-f", "440"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.command.Words(), c.words) << c.what;
}

TEST_F(ExternalCommandsTest, RunProcessAndUserCommandsStartTheFile) {
    Settings("User1Cmd=viewer --file=%f --into %t\n");
    ExternalContext c = Context(note);
    for (const ExternalResult& result :
         {RunExternal(c), (c.association = "xdg-open ^.TXT", ProcessExternal(c)),
          UserCommandExternal(c, 1)}) {
        EXPECT_TRUE(result.close);
        EXPECT_TRUE(result.notices.empty());
    }
    EXPECT_EQ(launcher.started,
              (std::vector<Words>{{"a:\\DOCS\\NOTE.TXT"},
                                  {"xdg-open", "a:\\DOCS\\NOTE.TXT"},
                                  {"viewer", "--file=a:\\DOCS\\NOTE.TXT", "--into", "a:\\OUT"}}));
    EXPECT_EQ(minimized, 3);
    EXPECT_TRUE(messages.Boxes().empty());
}

// Each row: what goes wrong, the box it shows, and whether the dialog closes.
TEST_F(ExternalCommandsTest, FailuresOfTheOperations) {
    Settings("User1Cmd=*\n");
    File("DOCS/GONE.TXT");
    FileRecord* gone = test::AddFile(cat, 1, "MISSING.TXT", docs);
    const auto only = [](const ExternalResult& result) {
        EXPECT_EQ(result.notices.size(), 1u);
        return result.notices.empty() ? Outcome() : result.notices.back();
    };
    {
        const ExternalResult result = ProcessExternal(Context(note));
        EXPECT_FALSE(result.close);
        const Outcome told = only(result);
        EXPECT_EQ(told.text, "No Association for this type of file");
        EXPECT_EQ(told.caption, "Error");
        EXPECT_EQ(told.tone, OutcomeTone::Warning);
        EXPECT_FALSE(told.beep);
    }
    {
        const ExternalResult result = UserCommandExternal(Context(note), 1);
        EXPECT_FALSE(result.close);
        EXPECT_EQ(only(result).text, "Cannot Determine User Command from INI file");
    }
    {
        const ExternalResult result = RunExternal(Context(gone));
        EXPECT_FALSE(result.close);
        const Outcome told = only(result);
        EXPECT_EQ(told.text, "File not found");
        EXPECT_EQ(told.tone, OutcomeTone::Error);
        EXPECT_TRUE(told.beep);
    }
    {
        UseDriveTable({Drive{'a', Root(), "OTHER", false}});
        questions.Answer({false, false});
        const ExternalResult run = RunExternal(Context(note));
        EXPECT_FALSE(run.close);
        EXPECT_TRUE(run.notices.empty()); // Cancel at the wrong disk says nothing more
        const ExternalResult print = PrintExternal(Context(note));
        EXPECT_TRUE(print.close); // Print closes the dialog even so
        EXPECT_TRUE(print.notices.empty());
        ASSERT_EQ(questions.Asked().size(), 2u);
        EXPECT_EQ(questions.Asked().back().question, "RetryWrongDisk");
        UseDriveTable({Drive{'a', Root(), "FLOPPY", false}});
    }
    {
        // The start fails with WinExec's code 2: its text, and the dialog closes all the same.
        launcher.startResult = 2;
        const ExternalResult result = RunExternal(Context(note));
        EXPECT_TRUE(result.close);
        const Outcome told = only(result);
        EXPECT_EQ(told.text, "File not found");
        EXPECT_EQ(told.caption, "Error");
        EXPECT_EQ(told.tone, OutcomeTone::Error);
        EXPECT_TRUE(told.beep);
    }
    EXPECT_TRUE(launcher.started.size() == 1); // only the failed start was attempted
}

// A member whose extractor leaves nothing: the operation says so and starts nothing.
TEST_F(ExternalCommandsTest, NothingFollowsAFailedExtraction) {
    Settings("ExZIP=true\n");
    FileRecord* zip = test::AddFile(cat, 1, "PKG.ZIP", docs, FileKind::ZipArchive);
    FileRecord* member = test::AddFile(cat, 1, "inside.txt", zip);
    const ExternalResult result = RunExternal(Context(member, true));
    EXPECT_FALSE(result.close);
    ASSERT_EQ(result.notices.size(), 1u);
    EXPECT_EQ(result.notices[0].text, "The extractor left no file at a:\\OUT\\inside.txt");
    EXPECT_EQ(result.notices[0].caption, "Error");
    EXPECT_EQ(result.notices[0].tone, OutcomeTone::Error);
    EXPECT_FALSE(result.notices[0].beep);
    EXPECT_EQ(launcher.waited, (std::vector<Words>{{"true", "a:\\DOCS\\PKG.ZIP", "inside.txt"}}));
    EXPECT_TRUE(launcher.started.empty());
    EXPECT_EQ(hidden, 1);
    // A member named like an option is never handed to an extractor.
    FileRecord* dash = test::AddFile(cat, 1, "-rf", zip);
    const ExternalResult refused = ExtractExternal(Context(dash, true));
    EXPECT_FALSE(refused.close);
    ASSERT_EQ(refused.notices.size(), 1u);
    EXPECT_EQ(refused.notices[0].tone, OutcomeTone::Error);
    EXPECT_EQ(launcher.waited.size(), 1u);
}

// The lines docs/file-operations.md gives for the Debian tools, on the project's archive
// fixtures: Extract puts the one member into the target, Explode the whole archive, with Long
// Names off and on.
TEST_F(ExternalCommandsTest, RealExtractorsExtractAndExplode) {
    launcher.realWait = true;
    const struct {
        const char* fixture;
        FileKind kind;
        const char* setting;
        const char* member;
        const char* other;
    } cases[] = {
        {"members.zip", FileKind::ZipArchive, "ExZIP=unzip -o -qq", "a.txt", "b.txt"},
        {"level1.lzh", FileKind::LzhArchive, "ExLZH=lhasa xf", "a.txt", "b.txt"},
        {"members.arj", FileKind::ArjArchive, "ExARJ=arj e -y", "a.txt", "readme.txt"},
        {"members.arc", FileKind::ArcArchive, "ExARC=arc xo", "A.TXT", "B.TXT"},
        {"members.arc", FileKind::ArcArchive, "ExARC=nomarch -U", "A.TXT", "B.TXT"},
    };
    // With Long Names on as well: members without real names of their own are found as before.
    for (const bool longNames : {false, true}) {
        for (const auto& c : cases) {
            cat.longNames = longNames;
            Settings(std::string(c.setting) + "\n");
            fs::remove_all(Root() / "OUT");
            fs::create_directories(Root() / "OUT");
            fs::copy_file(test::SourcePath(std::string("tests/archives/fixtures/") + c.fixture),
                          Root() / "DOCS" / "ARCH.BIN", fs::copy_options::overwrite_existing);
            FileRecord* archive = test::AddFile(cat, 1, "ARCH.BIN", docs, c.kind);
            FileRecord* member = test::AddFile(cat, 1, c.member, archive);
            EXPECT_TRUE(ExtractExternal(Context(member, true)).close) << c.fixture;
            EXPECT_TRUE(fs::exists(Root() / "OUT" / c.member)) << c.fixture;
            EXPECT_FALSE(fs::exists(Root() / "OUT" / c.other)) << c.fixture;
            EXPECT_TRUE(ExplodeExternal(Context(archive)).close) << c.fixture;
            EXPECT_TRUE(fs::exists(Root() / "OUT" / c.other) || fs::exists(Root() / "OUT/docs" / c.other))
                << c.fixture;
            cat.DeleteChildren(archive);
            cat.DeleteFileRecord(archive);
        }
    }
    EXPECT_TRUE(messages.Boxes().empty());
}

// The default extractor "*" cannot be started: RunAndWait's box, and Extract still closes.
TEST_F(ExternalCommandsTest, DefaultExtractorIsNotAProgram) {
    launcher.realWait = true;
    FileRecord* zip = test::AddFile(cat, 1, "PKG.ZIP", docs, FileKind::ZipArchive);
    FileRecord* member = test::AddFile(cat, 1, "inside.txt", zip);
    const ExternalResult result = ExtractExternal(Context(member, true));
    EXPECT_TRUE(result.close);
    ASSERT_EQ(result.notices.size(), 1u);
    EXPECT_NE(result.notices[0].text.find("Utility execution failed code 2"), std::string::npos);
    EXPECT_TRUE(result.notices[0].taskModal);
    // Run of the member: the failed start, then that nothing was extracted, in that order.
    const ExternalResult run = RunExternal(Context(member, true));
    EXPECT_FALSE(run.close);
    ASSERT_EQ(run.notices.size(), 2u);
    EXPECT_NE(run.notices[0].text.find("Utility execution failed code 2"), std::string::npos);
    EXPECT_EQ(run.notices[1].text, "The extractor left no file at a:\\OUT\\inside.txt");
    EXPECT_TRUE(launcher.started.empty());
}

// With Long Names on, on the archive tests/fileops/fixtures/make_fixtures.sh makes with zip: the
// extractor gets the archive's real path and each member's real name whole, as one word, and the
// member arrives under that name. With Long Names off the DOS names go, as they always did.
TEST_F(ExternalCommandsTest, LongNamesHandTheRealNamesToTheExtractor) {
    launcher.realWait = true;
    Settings("ExZIP=unzip -o -qq\n");
    fs::create_directories(Root() / "My Archives");
    fs::copy_file(test::SourcePath("tests/fileops/fixtures/realnames.zip"),
                  Root() / "My Archives/real names.zip");
    const auto named = [this](FileRecord* record, const char* real) {
        EXPECT_TRUE(cat.Extensions().SetRealName(*record, real));
        return record;
    };
    FileRecord* folder =
        named(test::AddFile(cat, 1, "MYARCH~1", nullptr, FileKind::Directory), "My Archives");
    FileRecord* zip =
        named(test::AddFile(cat, 1, "REALNA~1.ZIP", folder, FileKind::ZipArchive), "real names.zip");
    const struct {
        const char* field; // the 12 characters the member's DOS record holds
        const char* real;
        const char* content;
    } members[] = {
        {"two word.txt", "two words.txt", "two words\n"},
        {"$(touch .txt", "$(touch PWNED3).txt", "not a command\n"},
        {"\xc3\x9c"
         "bersich.txt",
         "\xc3\x9c"
         "bersicht 2024.txt",
         "umlauts\n"},
        {"Quarterl.doc", "Quarterly Report Final Version.docx", "report\n"},
    };
    cat.longNames = true;
    FileRecord* dollar = nullptr;
    for (const auto& m : members) {
        FileRecord* member = named(test::AddFile(cat, 1, m.field, zip), m.real);
        if (m.real[0] == '$') dollar = member;
        EXPECT_TRUE(ExtractExternal(Context(member, true)).close) << m.real;
        EXPECT_EQ(launcher.waited.back(),
                  (Words{"unzip", "-o", "-qq", "a:\\My Archives\\real names.zip", m.real}));
        EXPECT_EQ(Read(std::string("OUT/") + m.real), m.content) << m.real;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(Root() / "OUT"), fs::directory_iterator()), 4);
    EXPECT_FALSE(fs::exists("PWNED3"));
    EXPECT_FALSE(fs::exists(Root() / "OUT/PWNED3"));
    EXPECT_TRUE(messages.Boxes().empty());

    // X Run of a member: extracted first, then started by its real path.
    EXPECT_TRUE(RunExternal(Context(dollar, true)).close);
    EXPECT_EQ(launcher.started.back(), (Words{"a:\\OUT\\$(touch PWNED3).txt"}));

    // A member the archive does not hold: Extract says so now, and the dialog stays.
    FileRecord* missing = named(test::AddFile(cat, 1, "not ther.txt", zip), "not there.txt");
    const ExternalResult notThere = ExtractExternal(Context(missing, true));
    EXPECT_FALSE(notThere.close);
    ASSERT_EQ(notThere.notices.size(), 1u);
    EXPECT_EQ(notThere.notices[0].text, "The extractor left no file at a:\\OUT\\not there.txt");

    // Long Names off: the DOS names, and Extract says nothing, as it always did.
    cat.longNames = false;
    const ExternalResult dos = ExtractExternal(Context(missing, true));
    EXPECT_TRUE(dos.close);
    EXPECT_EQ(launcher.waited.back(),
              (Words{"unzip", "-o", "-qq", "a:\\MYARCH~1\\REALNA~1.ZIP", "not ther.txt"}));
    EXPECT_TRUE(dos.notices.empty());
}

// Run, Process, Print and the user commands of a file with a real name: its real path.
TEST_F(ExternalCommandsTest, LongNamesStartTheFileByItsRealPath) {
    Settings("User1Cmd=viewer --file=%f --into %t\n");
    File("My Docs/Quarterly Report Final Version.docx", "ab\r\nc");
    FileRecord* folder = test::AddFile(cat, 1, "MYDOCS~1", nullptr, FileKind::Directory);
    FileRecord* report = test::AddFile(cat, 1, "QUARTE~1.DOC", folder);
    ASSERT_TRUE(cat.Extensions().SetRealName(*folder, "My Docs"));
    ASSERT_TRUE(cat.Extensions().SetRealName(*report, "Quarterly Report Final Version.docx"));
    const std::string real = "a:\\My Docs\\Quarterly Report Final Version.docx";
    const struct {
        bool longNames;
        std::string file;
    } cases[] = {{false, "a:\\MYDOCS~1\\QUARTE~1.DOC"}, {true, real}};
    for (const auto& c : cases) {
        cat.longNames = c.longNames;
        launcher.started.clear();
        ExternalContext context = Context(report);
        EXPECT_TRUE(RunExternal(context).close);
        context.association = "xdg-open ^.docx";
        EXPECT_TRUE(ProcessExternal(context).close);
        EXPECT_TRUE(UserCommandExternal(context, 1).close);
        EXPECT_EQ(launcher.started,
                  (std::vector<Words>{
                      {c.file}, {"xdg-open", c.file}, {"viewer", "--file=" + c.file, "--into", "a:\\OUT"}}));
    }
    test::FakeDrivers printers;
    printers.metrics = {10, 1000, 1000};
    std::ofstream(WinIniPath()) << "[windows]\nDevice=Laser,FAKE,LPT1:\n";
    const ExternalResult printed = PrintExternal(Context(report));
    EXPECT_TRUE(printed.close);
    EXPECT_TRUE(printed.notices.empty());
    EXPECT_EQ(printers.log->calls.at(1), "TextOut 0,0 a");
    EXPECT_TRUE(messages.Boxes().empty());
}

class FilePrintTest : public ExternalCommandsTest {
protected:
    std::vector<std::string> Printed(const std::string& content) {
        File("DOCS/NOTE.TXT", content);
        test::FakeDrivers printers;
        printers.metrics = {10, 1000, 1000};
        std::ofstream(WinIniPath()) << "[windows]\nDevice=Laser,FAKE,LPT1:\n";
        const ExternalResult printed = PrintExternal(Context(note));
        EXPECT_TRUE(printed.close);
        EXPECT_TRUE(printed.notices.empty());
        return printers.log->calls;
    }
};

// One text call per character; a CR LF pair ends the line; a lone LF is a character.
TEST_F(FilePrintTest, CarriageReturnLineFeedEndsALine) {
    const std::vector<std::string> calls = Printed("ab\r\nc");
    // The line's end is written as an empty text where the line stops.
    const std::vector<std::string> expected = {"StartDoc Shelfmap FilePrint",
                                               "TextOut 0,0 a",
                                               "TextOut 1,0 b",
                                               "TextOut 2,0 ",
                                               "TextOut 0,10 c",
                                               "NewFrame",
                                               "EndDoc"};
    EXPECT_EQ(calls, expected);
    const std::vector<std::string> lineFeeds = Printed("a\nb");
    EXPECT_EQ(lineFeeds, (std::vector<std::string>{"StartDoc Shelfmap FilePrint", "TextOut 0,0 a",
                                                   "TextOut 1,0 \n", "TextOut 2,0 b", "NewFrame", "EndDoc"}));
    EXPECT_EQ(Printed(""), (std::vector<std::string>{"StartDoc Shelfmap FilePrint", "NewFrame", "EndDoc"}));
}

} // namespace
} // namespace shelfmap
