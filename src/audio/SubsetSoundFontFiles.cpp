/*
 * Lets FluidSynth read a soundfont registered with show() as its SoundFontSubset: the file's bytes
 * up to keptBytes, with the RIFF size rewritten, then the subset's preset data. Files that are not
 * registered are read directly. openFile() looks the path up, and the Handle keeps its own shared
 * reference, so a handle opened before forget() still reads the subset. The position within a
 * subset is kept in the Handle, not in the FILE.
 */
#include "audio/SubsetSoundFontFiles.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex registryMutex;
// Function-local, so the map exists before first use; it is always accessed under registryMutex.
std::map<std::string, std::shared_ptr<const SoundFontSubset>> &registry()
{
    static std::map<std::string, std::shared_ptr<const SoundFontSubset>> files;
    return files;
}

struct Handle
{
    std::FILE *file = nullptr;
    std::shared_ptr<const SoundFontSubset> subset; // null: the file as it is
    std::int64_t position = 0;
};

void *openFile(const char *name)
{
    auto handle = std::make_unique<Handle>();
    {
        const std::lock_guard lock(registryMutex);
        const auto found = registry().find(name);
        if (found != registry().end())
            handle->subset = found->second;
    }
    handle->file = std::fopen(name, "rb");
    return handle->file ? handle.release() : nullptr;
}

int readFile(void *buffer, fluid_long_long_t count, void *opaque)
{
    auto *handle = static_cast<Handle *>(opaque);
    auto *to = static_cast<char *>(buffer);
    if (count < 0)
        return FLUID_FAILED;
    if (!handle->subset)
        return std::fread(to, 1, std::size_t(count), handle->file) == std::size_t(count) ? FLUID_OK : FLUID_FAILED;
    const SoundFontSubset &subset = *handle->subset;
    // A read past the subset's end fails rather than returning fewer bytes.
    if (count > subset.size() - handle->position)
        return FLUID_FAILED;
    const std::int64_t start = handle->position;
    // From the file itself, up to its preset data.
    const std::int64_t fromFile = std::clamp<std::int64_t>(subset.keptBytes() - start, 0, count);
    if (fromFile > 0) {
        // The FILE's position does not follow the subset's, so every read seeks first.
        if (fseeko(handle->file, off_t(start), SEEK_SET) != 0
            || std::fread(to, 1, std::size_t(fromFile), handle->file) != std::size_t(fromFile))
            return FLUID_FAILED;
        // The RIFF chunk's size, bytes 4 to 7, is the subset's.
        for (std::int64_t i = std::max<std::int64_t>(start, 4); i < std::min<std::int64_t>(start + fromFile, 8); ++i)
            to[i - start] = char((subset.riffSize() >> (8 * (i - 4))) & 0xff);
    }
    if (count > fromFile) {
        // This is the offset into the preset data, never negative because fromFile covered
        // everything below keptBytes.
        const std::int64_t inPresets = start + fromFile - subset.keptBytes();
        std::memcpy(to + fromFile, subset.presetData().constData() + inPresets, std::size_t(count - fromFile));
    }
    handle->position += count;
    return FLUID_OK;
}

int seekFile(void *opaque, fluid_long_long_t offset, int origin)
{
    auto *handle = static_cast<Handle *>(opaque);
    if (!handle->subset)
        return fseeko(handle->file, off_t(offset), origin) == 0 ? FLUID_OK : FLUID_FAILED;
    // SEEK_END counts from the subset's size, not the file's, and the new position must stay
    // between 0 and that size.
    const std::int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? handle->position : handle->subset->size();
    if (base + offset < 0 || base + offset > handle->subset->size())
        return FLUID_FAILED;
    handle->position = base + offset;
    return FLUID_OK;
}

fluid_long_long_t tellFile(void *opaque)
{
    auto *handle = static_cast<Handle *>(opaque);
    return handle->subset ? handle->position : ftello(handle->file);
}

int closeFile(void *opaque)
{
    auto *handle = static_cast<Handle *>(opaque);
    // The handle is freed even when fclose fails.
    const bool closed = std::fclose(handle->file) == 0;
    delete handle;
    return closed ? FLUID_OK : FLUID_FAILED;
}

} // namespace

void SubsetSoundFontFiles::show(const QByteArray &path, std::shared_ptr<const SoundFontSubset> subset)
{
    const std::lock_guard lock(registryMutex);
    registry()[path.toStdString()] = std::move(subset);
}

void SubsetSoundFontFiles::forget(const QByteArray &path)
{
    const std::lock_guard lock(registryMutex);
    registry().erase(path.toStdString());
}

fluid_sfloader_t *SubsetSoundFontFiles::newLoader(fluid_settings_t *settings)
{
    fluid_sfloader_t *loader = new_fluid_defsfloader(settings);
    // When the callbacks cannot be set, the loader is deleted and null is returned.
    if (loader && fluid_sfloader_set_callbacks(loader, openFile, readFile, seekFile, tellFile, closeFile) != FLUID_OK) {
        delete_fluid_sfloader(loader);
        return nullptr;
    }
    return loader;
}
