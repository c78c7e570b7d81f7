#include "search/NameText.h"

#include "catalog/RecordNames.h"

namespace shelfmap {

NameText::NameText(Catalog& catalog) : catalog_(catalog) {
    catalog_.AddFileListObserver(this);
}

NameText::~NameText() {
    catalog_.RemoveFileListObserver(this);
}

namespace {

// Lowers an ASCII name onto the end of text; false (text as it was) for a name with a byte beyond
// ASCII or a NUL, which the pass's own test matches.
bool AppendLowered(std::string& text, std::string_view name) {
    const size_t at = text.size();
    text.resize(at + name.size());
    char* out = text.data() + at;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || byte == 0) {
            text.resize(at);
            return false;
        }
        *out++ = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : c;
    }
    return true;
}

} // namespace

void NameText::Build() {
    Start();
    Continue(SIZE_MAX);
}

void NameText::Start() {
    Forget();
    if (!catalog_.longNames) return;
    text_.reserve(size_t(catalog_.fileCount) * 26);
    ascii_.reserve(catalog_.fileCount);
    starts_.reserve(size_t(catalog_.fileCount) + 1);
    text_ += '\0';
    next_ = catalog_.Files().begin();
    building_ = true;
}

bool NameText::Continue(size_t records) {
    if (!building_) return true;
    const auto end = catalog_.Files().end();
    for (size_t n = 0; n < records && next_ != end; ++n, ++next_) {
        const FileRecord& record = *next_;
        const uint32_t at = records_++;
        if (record.kind == FileKind::Directory) continue; // never found
        const size_t start = text_.size();
        if (AppendLowered(text_, RecordName(catalog_, record))) {
            ascii_.push_back({at, &record, RecordSize(catalog_, record)});
            starts_.push_back(static_cast<uint32_t>(start));
            text_ += '\0';
        } else {
            others_.push_back({at, &record, RecordSize(catalog_, record)});
        }
    }
    if (next_ != end) return false;
    building_ = false;
    // Offsets are 32 bits: a catalog whose names take 4 GB (some 150 million files) walks them.
    if (text_.size() >= UINT32_MAX) {
        Forget();
        return true;
    }
    starts_.push_back(static_cast<uint32_t>(text_.size()));
    longNames_ = true;
    fileCount_ = catalog_.fileCount;
    nextId_ = catalog_.nextId;
    built_ = true;
    return true;
}

bool NameText::Fits() const {
    return built_ && longNames_ == catalog_.longNames && fileCount_ == catalog_.fileCount &&
           nextId_ == catalog_.nextId;
}

void NameText::RemoveFileRecord(const FileRecord*) {
    Forget();
}

void NameText::FileRecordChanged(const FileRecord*) {
    Forget();
}

// Called for every record of a catalog being emptied: only the first call frees anything.
void NameText::Forget() {
    building_ = false;
    if (!built_ && text_.empty()) return;
    built_ = false;
    records_ = 0;
    std::string().swap(text_);
    std::vector<Entry>().swap(ascii_);
    std::vector<uint32_t>().swap(starts_);
    std::vector<Entry>().swap(others_);
}

} // namespace shelfmap
