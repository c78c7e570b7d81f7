#pragma once
// The shown names of a catalog's files in one text, for the quick search field, whose every
// keystroke searches the whole catalog again. A search pass reads each name where the catalog
// keeps it (the record, its slot, the text store: three places far apart); here the names lie
// one after another, each ASCII name lowered, so that a part of a name is looked for in one
// sweep of memory (memmem) and only the names it occurs in are looked at.
//
// It answers what the search pass answers (search/SearchPass.h) for the patterns NamePattern
// calls one ASCII run ("*foo*", "*.txt", "ab*", "readme"), with long names and no bounds: an ASCII
// name matches when its lowered form holds the run (NamePattern::OneAsciiRun), and a name beyond
// ASCII is few and is matched by the pass's own test. Every other pattern walks the records.
//
// The index follows the catalog: it watches the catalog's file records (FileListObserver) and
// forgets itself when one is deleted or changed; a catalog with files added, or with Long Names
// switched, no longer Fits it either. Build makes it again.

#include "catalog/Catalog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace shelfmap {

class NameText final : public FileListObserver {
public:
    explicit NameText(Catalog& catalog);
    ~NameText() override;
    NameText(const NameText&) = delete;
    NameText& operator=(const NameText&) = delete;

    // Takes the shown names of the catalog's files as they are now (with long names only).
    void Build();
    // The same a piece at a time, for a caller that lets events run between the pieces and holds
    // the catalog busy meanwhile: Start, then Continue until it answers true. A record deleted or
    // changed meanwhile stops the making (Building turns false).
    void Start();
    bool Continue(size_t records);
    bool Building() const { return building_; }
    // Drops what it holds, and a making in progress.
    void Forget();
    // Whether it holds the catalog's names as they are now.
    bool Fits() const;

    void RemoveFileRecord(const FileRecord* record) override;
    void FileRecordChanged(const FileRecord* record) override;

    // What a pass reads of it. Ordinals number every file record in catalog order, directories
    // included, as a pass counts the records it tested.
    struct Entry {
        uint32_t ordinal;
        const FileRecord* record;
        int64_t size; // its shown size, which the statistics of a pass add up
    };
    const std::string& Text() const { return text_; }
    // The ASCII names: each one's entry and where its lowered name begins in Text(), each
    // after a NUL and followed by one; one more start than names, where a next one would begin.
    const std::vector<Entry>& AsciiNames() const { return ascii_; }
    const std::vector<uint32_t>& Starts() const { return starts_; }
    // The files whose names are beyond ASCII (or hold a NUL, as an 8.3 field may).
    const std::vector<Entry>& OtherNames() const { return others_; }
    // Every file record counted.
    uint32_t Records() const { return records_; }

private:
    Catalog& catalog_;
    bool building_ = false;
    RecordRange<FileRecord>::Iterator next_{nullptr};
    bool built_ = false;
    bool longNames_ = false;
    uint32_t fileCount_ = 0;
    uint32_t nextId_ = 0;
    uint32_t records_ = 0;
    std::string text_; // "\0name\0name\0...\0"
    std::vector<Entry> ascii_;
    std::vector<uint32_t> starts_;
    std::vector<Entry> others_;
};

} // namespace shelfmap
