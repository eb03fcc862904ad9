#pragma once

#include "audio/SoundFontSubset.h"

#include <memory>

struct _fluid_sfloader_t;
struct _fluid_hashtable_t;

// FluidSynth's soundfont loader reading a soundfont file as a SoundFontSubset of it, for the
// files registered here (others as they are), also later, when it loads an instrument's samples.
namespace SubsetSoundFontFiles {

// Reads `path` as `subset` from now on, until forget(path).
void show(const QByteArray &path, std::shared_ptr<const SoundFontSubset> subset);
void forget(const QByteArray &path);
// A loader with these file functions, to give the synthesiser (which then owns it).
_fluid_sfloader_t *newLoader(_fluid_hashtable_t *settings);

} // namespace SubsetSoundFontFiles
