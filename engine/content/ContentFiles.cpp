/*
 * Serves parsed JSON, asset checks and folder listings from one content folder, working each out
 * on first request and then answering from a map. A read resolves the relative path, loads the
 * bytes, parses them and moves the top-level format member out of the tree. Failures are
 * remembered like successes, so a file that appears on disk later goes unnoticed while its entry
 * stands. ForgetAllBut drops parsed files alone; asset answers and listings last as long as the
 * object.
 */
#include "engine/content/ContentFiles.h"
#include "engine/content/ContentJson.h"
#include "engine/content/ContentLimits.h"
#include "engine/content/ContentPaths.h"
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine
{

namespace fs = std::filesystem;

ContentFiles::ContentFiles(std::string contentDir) : m_dir(std::move(contentDir)) {}

/// The whole file as text, read with one open, one status, reads and one close: a stream's
/// seeks, syncs and size look-up were each another call into the page's file system on the web.
static bool ReadWhole(const std::string& path, std::string& text, ContentFile& file)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        file.error = "cannot read the file";
        return false;
    }
    struct stat st{};
    // Only a regular file has a size the loop below can fill; a directory or a pipe fails here
    // with the general message.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    uintmax_t size = ok ? static_cast<uintmax_t>(st.st_size) : 0;
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (ok && size > kMaxContentFileBytes)
    {
        file.error = "the file has " + std::to_string(size) + " bytes; a content file may have at most " +
                     std::to_string(kMaxContentFileBytes);
        ::close(fd);
        return false;
    }
    if (ok)
    {
        text.assign(static_cast<size_t>(size), '\0');
        size_t done = 0;
        while (ok && done < text.size())
        {
            // One call may return fewer bytes than asked, so each round goes on from done until
            // the measured size is reached.
            ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            // Zero means the file shrank after fstat; failing keeps the zero-filled tail away from
            // the parser. An empty file skips the loop and succeeds with empty text.
            ok = n > 0;
            if (ok)
                done += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    if (!ok)
        file.error = "cannot read the file";
    return ok;
}

static void ParseInto(const std::string& path, ContentFile& file)
{
    std::string text;
    if (!ReadWhole(path, text, file))
        return;
    // Set before parsing, so a file with bad JSON still has its length.
    file.bytes = text.size();
    // Designers may leave // and /* */ comments in content files.
    file.parsed = ParseContentJson(text, file.json, file.error, &file.names);
    // The version is the file's, not part of what it builds: the loader reads it from here.
    if (file.parsed && file.json.is_object())
        if (auto format = file.json.find("format"); format != file.json.end())
        {
            file.format = std::move(*format);
            file.json.erase(format);
        }
}

const ContentFile& ContentFiles::Read(const std::string& relative)
{
    auto it = m_files.find(relative);
    if (it != m_files.end())
        return *it->second;
    auto file = std::make_unique<ContentFile>();
    std::string resolved, why;
    if (ResolveContentPath(m_dir, relative, resolved, why))
    {
        // Says only that the path resolved. If reading or parsing then fails, parsed stays false
        // and error holds the reason; ContentBuild::Enter reports the two cases differently.
        file->found = true;
        ParseInto(resolved, *file);
    }
    else
        file->error = why;
    // The map owns the file through a pointer, so the returned reference survives later insertions
    // and dies only with its entry.
    return *m_files.emplace(relative, std::move(file)).first->second;
}

// Resolves the path without parsing anything: a template with bad JSON still exists.
bool ContentFiles::Exists(const std::string& relative)
{
    std::string resolved, why;
    return ResolveContentPath(m_dir, relative, resolved, why);
}

bool ContentFiles::AssetExists(const std::string& kind, const std::string& name)
{
    std::string key = kind + ":" + name;
    auto it = m_assets.find(key);
    if (it != m_assets.end())
        return it->second;
    // A kind that matches no branch keeps false, and that answer is cached too.
    bool found = false;
    std::string why;
    // Sprites, clips and fonts are found as the game finds them at run time, inside their folder.
    if (kind == "template")
        found = CheckContentPath(name).empty() && Exists("templates/" + name + ".json");
    else if (kind == "sprite")
        found = !ResolveAssetFile(m_dir + "/sprites", name, {".svg", ".png"}, why).empty();
    else if (kind == "clip")
        found = !ResolveAssetFile(m_dir + "/audio", name, {".ogg", ".wav"}, why).empty();
    else if (kind == "font")
        found = !ResolveAssetFile(m_dir + "/fonts", name, {".ttf", ".otf"}, why).empty();
    m_assets.emplace(key, found);
    return found;
}

// Walks both names in step, comparing digit runs as numbers. For "level2.json" and "level10.json"
// the letters match, then "2" is shorter than "10", so the first sorts earlier.
bool NumberOrderLess(const std::string& a, const std::string& b)
{
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
    {
        if (digit(a[i]) && digit(b[j]))
        {
            size_t ei = i, ej = j;
            while (ei < a.size() && digit(a[ei]))
                ++ei;
            while (ej < b.size() && digit(b[ej]))
                ++ej;
            // Leading zeros do not count: "07" and "7" are the same number.
            size_t si = i, sj = j;
            // Stops one short of the run's end, so "000" becomes "0" and not an empty run.
            while (si + 1 < ei && a[si] == '0')
                ++si;
            while (sj + 1 < ej && b[sj] == '0')
                ++sj;
            std::string_view na(a.data() + si, ei - si), nb(b.data() + sj, ej - sj);
            // Without leading zeros the longer run is the larger number, and equal lengths compare
            // as text. Nothing is converted, so a run of any length cannot overflow.
            if (na.size() != nb.size())
                return na.size() < nb.size();
            if (na != nb)
                return na < nb;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // One name ran out first and is the lesser: "a" comes before "ab".
    if (i < a.size() || j < b.size())
        return j < b.size();
    // Names equal but for leading zeros fall back to plain text, "07" before "7", so only
    // identical names tie and the sorted order is fixed.
    return a < b;
}

bool ContentFiles::ListFolder(const std::string& relative, std::vector<std::string>& files, std::string& why)
{
    auto it = m_folders.find(relative);
    if (it == m_folders.end())
    {
        Listing listing;
        std::string folder;
        if (ResolveContentFolder(m_dir, relative, folder, listing.why))
        {
            std::vector<std::string> names;
            std::error_code ec;
            for (fs::directory_iterator d(folder, ec), end; !ec && d != end; d.increment(ec))
            {
                std::string name = d->path().filename().string();
                // Hidden files are an editor's or a system's, not content.
                if (name.size() > 5 && name[0] != '.' && d->path().extension() == ".json" &&
                    !d->is_directory(ec))
                    names.push_back(name);
            }
            // A walk that broke off yields no files at all, not a partial list.
            if (ec)
                listing.why = "cannot list the folder '" + relative + "': " + ec.message();
            else
            {
                std::sort(names.begin(), names.end(), NumberOrderLess);
                // The folder is put back in front, so that an entry such as "levels/jungle/2.json"
                // can go straight to Read.
                for (const std::string& n : names)
                    listing.files.push_back(relative + "/" + n);
                listing.ok = true;
            }
        }
        it = m_folders.emplace(relative, std::move(listing)).first;
    }
    // Overwrites what the caller passed in; after a failure the list is empty.
    files = it->second.files;
    why = it->second.why;
    return it->second.ok;
}

void ContentFiles::ForgetAllBut(const std::string& folder)
{
    // The added slash keeps "levels/ab/1.json" from counting as part of "levels/a".
    std::erase_if(m_files, [&](const auto& file) { return file.first.rfind(folder + "/", 0) != 0; });
}

} // namespace engine
