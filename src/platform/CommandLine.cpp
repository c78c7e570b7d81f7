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
    if (placeholder.empty()) return false;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i].value) continue;
        const size_t at = pieces_[i].text.find(placeholder);
        if (at == std::string::npos) continue;
        std::string after = pieces_[i].text.substr(at + placeholder.size());
        pieces_[i].text.resize(at);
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
    bool hasValue = false;
    char quote = 0;
    auto finish = [&] {
        if (!inWord) return;
        words.push_back(!hasValue && translate ? translate(word) : word);
        word.clear();
        inWord = hasValue = false;
    };
    for (const Piece& piece : pieces_) {
        if (piece.value) {
            word += translate ? translate(piece.text) : piece.text;
            inWord = hasValue = true;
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
                inWord = true;
            } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                finish();
            } else {
                word += c;
                inWord = true;
            }
        }
    }
    finish();
    return words;
}

} // namespace shelfmap
