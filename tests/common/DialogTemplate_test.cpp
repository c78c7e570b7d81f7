/*
 * Feeds ParseDialogTemplate one template from the source tree and several inline texts, then
 * checks the parsed fields or the error message. A good template gives a result that tests true. A
 * bad one gives an empty result and a message, which names the line when a line is at fault. The
 * table of bad templates drives one parameterized test.
 */
#include "common/DialogTemplate.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace shelfmap {
namespace {

// Binary mode hands the parser the file's bytes unchanged. A file that does not open gives an
// empty text, which the parser refuses with "no dialog line".
std::string ReadSource(const std::string& relative) {
    std::ifstream in(test::SourcePath(relative), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DialogTemplate, StatusDialogTemplateReads) {
    std::string error;
    auto parsed = ParseDialogTemplate(ReadSource("src/resources/dialogs/STATUSDLG.dlg"), &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->name, "STATUSDLG");
    EXPECT_EQ(parsed->rect.x, 38);
    EXPECT_EQ(parsed->rect.w, 175);
    EXPECT_EQ(parsed->rect.h, 67);
    EXPECT_TRUE(parsed->HasStyle("caption"));
    EXPECT_FALSE(parsed->HasStyle("sysmenu"));
    // This has to stop the test on a mismatch, because front() and back() below need a list that
    // is not empty.
    ASSERT_EQ(parsed->controls.size(), 14u);
    const ControlTemplate& bar = parsed->controls.front();
    EXPECT_EQ(bar.id, 101);
    EXPECT_EQ(bar.kind, ControlKind::OwnerButton);
    const ControlTemplate& cancel = parsed->controls.back();
    EXPECT_EQ(cancel.id, 2);
    EXPECT_EQ(cancel.kind, ControlKind::Button);
    EXPECT_EQ(cancel.text, "Cancel");
    EXPECT_EQ(cancel.rect.x, 133);
    EXPECT_EQ(cancel.rect.h, 20);
}

TEST(DialogTemplate, QuotedTextsKeepBlanksAndEscapes) {
    auto parsed = ParseDialogTemplate("dialog D 1 2 3 4 \"A \\\"b\\\" \\\\ c\"\n"
                                      "# a comment\n\n"
                                      "control -1 ltext 0 0 10 8 \"two  blanks\" noprefix\n");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->caption, "A \"b\" \\ c");
    EXPECT_EQ(parsed->controls.at(0).text, "two  blanks");
    EXPECT_TRUE(parsed->controls.at(0).HasStyle("noprefix"));
}

struct BadTemplate {
    const char* text;
    const char* error;
};

class DialogTemplateErrors : public ::testing::TestWithParam<BadTemplate> {};

TEST_P(DialogTemplateErrors, NameTheLineAndTheFault) {
    std::string error;
    EXPECT_FALSE(ParseDialogTemplate(GetParam().text, &error));
    EXPECT_EQ(error, GetParam().error);
}

// Lines count from 1, and the empty text has no line to name. A size of "x" is no number while -5
// is one out of range, so they get different messages. The id "1x" is refused whole, not read as
// 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogTemplateErrors,
    ::testing::Values(
        BadTemplate{"", "no dialog line"},
        BadTemplate{"control 1 ltext 0 0 1 1 \"\"", "line 1: control before the dialog line"},
        BadTemplate{"dialog D 0 0 10 10 \"\"\ncontrol 1 slider 0 0 1 1 \"\"",
                    "line 2: unknown control kind 'slider'"},
        BadTemplate{"dialog D 0 0 10 10 \"\"\ncontrol 1 ltext 0 0 1 1 \"x\" tabstopp",
                    "line 2: unknown style 'tabstopp'"},
        BadTemplate{"dialog D 0 0 10 x \"\"", "line 1: position and size must be four numbers"},
        BadTemplate{"dialog D 0 0 10 -5 \"\"", "line 1: position or size out of range"},
        BadTemplate{"dialog D 0 0 10 10 \"open", "line 1: text without closing quote"},
        BadTemplate{"dialog D 0 0 10 10 \"\"\ncontrol 1x ltext 0 0 1 1 \"\"",
                    "line 2: control id must be a number from -1 to 65535"},
        BadTemplate{"dialog D 0 0 10 10 \"\"\ndialog E 0 0 10 10 \"\"", "line 2: second dialog line"},
        BadTemplate{"dialog D 0 0 10 10 \"\"\ncontrol 1 ltext 0 0 1 1",
                    "line 2: expected: control id kind x y w h \"text\" [style ...]"},
        BadTemplate{"window D 0 0 10 10 \"\"", "line 1: line must start with 'dialog' or 'control'"}));

} // namespace
} // namespace shelfmap
