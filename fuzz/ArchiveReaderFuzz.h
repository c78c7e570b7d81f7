#pragma once
// Shared body of the archive reader fuzz targets: the input is an archive; the reader's parser
// runs over it and every member it reports must be sound, and must fit a record once shortened;
// its real name must be one the catalog's extensions take.
#include "archives/ArchiveReaders.h"
#include "archives/MemberNameText.h"
#include "archives/MemberRecording.h"
#include "catalog/RecordExtensions.h"

#include <cstdint>
#include <cstdlib>

namespace shelfmap::fuzz {

inline void Check(bool condition) {
    if (!condition) std::abort();
}

class CheckingSink final : public MemberSink {
public:
    explicit CheckingSink(size_t inputSize) : inputSize_(inputSize) {}
    void Member(const ArchiveMember& member) override {
        const std::string& name = member.name;
        // Names come from the input and end at a NUL.
        Check(name.size() <= inputSize_ && name.find('\0') == std::string::npos);
        Check(ShortenMemberName(name).size() <= kMaxMemberName);
        const std::string realName = RealMemberName(member);
        Check(realName.size() <= RecordExtensions::kMaxName && realName.find('\0') == std::string::npos);
        Check(member.nameIsUtf8 || IsWellFormedUtf8(realName));
        // Every member header takes input bytes, so there are never more members than bytes.
        Check(++members_ <= inputSize_);
    }

private:
    size_t inputSize_;
    size_t members_ = 0;
};

inline int RunParser(void (*parse)(ByteSource&, MemberSink&), const uint8_t* data, size_t size) {
    MemoryByteSource source(data, size);
    CheckingSink sink(size);
    parse(source, sink);
    return 0;
}

} // namespace shelfmap::fuzz
