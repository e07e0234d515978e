/*
 * File helpers for the case store's maintenance. They list a folder's .rtf comment files and copy
 * them into another folder. They also name and remove a database's -journal file, and roll back a
 * leftover journal by opening the database once through SqlDb.
 */
#include "cases/StoreFiles.h"

#include "cases/SqlDb.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace tovex {

namespace fs = std::filesystem;

namespace {

bool hasRtfExtension(const fs::path& p)
{
    std::string ext = p.extension().string();
    // Each byte goes through unsigned char before tolower, so ".RTF" and ".Rtf" both match, and
    // bytes above 127 are never passed as negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".rtf";
}

} // namespace

bool isRtfFile(const fs::directory_entry& entry)
{
    // A link is no comment file: it could lead out of the data folder.
    std::error_code ec;
    return hasRtfExtension(entry.path()) && entry.symlink_status(ec).type() == fs::file_type::regular;
}

std::vector<fs::path> rtfFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that cannot be read yields no files; an error partway through stops the listing
    // with the files found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isRtfFile(*it))
            files.push_back(it->path());
    return files;
}

bool copyInto(const std::vector<fs::path>& files, const fs::path& folder)
{
    std::error_code ec;
    // Files copied before a failure stay in the folder.
    for (const auto& f : files)
        if (!fs::copy_file(f, folder / f.filename(), fs::copy_options::overwrite_existing, ec))
            return false;
    return true;
}

fs::path withSuffix(const fs::path& p, const char* suffix)
{
    fs::path out = p;
    // += adds to the file name itself, unlike operator/, which would add a path element.
    out += suffix;
    return out;
}

void removeDatabaseFile(const fs::path& p)
{
    std::error_code ec;
    // Errors are ignored, so a missing file or journal is no failure.
    fs::remove(p, ec);
    fs::remove(withSuffix(p, "-journal"), ec);
}

void settleJournal(const fs::path& p)
{
    std::error_code ec;
    if (!fs::exists(withSuffix(p, "-journal"), ec))
        return;
    SqlDb db;
    TContentValues rows;
    // Opened read-write because rolling back the journal writes the database; the connection
    // closes when db goes out of scope.
    if (db.open(p, SqlDb::Mode::ReadWriteCreate))
        db.query("select count(*) from sqlite_master;", {}, rows);
}

} // namespace tovex
