/*
 * Drops planned copies whose bytes repeat something already known. The list of known files starts
 * with the folder's items and grows by each copy that is kept, so one pass in drop order compares
 * a copy with both. Each entry carries its size, the text to report when it is repeated, and a
 * digest computed on first demand and cached.
 */
#include "ops/transfer_duplicates.h"

#include "core/cp932.h"
#include "core/file_digest.h"
#include "core/number_text.h"
#include "core/system_texts.h"
#include "ops/failure_summary.h"
#include "ops/folder_items.h"
#include "platform/platform.h"

#include <boost/format.hpp>

#include <optional>
#include <string>

namespace {

// A file a later one may repeat, hashed only once a file of its size comes.
class KnownFile {
public:
    KnownFile(std::filesystem::path path, platform::Links links, std::uint64_t size, std::string repeatedAs)
        : m_path(std::move(path)), m_links(links), m_size(size), m_repeatedAs(std::move(repeatedAs))
    {
    }

    std::uint64_t Size() const { return m_size; }
    const std::string& RepeatedAs() const { return m_repeatedAs; }
    const std::optional<Sha256Digest>& Digest()
    {
        // A separate flag marks the attempt, because a failed hash leaves the digest empty;
        // testing the digest alone would read an unreadable file again at each comparison.
        if (!m_hashed) {
            m_digest = Sha256OfFile(m_path, m_links);
            m_hashed = true;
        }
        return m_digest;
    }

private:
    std::filesystem::path m_path;
    platform::Links m_links;
    std::uint64_t m_size;
    // Why a file with these bytes is not copied.
    std::string m_repeatedAs;
    bool m_hashed = false;
    std::optional<Sha256Digest> m_digest;
};

bool SameBytes(KnownFile& known, KnownFile& candidate)
{
    if (known.Size() != candidate.Size()) {
        return false;
    }
    const std::optional<Sha256Digest>& knownDigest = known.Digest();
    const std::optional<Sha256Digest>& candidateDigest = candidate.Digest();
    // Two empty optionals compare equal, so without the presence checks two unreadable files of
    // one size would pass as duplicates.
    return knownDigest && candidateDigest && *knownDigest == *candidateDigest;
}

std::vector<KnownFile> ItemFiles(const FolderItems& items)
{
    std::vector<KnownFile> files;
    // The sizes the fill read: a file changed since is only hashed for nothing,
    // and what is no regular file never hashes at all.
    for (const FolderItem& item : items.All()) {
        if (!item.dataFile.Empty()) {
            files.emplace_back(item.dataFile.Path(), platform::Links::Refuse, item.size,
                               boost::str(boost::format(Text(SystemText::SameAsItem)) % FormatNumber(item.number, 4) %
                                          item.name));
        }
    }
    return files;
}

} // namespace

void SkipDuplicates(std::vector<PlannedCopy>& copies, const FolderItems& items, FailureSummary& skipped)
{
    std::vector<KnownFile> known = ItemFiles(items);
    std::vector<PlannedCopy> kept;
    kept.reserve(copies.size());
    for (PlannedCopy& copy : copies) {
        KnownFile candidate(copy.content, platform::Links::Follow, copy.size,
                            boost::str(boost::format(Text(SystemText::SameAsDroppedFile)) %
                                       NativePathToCp932Lossy(copy.source)));
        // Points into known, so it must be used before the push_back below, which may move the
        // elements.
        KnownFile* repeated = nullptr;
        for (KnownFile& file : known) {
            if (SameBytes(file, candidate)) {
                repeated = &file;
                break;
            }
        }
        if (repeated) {
            skipped.Skip(copy.source, repeated->RepeatedAs());
            continue;
        }
        // Only kept copies join the list: of three equal files A, B and C, both B and C are
        // reported as repeating A. A digest already computed moves along with the candidate.
        known.push_back(std::move(candidate));
        kept.push_back(std::move(copy));
    }
    copies = std::move(kept);
}
