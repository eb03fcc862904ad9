/*
 * Builds a SoundFont 2 preset-data list holding only the presets whose bank and program a
 * MidiPrograms asks for, plus the instruments those presets use. make checks the RIFF header,
 * walks the INFO, sdta and pdta lists, reads pdta into memory and splits it into its nine
 * fixed-size record arrays. Each Level checks that its header, bag, generator and modulator
 * indices rise and stay in range; presets are then chosen, their instruments renumbered in
 * ascending order, and Level::copy rewrites every index to its new position. The result keeps the
 * file up to pdta (m_keptBytes) and the new LIST in m_presetData; any malformed field gives a
 * default subset.
 */
#include "audio/SoundFontSubset.h"

#include <QFile>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The SoundFont bank number of percussion presets.
constexpr int drumBank = 128;
// The generator whose amount is an instrument index.
constexpr int instrumentGenerator = 41;

// Little-endian; e.g. bytes 34 12 give 0x1234.
std::uint32_t little(const char *p, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | std::uint8_t(p[i]);
    return value;
}

void putLittle(QByteArray &bytes, qsizetype at, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

// A sub-chunk of the preset data: its records of fixed size, the last one the list's end.
struct Records
{
    const char *data = nullptr;
    int size = 0;
    int count = 0;
    const char *at(int i) const { return data + qsizetype(i) * size; }
};

// The record size of each pdta sub-chunk, as the SoundFont 2 format fixes them.
constexpr std::array<std::pair<const char *, int>, 9> recordSizes{{{"phdr", 38}, {"pbag", 4}, {"pmod", 10},
                                                                   {"pgen", 4}, {"inst", 22}, {"ibag", 4},
                                                                   {"imod", 10}, {"igen", 4}, {"shdr", 46}}};

// Zones of one level (presets or instruments): headers pointing into bags, bags into generators
// and modulators. Copies the headers chosen, in their order, with what they point to.
struct Level
{
    Records headers, bags, modulators, generators;
    // 24 in a preset header, 20 in an instrument header.
    int bagField = 0; // offset of the bag number in a header

    bool valid() const
    {
        // At least one real header and the terminal one.
        if (headers.count < 2 || bags.count < 1 || modulators.count < 1 || generators.count < 1)
            return false;
        int lastBag = 0;
        for (int h = 0; h < headers.count; ++h) {
            // Rising and in range, so bag(h) to bag(h + 1) is a valid range for every real header.
            const int bag = int(little(headers.at(h) + bagField, 2));
            if (bag < lastBag || bag >= bags.count)
                return false;
            lastBag = bag;
        }
        int lastGenerator = 0, lastModulator = 0;
        // The same for bags into generators and modulators, so b + 1 is readable for any bag a
        // header owns.
        for (int b = 0; b < bags.count; ++b) {
            const int generator = int(little(bags.at(b), 2));
            const int modulator = int(little(bags.at(b) + 2, 2));
            if (generator < lastGenerator || generator >= generators.count || modulator < lastModulator
                || modulator >= modulators.count)
                return false;
            lastGenerator = generator;
            lastModulator = modulator;
        }
        return true;
    }
    int bag(int header) const { return int(little(headers.at(header) + bagField, 2)); }

    // The chosen headers (each below count - 1) with their bags, generators and modulators; a
    // generator `remapped` gets its amount through `map`.
    void copy(const std::vector<int> &chosen, int remapped, const std::map<int, int> &map, QByteArray out[4]) const
    {
        const auto append = [](QByteArray &to, const char *record, int size) { to.append(record, size); };
        for (int h : chosen) {
            QByteArray header(headers.at(h), headers.size);
            // The header now points at its first bag's new position, the number of bags written so
            // far.
            putLittle(header, bagField, std::uint32_t(out[1].size() / bags.size), 2);
            out[0] += header;
            for (int b = bag(h); b < bag(h + 1); ++b) {
                QByteArray zone(bags.at(b), bags.size);
                putLittle(zone, 0, std::uint32_t(out[3].size() / generators.size), 2);
                putLittle(zone, 2, std::uint32_t(out[2].size() / modulators.size), 2);
                out[1] += zone;
                // A bag's modulators run up to the next bag's first one.
                for (int m = int(little(bags.at(b) + 2, 2)); m < int(little(bags.at(b + 1) + 2, 2)); ++m)
                    append(out[2], modulators.at(m), modulators.size);
                for (int g = int(little(bags.at(b), 2)); g < int(little(bags.at(b + 1), 2)); ++g) {
                    QByteArray generator(generators.at(g), generators.size);
                    // With remapped -1 no generator matches, as operators are read unsigned.
                    if (int(little(generator.constData(), 2)) == remapped)
                        putLittle(generator, 2, std::uint32_t(map.at(int(little(generator.constData() + 2, 2)))), 2);
                    out[3] += generator;
                }
            }
        }
        // The list's end: the last header, pointing past the last bag, and empty end records.
        QByteArray end(headers.at(headers.count - 1), headers.size);
        // The terminal header, pointing past the last bag written, closes the list as the format
        // needs.
        putLittle(end, bagField, std::uint32_t(out[1].size() / bags.size), 2);
        out[0] += end;
        // The terminal bag points past the last generator and modulator written.
        QByteArray lastBag(bags.size, '\0');
        putLittle(lastBag, 0, std::uint32_t(out[3].size() / generators.size), 2);
        putLittle(lastBag, 2, std::uint32_t(out[2].size() / modulators.size), 2);
        out[1] += lastBag;
        // Terminal modulator and generator records, all zero.
        out[2] += QByteArray(modulators.size, '\0');
        out[3] += QByteArray(generators.size, '\0');
    }
};

void appendChunk(QByteArray &to, const char *id, const QByteArray &body)
{
    to.append(id, 4);
    QByteArray size(4, '\0');
    putLittle(size, 0, std::uint32_t(body.size()), 4);
    to += size;
    to += body;
}

} // namespace

SoundFontSubset SoundFontSubset::make(const QString &path, const MidiPrograms &programs)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // "RIFF", a size, then the form type "sfbk".
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "sfbk")
        return {};
    // INFO, sample data, preset data, in that order, as the format lays them out.
    std::int64_t at = 12;
    std::int64_t presetStart = -1;
    QByteArray presets;
    // Each list's 12-byte header: "LIST", its length, its type.
    for (const char *expected : {"INFO", "sdta", "pdta"}) {
        if (!file.seek(at))
            return {};
        const QByteArray header = file.read(12);
        if (header.size() != 12 || !header.startsWith("LIST") || header.mid(8, 4) != expected)
            return {};
        // The length counts the 4-byte type, so the body after it is length - 4 bytes.
        const std::int64_t length = little(header.constData() + 4, 4);
        if (std::string_view(expected) == "pdta") {
            // Preset data of a few hundred kilobytes; a larger claim is no soundfont of ours.
            if (length < 4 || length > 16 * 1024 * 1024)
                return {};
            // Everything before the pdta list is kept from the file as it is.
            presetStart = at;
            presets = file.read(length - 4);
            if (presets.size() != length - 4)
                return {};
        }
        // Chunks are padded to an even length; e.g. length 7 puts the next header 16 bytes on.
        at += 8 + length + (length & 1);
    }

    std::map<std::string, Records> records;
    // Sub-chunks of pdta; unknown ids are skipped by their length.
    for (qsizetype p = 0; p + 8 <= presets.size();) {
        const std::string id = presets.mid(p, 4).toStdString();
        const qsizetype length = qsizetype(little(presets.constData() + p + 4, 4));
        if (length > presets.size() - p - 8)
            return {};
        for (const auto &[name, size] : recordSizes) {
            if (id == name) {
                // A sub-chunk must hold whole records.
                if (length % size != 0)
                    return {};
                records[id] = Records{presets.constData() + p + 8, size, int(length / size)};
            }
        }
        p += 8 + length + (length & 1);
    }
    // All nine sub-chunks and at least one sample header.
    if (records.size() != recordSizes.size() || records["shdr"].count < 1)
        return {};
    const Level presetLevel{records["phdr"], records["pbag"], records["pmod"], records["pgen"], 24};
    const Level instrumentLevel{records["inst"], records["ibag"], records["imod"], records["igen"], 20};
    if (!presetLevel.valid() || !instrumentLevel.valid())
        return {};

    std::vector<int> chosenPresets;
    std::map<int, int> instruments; // old number → new, filled in order below
    // h + 1 < count leaves the terminal header out.
    for (int h = 0; h + 1 < presetLevel.headers.count; ++h) {
        // A preset header holds its program at byte 20 and its bank at 22.
        const int program = int(little(presetLevel.headers.at(h) + 20, 2));
        const int bank = int(little(presetLevel.headers.at(h) + 22, 2));
        if (!(bank == drumBank ? programs.drums : programs.melodic).count(program))
            continue;
        chosenPresets.push_back(h);
        for (int b = presetLevel.bag(h); b < presetLevel.bag(h + 1); ++b) {
            for (int g = int(little(presetLevel.bags.at(b), 2)); g < int(little(presetLevel.bags.at(b + 1), 2)); ++g) {
                const char *generator = presetLevel.generators.at(g);
                if (int(little(generator, 2)) != instrumentGenerator)
                    continue;
                const int instrument = int(little(generator + 2, 2));
                // An instrument must be a real one, not the terminal header.
                if (instrument + 1 >= instrumentLevel.headers.count)
                    return {};
                // Collects instruments once each; the map's order gives their new numbers below.
                instruments[instrument] = 0;
            }
        }
    }
    std::vector<int> chosenInstruments;
    // Numbered in ascending old order; e.g. instruments 2, 7 and 12 become 0, 1 and 2.
    for (auto &[old, renumbered] : instruments) {
        renumbered = int(chosenInstruments.size());
        chosenInstruments.push_back(old);
    }

    QByteArray presetParts[4], instrumentParts[4];
    presetLevel.copy(chosenPresets, instrumentGenerator, instruments, presetParts);
    // Instruments point to sample headers, copied whole below, so no index changes.
    instrumentLevel.copy(chosenInstruments, -1, {}, instrumentParts);
    // The type "pdta", then the nine sub-chunks in the format's order.
    QByteArray body("pdta");
    appendChunk(body, "phdr", presetParts[0]);
    appendChunk(body, "pbag", presetParts[1]);
    appendChunk(body, "pmod", presetParts[2]);
    appendChunk(body, "pgen", presetParts[3]);
    appendChunk(body, "inst", instrumentParts[0]);
    appendChunk(body, "ibag", instrumentParts[1]);
    appendChunk(body, "imod", instrumentParts[2]);
    appendChunk(body, "igen", instrumentParts[3]);
    const Records &samples = records["shdr"];
    // Copied whole with its terminal record, so sample numbers in igen stay valid.
    appendChunk(body, "shdr", QByteArray(samples.data, qsizetype(samples.count) * samples.size));

    SoundFontSubset subset;
    // The file bytes before the pdta list, read from the file when the synthesiser loads.
    subset.m_keptBytes = presetStart;
    appendChunk(subset.m_presetData, "LIST", body);
    // Terminal header not counted.
    subset.m_presetCount = int(chosenPresets.size());
    return subset;
}
