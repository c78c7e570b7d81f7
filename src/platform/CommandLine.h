#pragma once
// A command line for starting a program: its text, as the user reads it in messages, and the
// words it is started with. The text is split like a shell splits it: blanks separate words,
// single or double quotes keep blanks inside a word (the quotes themselves are dropped), and a
// backslash is an ordinary character (DOS paths are full of them). No other shell syntax
// exists: there is no shell.
//
// Text put in with Append or ReplaceFirst (a file name, a directory, a drive) is a value: it is
// never split or searched for quotes or placeholders, so it always stays inside one word.
//
//     CommandLine command("unzip -o");     // from the settings
//     command.Append("a:\\DIR\\ARCH.ZIP");  // words: unzip, -o, a:\DIR\ARCH.ZIP
//
//     CommandLine user("viewer --file=%f --to %t");
//     user.ReplaceFirst("%f", path);         // the first %f of the template only
//     user.ReplaceFirst("%t", target);

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace shelfmap {

class CommandLine {
public:
    CommandLine() = default;
    // A command line (or template) typed by the user or read from a settings file.
    explicit CommandLine(std::string_view text);

    // Adds a blank and one more word, taken as it is.
    CommandLine& Append(std::string_view value);
    // Replaces the first occurrence of placeholder in the template's own text (never inside a
    // value put in before) by value. False when the placeholder does not occur.
    bool ReplaceFirst(std::string_view placeholder, std::string_view value);

    // The command line as text: template and values joined as written.
    std::string Text() const;
    // The words. Each value inside a word, and each word that came from the template alone, can
    // be changed by translate (which gets the text and returns its replacement).
    std::vector<std::string>
    Words(const std::function<std::string(const std::string&)>& translate = {}) const;

private:
    struct Piece {
        std::string text;
        bool value = false;
    };
    std::vector<Piece> pieces_;
};

} // namespace shelfmap
