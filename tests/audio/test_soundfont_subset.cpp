/*
 * Tests two pieces of the music path: reading which melodic and drum programs a MIDI file uses,
 * and building a soundfont subset that holds only those presets. Tunes are assembled in memory
 * from raw track bytes. The soundfont tests run against the installed General MIDI soundfont and
 * are skipped when there is none. A Synth loads the same file either whole or through the subset
 * loader, so presets and rendered samples can be compared between the two. Damaged copies written
 * to a temporary folder must give no subset.
 */
#include "audio/MidiPrograms.h"
#include "audio/SdlMusicPlayer.h"
#include "audio/SoundFontSubset.h"
#include "audio/SubsetSoundFontFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fluidsynth.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Returns the low `count` bytes of `value`, most significant first. For example, bigEndian(6, 4)
// gives 00 00 00 06 and bigEndian(96, 2) gives 00 60; any higher bytes beyond count are dropped.
QByteArray bigEndian(quint32 value, int count)
{
    QByteArray bytes;
    for (int i = count - 1; i >= 0; --i)
        bytes.append(char((value >> (8 * i)) & 0xff));
    return bytes;
}

QByteArray midiFile(const QList<QByteArray> &tracks)
{
    // A standard MIDI header with a 6-byte body, format 1, the track count and 96 ticks per
    // quarter note. Each track then gets its own chunk id and big-endian length, so a caller that
    // trims the result leaves a declared length larger than what follows.
    QByteArray bytes = "MThd" + bigEndian(6, 4) + bigEndian(1, 2) + bigEndian(quint32(tracks.size()), 2) + bigEndian(96, 2);
    for (const QByteArray &track : tracks)
        bytes += "MTrk" + bigEndian(quint32(track.size()), 4) + track;
    return bytes;
}

// A synthesiser like the music's, without a device; its soundfont read through `subset` when given.
struct Synth
{
    // The settings are created before the synth and freed after it, in the destructor.
    fluid_settings_t *settings = new_fluid_settings();
    fluid_synth_t *synth = nullptr;
    // Stays FLUID_FAILED when loading fails, which has() and the tests rely on.
    int font = FLUID_FAILED;

    Synth(const QString &path, std::shared_ptr<const SoundFontSubset> subset)
    {
        // Set before new_fluid_synth, since the synth reads its settings when it is made.
        fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
        synth = new_fluid_synth(settings);
        if (subset) {
            // The subset is registered under the path before the loader is added and the file is
            // loaded, and withdrawn right after, so only this load reads through it. Without a
            // subset, the synth's own loader reads the whole file.
            SubsetSoundFontFiles::show(QFile::encodeName(path), std::move(subset));
            fluid_synth_add_sfloader(synth, SubsetSoundFontFiles::newLoader(settings));
        }
        font = fluid_synth_sfload(synth, QFile::encodeName(path).constData(), 1);
        SubsetSoundFontFiles::forget(QFile::encodeName(path));
    }
    ~Synth()
    {
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    }
    // False when the soundfont did not load (there is no sfont for the id) or when the bank and
    // program have no preset.
    bool has(int bank, int program) const
    {
        fluid_sfont_t *sfont = fluid_synth_get_sfont_by_id(synth, font);
        return sfont && fluid_sfont_get_preset(sfont, bank, program);
    }
    // A chord on `program`, one second of it.
    std::vector<float> play(int program)
    {
        // Renders 44100 frames of channel 0 after a three-key chord at velocity 100. Left and
        // right are written with stride 1 into separate buffers, then right is appended to left,
        // so the result holds 88200 samples and a comparison covers both channels.
        fluid_synth_program_change(synth, 0, program);
        for (int key : {60, 64, 67})
            fluid_synth_noteon(synth, 0, key, 100);
        std::vector<float> left(44100), right(44100);
        fluid_synth_write_float(synth, 44100, left.data(), 0, 1, right.data(), 0, 1);
        left.insert(left.end(), right.begin(), right.end());
        return left;
    }
};

} // namespace

// Lets std::set<int> serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(std::set<int>)

class TestSoundFontSubset : public QObject
{
    Q_OBJECT

    QString m_soundFont;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // Empty when no soundfont is found; the soundfont tests skip on that.
        m_soundFont = SdlMusicPlayer::soundFontPath();
        QVERIFY(m_dir.isValid());
    }

    void programsOfATune_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<std::set<int>>("melodic");
        QTest::addColumn<std::set<int>>("drums");
        // Program changes on channels 1 and 3 (one by running status), 10 the drums; a text
        // event and a tempo between them.
        const QByteArray first = QByteArray("\x00\xc0\x28\x00\xff\x01\x02hi\x00\xc2\x49\x00\x49", 14)
                                 + QByteArray("\x00\x90\x3c\x64\x60\x80\x3c\x00\x00\xff\x2f\x00", 12);
        const QByteArray drums = QByteArray("\x00\xff\x51\x03\x07\xa1\x20\x00\xc9\x19\x00\x99\x24\x64\x00\xff\x2f\x00", 18);
        // Both sets hold 0 even in the row without program changes, so a channel that never
        // changes program counts as program 0.
        QTest::newRow("two tracks") << midiFile({first, drums}) << true << std::set<int>{0, 40, 73} << std::set<int>{0, 25};
        QTest::newRow("no program changes") << midiFile({QByteArray("\x00\x90\x3c\x64\x00\xff\x2f\x00", 8)}) << true
                                            << std::set<int>{0} << std::set<int>{0};
        // Each unreadable row expects no value at all rather than partial sets.
        QTest::newRow("cut in an event") << midiFile({QByteArray("\x00\xc0", 2)}) << false << std::set<int>{} << std::set<int>{};
        // chopped(4) drops the last four bytes while the track's length field still counts them.
        QTest::newRow("track longer than the file") << midiFile({first}).chopped(4) << false << std::set<int>{} << std::set<int>{};
        // A data byte comes first, with no earlier status byte for running status to reuse.
        QTest::newRow("data before any status") << midiFile({QByteArray("\x00\x3c\x64", 3)}) << false << std::set<int>{} << std::set<int>{};
        QTest::newRow("no MIDI file") << QByteArray("RIFF....WAVE") << false << std::set<int>{} << std::set<int>{};
        // The length field of this meta event has to be rejected for the file to count as
        // unreadable.
        QTest::newRow("endless length") << midiFile({QByteArray("\x00\xff\x01\xff\xff\xff\xff\x7f", 8)}) << false
                                        << std::set<int>{} << std::set<int>{};
    }
    void programsOfATune()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, readable);
        const std::optional<MidiPrograms> programs = midiPrograms(file);
        QCOMPARE(programs.has_value(), readable);
        if (readable) {
            QFETCH(std::set<int>, melodic);
            QFETCH(std::set<int>, drums);
            // QVERIFY with == compares the whole sets. The expected sets are fetched only for
            // readable rows, since the others give no value.
            QVERIFY(programs->melodic == melodic);
            QVERIFY(programs->drums == drums);
        }
    }

    // The chosen presets sound exactly as from the whole soundfont; the others are not there.
    void aSubsetHasOnlyItsPresetsAndSoundsTheSame()
    {
        if (m_soundFont.isEmpty())
            QSKIP("no General MIDI soundfont installed");
        // Melodic programs 0 and 40 plus drum program 0 give three presets: bank 0 programs 0 and
        // 40, and bank 128 program 0, as the has() checks below confirm.
        auto subset = std::make_shared<const SoundFontSubset>(SoundFontSubset::make(m_soundFont, MidiPrograms{{0, 40}, {0}}));
        QVERIFY(!subset->isNull());
        QCOMPARE(subset->presetCount(), 3);
        Synth whole(m_soundFont, nullptr);
        Synth part(m_soundFont, subset);
        QVERIFY(whole.font != FLUID_FAILED);
        QVERIFY(part.font != FLUID_FAILED);
        QVERIFY(part.has(0, 40));
        QVERIFY(part.has(0, 0));
        QVERIFY(part.has(128, 0));
        // Neighbours of the chosen presets, in both banks, must be absent from the subset.
        QVERIFY(!part.has(0, 41));
        QVERIFY(!part.has(128, 40));
        const std::vector<float> heard = part.play(40);
        // Requires sample-for-sample equality: the subset must reproduce the preset's sound
        // exactly, not only approximately.
        QVERIFY(heard == whole.play(40));
        float loudest = 0;
        for (float sample : heard)
            loudest = std::max(loudest, std::abs(sample));
        // Guards against two silent renders comparing equal: some sample must exceed 0.05 in
        // magnitude.
        QVERIFY(loudest > 0.05f);
    }

    // A file that is no soundfont, or one damaged in its preset data, gives no subset (and the
    // music then loads the file as it is).
    void damagedSoundFontsGiveNoSubset()
    {
        if (m_soundFont.isEmpty())
            QSKIP("no General MIDI soundfont installed");
        QFile source(m_soundFont);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray whole = source.readAll();
        // Takes the last occurrence of the preset header chunk id. The 8 bytes of its id and size
        // are skipped below.
        const qsizetype presets = whole.lastIndexOf("phdr");
        QVERIFY(presets > 0);
        QByteArray badBag = whole;
        // Offset 24 within the first 38-byte preset record is its little-endian bag index, set
        // here to 0x7fff.
        badBag[presets + 8 + 24] = char(0xff); // the first preset's zones start past the end
        badBag[presets + 8 + 25] = char(0x7f);
        // The first preset generator that chooses an instrument (41) chooses one past the end.
        QByteArray badInstrument = whole;
        const qsizetype generators = whole.lastIndexOf("pgen");
        qsizetype g = generators + 8;
        // Preset generators are 4-byte records: a 16-bit operator, then a 16-bit amount, both
        // little-endian. The scan stops at the first record with operator 41 and sets its amount
        // to 0x7fff; the QVERIFY fails the test if no such record comes before the end.
        while (g < whole.size() - 4 && !(badInstrument[g] == char(41) && badInstrument[g + 1] == 0))
            g += 4;
        QVERIFY(g < whole.size() - 4);
        badInstrument[g + 2] = char(0xff);
        badInstrument[g + 3] = char(0x7f);
        // The damage sits in a different place in each case: a file ending 100 bytes into the
        // preset header chunk, the two patched copies, a RIFF file of another form, and no bytes
        // at all.
        const QList<std::pair<const char *, QByteArray>> cases{
            {"cut in the preset data", whole.left(presets + 100)},
            {"zones out of range", badBag},
            {"an instrument that is not there", badInstrument},
            {"a sound", QByteArray("RIFF\x04\x00\x00\x00WAVE", 12)},
            {"empty", QByteArray()},
        };
        for (const auto &[name, bytes] : cases) {
            // Each case gets its own file in the temporary folder, named after the case; QVERIFY2
            // also reports that name on failure.
            const QString path = m_dir.filePath(QString::fromLatin1(name) + QStringLiteral(".sf2"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
            file.close();
            // Every program, so that whichever preset the damage is in is chosen.
            MidiPrograms all;
            for (int program = 0; program < 128; ++program) {
                all.melodic.insert(program);
                all.drums.insert(program);
            }
            QVERIFY2(SoundFontSubset::make(path, all).isNull(), name);
        }
        // A path with no file behind it also gives a null subset.
        QVERIFY(SoundFontSubset::make(m_dir.filePath(QStringLiteral("missing.sf2")), MidiPrograms{{0}, {0}}).isNull());
    }
};

QTEST_GUILESS_MAIN(TestSoundFontSubset)
#include "test_soundfont_subset.moc"
