#pragma once
// The pattern a search with long names matches names with: the whole name against the whole
// pattern, as `find -iname` does. * stands for any run of characters (dots included), ? for one
// character, [...] for one of a class ([a-z0-9], [!...] or [^...] for none of it), and a
// backslash takes the next character literally. Letters match in any case by Unicode case
// folding, and composed and decomposed forms alike (common/NameFold.h). So the extension is what
// follows the last dot: "*.gz" finds "backup.tar.gz", "*.JPEG" finds "holiday.jpeg", "readme*"
// finds "README" and "ReadMe.md", "übersicht*" finds "Übersicht 2024.txt".
//
// The DOS names keep the rule of the 8.3 world (search/PatternPart.h) when long names are off.

#include "common/NameFold.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shelfmap {

class NamePattern {
public:
    explicit NamePattern(std::string_view pattern);

    // No pattern, or nothing but stars: every name matches.
    bool MatchesEveryName() const { return everyName_; }

    // The quick answers, from the bytes a record keeps of its name (FileRecord::nameHead and
    // nameTail: the first byte; the byte before the last and the last, 0 where the name is
    // shorter). False when no name with these bytes can match. Only an ASCII byte of the name is
    // conclusive: a byte beyond ASCII may belong to a character that folds or composes to what the
    // pattern asks (the Kelvin sign folds to "k", "e" and a combining accent make "é").
    bool MayMatchHead(char head) const {
        return head_ == 0 || !IsAsciiByte(head) || LoweredByte(Byte(head)) == head_;
    }
    bool MayMatchTail(const char (&tail)[2]) const {
        if (lastKind_ == EndKind::Any || !IsAsciiByte(tail[1])) return true;
        // An ASCII last byte is a whole character, and stays one: a pattern that ends in a
        // character beyond ASCII cannot match it.
        if (lastKind_ == EndKind::Wide || LoweredByte(Byte(tail[1])) != last_) return false;
        return beforeLast_ == 0 || !IsAsciiByte(tail[0]) || LoweredByte(Byte(tail[0])) == beforeLast_;
    }
    bool MayMatch(char head, const char (&tail)[2]) const { return MayMatchHead(head) && MayMatchTail(tail); }

    bool Matches(std::string_view name) const;

    // What every name the pattern matches holds: each run of the pattern's literals (between its
    // stars, ?s and classes), folded and written as FoldToText writes a name, so that each is a
    // run of bytes of the matching name's FoldToText form. None when every name matches. The
    // name index looks names up by them.
    std::vector<std::string> RequiredTexts() const;

    // A pattern of one run of literals that all fold to ASCII, with or without a star on either
    // side ("*foo*", "*.txt", "ab*", "readme"): the run, folded, and whether it must begin and
    // end the name. An ASCII name matches such a pattern exactly when its ASCII-lowered form
    // holds the run so. False for every other pattern.
    bool OneAsciiRun(std::string_view& run, bool& head, bool& tail) const {
        if (runs_ != Runs::Ascii || runTexts_.size() != 1) return false;
        run = runTexts_.front();
        head = anchoredHead_;
        tail = anchoredTail_;
        return true;
    }
    // A pattern of literals and stars with a literal that folds beyond ASCII: no ASCII name
    // matches it.
    bool NeverMatchesAscii() const { return runs_ == Runs::NeverAscii; }

private:
    enum class TokenKind : uint8_t { Literal, One, Star, Class };
    struct Token {
        TokenKind kind;
        bool negated = false; // a class: none of its ranges
        uint32_t code = 0;    // a literal: its folded code point
        uint32_t first = 0;   // a class: its ranges, in ranges_
        uint32_t count = 0;
    };
    struct Range {
        uint32_t low;
        uint32_t high;
    };
    enum class EndKind : uint8_t { Any, Ascii, Wide };

    static bool IsAsciiByte(char c) { return static_cast<unsigned char>(c) < 0x80; }
    static unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

    void Parse(const std::vector<int32_t>& folded);
    void FindLiteralRuns();
    bool TokenTakes(const Token& token, uint32_t code) const;
    template <typename Codes> bool MatchCodes(const Codes& codes) const;
    bool MatchLoweredRuns(std::string_view lowered) const;

    std::vector<Token> tokens_;
    std::vector<Range> ranges_;
    bool everyName_ = false;
    // One star and literals around it: the literals before it begin the name, those after it end it.
    bool oneStar_ = false;
    size_t star_ = 0;
    uint32_t head_ = 0; // the folded first literal when it is ASCII, else 0
    EndKind lastKind_ = EndKind::Any;
    uint32_t last_ = 0;       // the folded last literal when it is ASCII
    uint32_t beforeLast_ = 0; // the one before it, when both are ASCII literals

    // A pattern of literals and stars alone ("*foo*", "read*", "*.gz", "report*final*.pdf"): its
    // runs of literals, folded, in the order they must appear. The first run begins the name
    // unless the pattern begins with a star, the last ends it unless the pattern ends with one,
    // and every other run is found leftmost after the one before. An ASCII name is matched so,
    // without backtracking, in its ASCII-lowered bytes.
    enum class Runs : uint8_t {
        None,       // other tokens too: the general rule
        Ascii,      // every literal folds to ASCII
        NeverAscii, // some literal folds beyond ASCII: no ASCII name has it
    };
    Runs runs_ = Runs::None;
    bool anchoredHead_ = false;
    bool anchoredTail_ = false;
    bool starless_ = false;
    std::vector<std::string> runTexts_;
};

} // namespace shelfmap
