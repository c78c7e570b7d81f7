#include "search/NamePattern.h"

#include <algorithm>
#include <cstring>

namespace shelfmap {

NamePattern::NamePattern(std::string_view pattern) {
    std::vector<int32_t> folded;
    FoldToCodePoints(pattern, folded);
    Parse(folded);

    everyName_ = true;
    size_t stars = 0;
    bool literalsOnly = true;
    for (size_t i = 0; i < tokens_.size(); ++i) {
        if (tokens_[i].kind == TokenKind::Star) {
            ++stars;
            star_ = i;
        } else {
            everyName_ = false;
            if (tokens_[i].kind != TokenKind::Literal) literalsOnly = false;
        }
    }
    oneStar_ = stars == 1 && literalsOnly;

    const auto asciiLiteral = [](const Token& t) { return t.kind == TokenKind::Literal && t.code < 0x80; };
    if (!tokens_.empty() && asciiLiteral(tokens_.front())) head_ = tokens_.front().code;
    if (!tokens_.empty() && tokens_.back().kind == TokenKind::Literal) {
        const Token& last = tokens_.back();
        lastKind_ = last.code < 0x80 ? EndKind::Ascii : EndKind::Wide;
        last_ = last.code;
        if (lastKind_ == EndKind::Ascii && tokens_.size() >= 2 && asciiLiteral(tokens_[tokens_.size() - 2]))
            beforeLast_ = tokens_[tokens_.size() - 2].code;
    }
    FindLiteralRuns();
}

void NamePattern::FindLiteralRuns() {
    if (everyName_) return;
    bool ascii = true;
    std::string run;
    for (const Token& token : tokens_) {
        if (token.kind == TokenKind::Star) {
            if (!run.empty()) runTexts_.push_back(std::move(run));
            run.clear();
        } else if (token.kind == TokenKind::Literal) {
            ascii = ascii && token.code < 0x80;
            run += static_cast<char>(token.code); // read only when every literal is ASCII
        } else {
            runTexts_.clear();
            return;
        }
    }
    if (!run.empty()) runTexts_.push_back(std::move(run));
    anchoredHead_ = tokens_.front().kind != TokenKind::Star;
    anchoredTail_ = tokens_.back().kind != TokenKind::Star;
    starless_ = std::none_of(tokens_.begin(), tokens_.end(),
                             [](const Token& t) { return t.kind == TokenKind::Star; });
    runs_ = ascii ? Runs::Ascii : Runs::NeverAscii;
}

std::vector<std::string> NamePattern::RequiredTexts() const {
    std::vector<std::string> texts;
    std::string run;
    for (const Token& token : tokens_) {
        if (token.kind == TokenKind::Literal) {
            AppendFoldedCode(static_cast<int32_t>(token.code), run);
        } else if (!run.empty()) {
            texts.push_back(std::move(run));
            run.clear();
        }
    }
    if (!run.empty()) texts.push_back(std::move(run));
    return texts;
}

// The folded pattern taken apart. A [ without its ] is a literal, as in the shell; a ] right
// after [ or [! belongs to the class; a - at either end of a class is a literal.
void NamePattern::Parse(const std::vector<int32_t>& folded) {
    const size_t n = folded.size();
    const auto code = [&](size_t i) { return static_cast<uint32_t>(folded[i]); };
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = code(i);
        if (c == '*') {
            if (tokens_.empty() || tokens_.back().kind != TokenKind::Star)
                tokens_.push_back({TokenKind::Star});
        } else if (c == '?') {
            tokens_.push_back({TokenKind::One});
        } else if (c == '\\' && i + 1 < n) {
            tokens_.push_back({TokenKind::Literal, false, code(++i)});
        } else if (c == '[') {
            size_t j = i + 1;
            const bool negated = j < n && (code(j) == '!' || code(j) == '^');
            if (negated) ++j;
            const size_t start = j;
            while (j < n && (code(j) != ']' || j == start))
                ++j;
            if (j >= n) {
                tokens_.push_back({TokenKind::Literal, false, c});
                continue;
            }
            Token token{TokenKind::Class, negated, 0, static_cast<uint32_t>(ranges_.size()), 0};
            for (size_t k = start; k < j; ++k) {
                uint32_t low = code(k);
                uint32_t high = low;
                if (k + 2 < j && code(k + 1) == '-') {
                    high = code(k + 2);
                    k += 2;
                }
                ranges_.push_back({low, high});
                ++token.count;
            }
            tokens_.push_back(token);
            i = j;
        } else {
            tokens_.push_back({TokenKind::Literal, false, c});
        }
    }
}

bool NamePattern::TokenTakes(const Token& token, uint32_t code) const {
    switch (token.kind) {
    case TokenKind::Literal:
        return token.code == code;
    case TokenKind::One:
        return true;
    case TokenKind::Class: {
        bool in = false;
        for (uint32_t r = token.first; r < token.first + token.count && !in; ++r)
            in = code >= ranges_[r].low && code <= ranges_[r].high;
        return in != token.negated;
    }
    case TokenKind::Star:
        break;
    }
    return false;
}

namespace {

// The name's folded code points, read either from an ASCII name lowered or from its folded form.
struct LoweredCodes {
    std::string_view lowered;
    size_t size() const { return lowered.size(); }
    uint32_t operator[](size_t i) const { return static_cast<unsigned char>(lowered[i]); }
};
struct FoldedCodes {
    const std::vector<int32_t>& codes;
    size_t size() const { return codes.size(); }
    uint32_t operator[](size_t i) const { return static_cast<uint32_t>(codes[i]); }
};

} // namespace

// The usual one-pass wildcard match: on a mismatch after a *, the * takes one character more and
// the rest is tried again from there. Only the last * needs to be remembered (every other token
// takes exactly one character), so the time stays within the product of the two lengths and no
// recursion can run deep.
template <typename Codes> bool NamePattern::MatchCodes(const Codes& codes) const {
    const size_t size = codes.size();
    if (oneStar_) {
        const size_t head = star_;
        const size_t tail = tokens_.size() - star_ - 1;
        if (size < head + tail) return false;
        for (size_t i = 0; i < head; ++i)
            if (codes[i] != tokens_[i].code) return false;
        for (size_t i = 0; i < tail; ++i)
            if (codes[size - tail + i] != tokens_[star_ + 1 + i].code) return false;
        return true;
    }
    size_t p = 0;
    size_t n = 0;
    size_t star = SIZE_MAX;
    size_t resume = 0;
    while (n < size) {
        if (p < tokens_.size() && tokens_[p].kind == TokenKind::Star) {
            star = p++;
            resume = n;
        } else if (p < tokens_.size() &&
                   (tokens_[p].kind == TokenKind::Literal ? tokens_[p].code == codes[n]
                                                          : TokenTakes(tokens_[p], codes[n]))) {
            ++p;
            ++n;
        } else if (star != SIZE_MAX) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < tokens_.size() && tokens_[p].kind == TokenKind::Star)
        ++p;
    return p == tokens_.size();
}

namespace {

// Copies name into `lowered` (room for name.size() bytes) lowered, eight bytes at a time; false
// as soon as a byte beyond ASCII shows, leaving `lowered` unfinished.
bool LowerAscii(std::string_view name, char* lowered) {
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    const size_t size = name.size();
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t bytes;
        std::memcpy(&bytes, name.data() + i, 8);
        if ((bytes & kHighBits) != 0) return false;
        bytes = LoweredBytes(bytes);
        std::memcpy(lowered + i, &bytes, 8);
    }
    unsigned char any = 0;
    for (; i < size; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        any |= c;
        lowered[i] = static_cast<char>(LoweredByte(c));
    }
    return any < 0x80;
}

} // namespace

// The literal runs against an ASCII name lowered byte by byte, which is its folded form: the
// first and last runs where they are anchored, then each run between them at its leftmost place
// after the one before. Leftmost is enough: a later place would leave the runs after it less room.
bool NamePattern::MatchLoweredRuns(std::string_view lowered) const {
    const size_t size = lowered.size();
    if (starless_) return lowered == runTexts_.front();
    size_t from = 0;
    size_t to = size;
    size_t first = 0;
    size_t end = runTexts_.size();
    if (anchoredHead_) {
        const std::string& head = runTexts_.front();
        if (!lowered.starts_with(head)) return false;
        from = head.size();
        ++first;
    }
    if (anchoredTail_) {
        const std::string& tail = runTexts_.back();
        if (size - from < tail.size() || !lowered.ends_with(tail)) return false;
        to = size - tail.size();
        --end;
    }
    for (size_t r = first; r < end; ++r) {
        const std::string& run = runTexts_[r];
        const size_t at = lowered.substr(0, to).find(run, from);
        if (at == std::string_view::npos) return false;
        from = at + run.size();
    }
    return true;
}

bool NamePattern::Matches(std::string_view name) const {
    if (everyName_) return true;
    // An ASCII name lowered byte by byte is its folded form. It is lowered into a buffer on the
    // stack (a long path into one per thread) while checking that it is ASCII throughout; a name
    // beyond ASCII may fold or compose anywhere and takes the folded way below.
    constexpr size_t kStackName = 256;
    char stack[kStackName];
    char* lowered = stack;
    if (name.size() > kStackName) {
        thread_local std::string longName;
        longName.resize(name.size());
        lowered = longName.data();
    }
    if (LowerAscii(name, lowered)) {
        const std::string_view folded(lowered, name.size());
        switch (runs_) {
        case Runs::Ascii:
            return MatchLoweredRuns(folded);
        case Runs::NeverAscii:
            return false;
        case Runs::None:
            break;
        }
        return MatchCodes(LoweredCodes{folded});
    }
    // Names beyond ASCII are few and reach here only past the quick refusals; one buffer per
    // thread keeps them from allocating.
    thread_local std::vector<int32_t> folded;
    FoldToCodePoints(name, folded);
    return MatchCodes(FoldedCodes{folded});
}

} // namespace shelfmap
