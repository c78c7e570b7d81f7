/*
 * Checks how a command line written as one template string turns into separate arguments. The
 * tests build a CommandLine, change it with Append or ReplaceFirst, then compare Words() with the
 * expected arguments and, in some of them, Text() with the line as readable text. A function
 * passed to Words() is applied to pieces of the result, and the later tests pin down where those
 * pieces begin and end.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

using Words = std::vector<std::string>;

TEST(CommandLine, SplitsLikeAShellWithoutEscapes) {
    // Quotes may open in the middle of a word and join what they hold to it. An empty pair of
    // quotes still makes a word, while an empty text makes none. An unclosed quote runs to the end
    // of the text.
    const std::pair<const char*, Words> cases[] = {
        {"unzip -o a:\\DIR\\ARCH.ZIP", {"unzip", "-o", "a:\\DIR\\ARCH.ZIP"}},
        {"  spaced   out  ", {"spaced", "out"}},
        {"say \"two words\" 'and more'", {"say", "two words", "and more"}},
        {"glued\"quoted part\"'s'", {"gluedquoted parts"}},
        {"empty \"\" ''", {"empty", "", ""}},
        {"say \"a \\\" test", {"say", "a \\", "test"}}, // a backslash is an ordinary character
        {"it's \"quoted\"", {"its \"quoted\""}},        // inside single quotes a double quote is a character
        {"open 'unbalanced rest", {"open", "unbalanced rest"}},
        {"tab\tseparated", {"tab", "separated"}},
        {"echo $(touch x); rm *", {"echo", "$(touch", "x);", "rm", "*"}},
        {"", {}},
    };
    for (const auto& [text, words] : cases) {
        EXPECT_EQ(CommandLine(text).Words(), words) << text;
        EXPECT_EQ(CommandLine(text).Text(), text);
    }
}

TEST(CommandLine, AppendedValuesStayOneWord) {
    CommandLine command("extract -x");
    command.Append("a:\\MY DIR\\it's \"odd\".zip").Append("MEMBER.TXT");
    EXPECT_EQ(command.Words(), (Words{"extract", "-x", "a:\\MY DIR\\it's \"odd\".zip", "MEMBER.TXT"}));
    // Text() puts no quotes around an appended value, so splitting this line again would break the
    // path at its space. Only Words() keeps the boundaries.
    EXPECT_EQ(command.Text(), "extract -x a:\\MY DIR\\it's \"odd\".zip MEMBER.TXT");
    EXPECT_EQ(CommandLine().Append("a:\\PROG.EXE").Words(), Words{"a:\\PROG.EXE"});
}

TEST(CommandLine, ReplaceFirstTouchesTheTemplateOnly) {
    CommandLine command("view --file=%f %f --to '%t'");
    EXPECT_TRUE(command.ReplaceFirst("%f", "a:\\DIR\\100%t.TXT"));
    // The value just filled in holds a %t of its own, earlier in the line; the search passes over
    // it and fills the quoted one of the template.
    EXPECT_TRUE(command.ReplaceFirst("%t", "c:\\TARGET DIR"));
    EXPECT_FALSE(command.ReplaceFirst("%d", "a:"));
    EXPECT_EQ(command.Words(), (Words{"view", "--file=a:\\DIR\\100%t.TXT", "%f", "--to", "c:\\TARGET DIR"}));
    EXPECT_EQ(command.Text(), "view --file=a:\\DIR\\100%t.TXT %f --to 'c:\\TARGET DIR'");
}

TEST(CommandLine, TranslateChangesValuesAndWholeTemplateWords) {
    CommandLine command("scan %d a:\\FIXED --path=a:\\INSIDE");
    command.ReplaceFirst("%d", "b:");
    const auto upper = [](const std::string& text) { return "<" + text + ">"; };
    EXPECT_EQ(command.Words(upper), (Words{"<scan>", "<b:>", "<a:\\FIXED>", "<--path=a:\\INSIDE>"}));
    CommandLine mixed("--in=%f");
    // Template text in front of a value, here --in=, stays outside the translation, unlike a word
    // that holds no value.
    mixed.ReplaceFirst("%f", "a:\\X");
    EXPECT_EQ(mixed.Words(upper), Words{"--in=<a:\\X>"});
}

// A value joined to template text behind it is translated together with that text: "%d\\SUB"
// with the drive "d:" is the one drive path "d:\\SUB", not the drive's path with "\\SUB" left raw.
TEST(CommandLine, AValueAndTheTextBehindItAreTranslatedAsOne) {
    const auto mark = [](const std::string& text) { return "<" + text + ">"; };
    struct Case {
        const char* templ;
        const char* value;
        Words want;
    } cases[] = {
        {"scan %d\\SUB", "d:", {"<scan>", "<d:\\SUB>"}},
        {"scan d:\\SUB %d\\SUB", "d:", {"<scan>", "<d:\\SUB>", "<d:\\SUB>"}},
        {"scan --in=%d\\SUB", "d:", {"<scan>", "--in=<d:\\SUB>"}},
        {"scan \"%d\\A B\"", "d:", {"<scan>", "<d:\\A B>"}},
        {"scan %d", "d:", {"<scan>", "<d:>"}},
    };
    for (const Case& c : cases) {
        CommandLine command(c.templ);
        ASSERT_TRUE(command.ReplaceFirst("%d", c.value)) << c.templ;
        EXPECT_EQ(command.Words(mark), c.want) << c.templ;
    }
    // Two values in one word: each with the text behind it.
    CommandLine two("copy %f+%t.BAK");
    two.ReplaceFirst("%f", "a:\\X");
    two.ReplaceFirst("%t", "b:\\Y");
    // A piece runs from the start of a value to the next value or the end of the word, so the plus
    // sign goes with the first path.
    EXPECT_EQ(two.Words(mark), (Words{"<copy>", "<a:\\X+><b:\\Y.BAK>"}));
}

} // namespace
} // namespace shelfmap
