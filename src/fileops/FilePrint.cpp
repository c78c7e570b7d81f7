/*
 * Feeds a regular file to a print job block by block, turning CR LF pairs into line ends and
 * counting the bytes used for the progress. Once the job has started, each way out of the loop
 * leads through NewPage and EndJob to true, a cancel included.
 */
#include "fileops/FilePrint.h"

#include "common/Progress.h"
#include "common/Texts.h"
#include "platform/UniqueFd.h"
#include "print/PrintJob.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shelfmap {

bool PrintFile(const std::string& linuxPath) {
    const UniqueFd file(open(linuxPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    // Checked on the open descriptor, so the type and size belong to the very file being read.
    if (!file.Valid() || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    const uint64_t size = static_cast<uint64_t>(status.st_size);
    PrintJob job = PrintJob::StartJob(LoadText(TextId::FilePrintTitle));
    job.SetStatusTitle(LoadText(TextId::FilePrintStatus));
    std::vector<char> block(kPrintBlock);
    uint64_t done = 0;
    for (;;) {
        if (!job.NotAborted()) break;
        ssize_t n = read(file.Get(), block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        // A read error ends the print like the end of the file.
        if (n < 0) n = 0;
        bool lineFeedTaken = false; // a pair split by the block's end is two characters
        for (ssize_t i = 0; i < n; ++i) {
            const char byte = block[size_t(i)];
            if (byte == '\r' && i + 1 < n && block[size_t(i + 1)] == '\n') {
                job.WriteLine("");
                // Counts both bytes, as the line feed's own turn only clears the flag: "a\r\nb"
                // counts 1, 3, 3, 4.
                done += 2;
                lineFeedTaken = true;
            } else {
                if (!lineFeedTaken) {
                    job.WriteText(std::string(1, byte));
                    ++done;
                }
                lineFeedTaken = false;
            }
            if (done > 0 && size > 0) job.ReportProgress(PercentOf(done, size));
        }
        // A file of exactly 1024 bytes takes a second read, which gives 0 and ends the loop.
        if (size_t(n) != kPrintBlock) break;
    }
    job.NewPage();
    job.EndJob();
    return true;
}

} // namespace shelfmap
