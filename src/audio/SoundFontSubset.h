#pragma once

#include "audio/MidiPrograms.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// A SoundFont 2 file as it would be with only some of its presets: the file's own bytes up to its
// preset data, then preset data of its own that holds those presets and their instruments alone.
// The samples stay where they are in the file and keep their numbers. A synthesiser builds its
// structures for every preset and instrument of a soundfont, and most of them are never played.
class SoundFontSubset
{
public:
    // Empty (isNull()) when the file is not a soundfont laid out as this can read it.
    static SoundFontSubset make(const QString &path, const MidiPrograms &programs);

    bool isNull() const { return m_presetData.isEmpty(); }
    std::int64_t size() const { return m_keptBytes + m_presetData.size(); }
    // The first `m_keptBytes` come from the file itself, with the RIFF size in them made right.
    std::int64_t keptBytes() const { return m_keptBytes; }
    std::uint32_t riffSize() const { return std::uint32_t(size() - 8); }
    const QByteArray &presetData() const { return m_presetData; }
    int presetCount() const { return m_presetCount; }

private:
    std::int64_t m_keptBytes = 0;
    QByteArray m_presetData; // the whole "LIST" chunk of type "pdta"
    int m_presetCount = 0;
};
