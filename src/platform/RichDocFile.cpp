/*
 * Connects document files to RichDoc. Loading reads the raw bytes, sniffs them for RTF, and
 * otherwise decodes them as a text file into paragraphs of one format. Each save renders the whole
 * document in memory first and hands the result to writeFileAtomic.
 */
#include "platform/RichDocFile.h"

#include "platform/DocExport.h"
#include "platform/FileIO.h"
#include "platform/Rtf.h"
#include "platform/TextEncoding.h"

namespace tovex {

bool loadRichDoc(const std::filesystem::path& path, const CharFormat& plainFormat, RichDoc& doc, std::string& error)
{
    std::string bytes;
    if (!readFileBytes(path, bytes, error))
        return false;
    // Once looksLikeRtf passes, readRtf's own check passes as well, so this branch only fails for
    // reasons readRtf finds in the content.
    if (looksLikeRtf(bytes))
        return readRtf(bytes, doc, error);
    doc = RichDoc::fromPlainText(textFileToUtf8(bytes), plainFormat);
    return true;
}

bool saveRtf(const std::filesystem::path& path, const RichDoc& doc, std::string& error)
{
    return writeFileAtomic(path, writeRtf(doc), error);
}

bool savePlainText(const std::filesystem::path& path, const RichDoc& doc, std::string& error)
{
    return writeFileAtomic(path, toPlainTextFile(doc), error);
}

bool saveHtml(const std::filesystem::path& path, const RichDoc& doc, std::string& error)
{
    // The file name without its extension is passed to toHtml with the document.
    return writeFileAtomic(path, toHtml(doc, path.stem().string()), error);
}

} // namespace tovex
