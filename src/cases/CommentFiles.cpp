#include "cases/MRecordBase.h"

#include "cases/SanitizeText.h"
#include "platform/FileIO.h"
#include "platform/RichDocFile.h"
#include "platform/Rtf.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <cstdlib>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tovex {

namespace fs = std::filesystem;

namespace {

// A plain file name: nothing in it can lead out of its folder.
bool isPlainName(const std::string& name)
{
    return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

} // namespace

std::optional<std::string> MRecordBase::CommentFileName(const std::string& remarkFile)
{
    if (!isPlainName(remarkFile))
        return std::nullopt;
    return remarkFile + ".rtf";
}

std::optional<fs::path> MRecordBase::CommentPath(const std::string& remarkFile) const
{
    auto name = CommentFileName(remarkFile);
    if (!name)
        return std::nullopt;
    return commentDir_ / *name;
}

fs::path MRecordBase::NewCommentFile(TRecordData& record) const
{
    record.remarkFile = FreeCommentName(record, fs::path());
    return commentDir_ / (record.remarkFile + ".rtf");
}

std::string MRecordBase::FreeCommentName(const TRecordData& record, const fs::path& also) const
{
    std::string stem = record.name;
    if (!isPlainName(stem) || stem.find('\'') != std::string::npos) {
        // Only a name read from a file of other software can get here; the
        // file name must stay inside the folder and be storable as it is.
        SanitizeText(stem, kNameMaxChars);
        std::erase(stem, '\0');
    }
    char moment[64];
    std::snprintf(moment, sizeof moment, "_%04d%02d%02d%02d%02d", record.date.year, record.date.month,
                  record.date.day, record.date.hour, record.date.minute);
    const std::string base = stem + moment;
    std::error_code ec;
    for (long k = -1;; ++k) {
        std::string candidate = k < 0 ? base : base + "_" + std::to_string(k);
        const std::string file = candidate + ".rtf";
        if (!fs::exists(fs::symlink_status(commentDir_ / file, ec)) && (also.empty() || !fs::exists(fs::symlink_status(also / file, ec))))
            return candidate;
    }
}

fs::path MRecordBase::ClaimCommentFile(TRecordData& record, const std::string& rtf)
{
    std::error_code ec;
    fs::create_directories(commentDir_, ec);
    // Creating the file exclusively claims its name: another process that
    // picked the same name moves on to the next one.
    fs::path path;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        path = NewCommentFile(record);
        if (CreateRtfFile(path, rtf, true))
            return path;
        if (!fs::exists(fs::symlink_status(path, ec)))
            break; // the folder cannot be written
    }
    lastError_ = "无法写入评语文件：" + path.string() + "\n请检查 Tovex_f 文件夹是否可写、磁盘是否已满。";
    return {};
}

int MRecordBase::InsertCaseWithComment(TRecordData& record, const RichDoc& comment)
{
    const StoreUse use(use_);
    if (!Writable() || !Connect())
        return -1;
    const fs::path path = ClaimCommentFile(record, writeRtf(comment));
    if (path.empty()) {
        const std::string why = lastError_;
        AbortBatch();
        lastError_ = why;
        return -1;
    }
    std::error_code ec;
    const int id = InsertCase(record);
    if (id == -1 || !Disconnect()) {
        const std::string why = lastError_;
        AbortBatch();
        fs::remove(path, ec);
        lastError_ = why.starts_with("无法保存案例！") ? why : "无法保存案例！\n" + why;
        return -1;
    }
    return id;
}

bool ReadCommentText(const fs::path& path, std::string& text)
{
    text.clear();
    std::error_code ec;
    // A link is not followed: it could lead out of the data folder.
    if (!fs::is_regular_file(fs::symlink_status(path, ec)))
        return false;
    RichDoc doc;
    std::string error;
    if (!loadRichDoc(path, CharFormat{}, doc, error))
        return false;
    text = doc.plainText();
    return true;
}

// Comment files are written in bulk (imports, rebuilds), so without a flush
// to the disk per file; a temporary file of a fresh name (never a link or
// anything else already there) keeps a half-written file from ever appearing
// under the real one, and the rename replaces whatever is at path.
bool MRecordBase::WriteCommentFile(const fs::path& path, const std::string& text)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const std::string rtf = writeRtf(RichDoc::fromPlainText(text, CharFormat{}));
    std::string temp = (path.parent_path() / ".comment.part-XXXXXX").string();
    const int fd = ::mkstemp(temp.data());
    bool ok = fd >= 0 && ::fchmod(fd, 0644) == 0;
    for (std::size_t done = 0; ok && done < rtf.size();) {
        const ssize_t n = ::write(fd, rtf.data() + done, rtf.size() - done);
        ok = n > 0 || (n < 0 && errno == EINTR);
        done += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    ok = fd >= 0 && ::close(fd) == 0 && ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        if (fd >= 0)
            ::unlink(temp.c_str());
        lastError_ = "无法写入评语文件：" + path.string();
    }
    return ok;
}

bool MRecordBase::WriteCommentRtf(const fs::path& path, std::string_view rtf)
{
    if (path.parent_path() != commentDir_) {
        lastError_ = "评语文件不在评语文件夹里，无法写入：" + path.string();
        return false;
    }
    std::error_code ec;
    fs::create_directories(commentDir_, ec);
    return writeFileAtomic(path, rtf, lastError_, false);
}

bool MRecordBase::CreateCommentFile(const fs::path& path, const std::string& text)
{
    return CreateRtfFile(path, writeRtf(RichDoc::fromPlainText(text, CharFormat{})), false);
}

bool MRecordBase::CreateRtfFile(const fs::path& path, const std::string& rtf, bool sync)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < rtf.size()) {
        ssize_t n = ::write(fd, rtf.data() + done, rtf.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bool ok = done == rtf.size() && (!sync || ::fsync(fd) == 0);
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        std::error_code ec;
        fs::remove(path, ec);
    }
    return ok;
}

bool MRecordBase::RebuildCommentFiles()
{
    const StoreUse use(use_);
    if (ReadPrimaryId() == -1)
        return false;
    std::vector<std::pair<fs::path, std::string>> missing;
    std::error_code ec;
    bool ok = ForEachCase([&](const TRecordData& record) {
        auto path = CommentPath(record.remarkFile);
        if (path && !fs::exists(*path, ec))
            missing.emplace_back(*path, record.remarkText);
        return true;
    });
    for (const auto& [path, text] : missing)
        ok = ok && WriteCommentFile(path, text); // the first failure stops, with its reason
    return ok;
}

// Cleans the texts of a converted case. A changed name gives the case a new
// comment file name, free both in the comment folder and among the files
// the conversion has staged so far.
bool MRecordBase::CleanCase(TRecordData& record)
{
    SanitizeText(record.placeName, kPlaceMaxChars);
    SanitizeText(record.className, kClassMaxChars);
    bool changed = SanitizeText(record.name, kNameMaxChars);
    if (changed)
        record.remarkFile = FreeCommentName(record, StagingDir());
    return changed;
}

} // namespace tovex
