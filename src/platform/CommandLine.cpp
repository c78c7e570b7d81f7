/*
 * Holds a command line as a row of pieces, each marked as template text or inserted value. Append
 * and ReplaceFirst add value pieces, and both the placeholder search and the quote and blank
 * handling pass over these. Words walks the row once and carries the open word and quote from
 * piece to piece, so one word can be built from several pieces.
 */
#include "platform/CommandLine.h"

namespace shelfmap {

CommandLine::CommandLine(std::string_view text) {
    if (!text.empty()) pieces_.push_back({std::string(text), false});
}

CommandLine& CommandLine::Append(std::string_view value) {
    pieces_.push_back({" ", false});
    pieces_.push_back({std::string(value), true});
    return *this;
}

bool CommandLine::ReplaceFirst(std::string_view placeholder, std::string_view value) {
    // An empty placeholder would be found at position 0 and put the value in front of the
    // template.
    if (placeholder.empty()) return false;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i].value) continue;
        const size_t at = pieces_[i].text.find(placeholder);
        if (at == std::string::npos) continue;
        std::string after = pieces_[i].text.substr(at + placeholder.size());
        pieces_[i].text.resize(at);
        // Replacing %f in "view %f --to %t" leaves three pieces: "view ", the value and " --to
        // %t". The last is template text again, so a later call still finds %t in it.
        pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                       {Piece{std::string(value), true}, Piece{std::move(after), false}});
        return true;
    }
    return false;
}

std::string CommandLine::Text() const {
    std::string text;
    for (const Piece& piece : pieces_)
        text += piece.text;
    return text;
}

std::vector<std::string>
CommandLine::Words(const std::function<std::string(const std::string&)>& translate) const {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    // Where each value starts in the word. A value and the template text behind it up to the next
    // value are translated as one ("%d\SUB" with a drive is one drive path), the text in front
    // of the first value as it is ("--file=%f"); a word without values is translated whole.
    std::vector<size_t> valueStarts;
    char quote = 0;
    auto finish = [&] {
        if (!inWord) return;
        if (!translate) {
            words.push_back(word);
        } else if (valueStarts.empty()) {
            words.push_back(translate(word));
        } else {
            // With "--out=", the value "A:" and then "\SUB", valueStarts is {6}: "--out=" is kept
            // and "A:\SUB" is translated in one call.
            std::string translated = word.substr(0, valueStarts.front());
            for (size_t k = 0; k < valueStarts.size(); ++k) {
                const size_t end = k + 1 < valueStarts.size() ? valueStarts[k + 1] : word.size();
                translated += translate(word.substr(valueStarts[k], end - valueStarts[k]));
            }
            words.push_back(std::move(translated));
        }
        word.clear();
        valueStarts.clear();
        inWord = false;
    };
    for (const Piece& piece : pieces_) {
        if (piece.value) {
            valueStarts.push_back(word.size());
            word += piece.text;
            // Set for an empty value too, so Append("") still gives a word of its own.
            inWord = true;
            continue;
        }
        for (char c : piece.text) {
            if (quote != 0) {
                if (c == quote) {
                    quote = 0;
                } else {
                    word += c;
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
                // A pair of quotes with nothing between them counts as an empty word.
                inWord = true;
            } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                finish();
            } else {
                word += c;
                inWord = true;
            }
        }
    }
    // No blank follows the last word. A quote left open ends here too, and its text is kept.
    finish();
    return words;
}

} // namespace shelfmap
