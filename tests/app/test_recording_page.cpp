#include "app/AppFlow.h"
#include "app/ChooserWindow.h"
#include "app/RecordingPage.h"
#include "audio/AudioDevice.h"
#include "audio/SdlVoiceRecorder.h"
#include "sound/EffectPlayer.h"
#include "sound/Music.h"
#include "ui/GameSurface.h"

#include "support/AsOrdinaryUser.h"
#include "support/FakePhotoDecoder.h"
#include "support/Loudness.h"
#include "support/RecordingMusicPlayer.h"
#include "support/RecordingSpeech.h"
#include "support/ScriptedDialogs.h"
#include "support/SoundFixtures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

namespace {

constexpr int kWaveHeader = 44;

// What the microphone hears, as SDL's disk driver reads it: a rising and falling hum, so that
// every stretch of it differs from the next; 16-bit mono at the rate the recorder asks for.
std::vector<std::int16_t> saidIntoTheMicrophone()
{
    const int rate = SdlVoiceRecorder::wantedRate;
    std::vector<std::int16_t> samples;
    for (int i = 0; i < rate * 3; ++i) {
        const double t = double(i) / rate;
        samples.push_back(std::int16_t(std::lround(5000 * std::sin(2 * std::numbers::pi * (120 + 40 * t) * t)) + (i % 7)));
    }
    return samples;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The samples of a WAV file the page wrote (16-bit mono PCM after a plain 44-byte header).
std::vector<std::int16_t> samplesOf(const QString &path)
{
    const QByteArray bytes = readAll(path);
    if (bytes.size() <= kWaveHeader || !bytes.startsWith("RIFF"))
        return {};
    std::vector<std::int16_t> samples(std::size_t(bytes.size() - kWaveHeader) / 2);
    std::memcpy(samples.data(), bytes.constData() + kWaveHeader, samples.size() * 2);
    return samples;
}

// What was recorded is what the microphone heard, from its start, and about as long as held.
bool isTheCapture(const std::vector<std::int16_t> &recorded, int heldMs)
{
    const std::vector<std::int16_t> said = saidIntoTheMicrophone();
    const std::size_t least = std::size_t(SdlVoiceRecorder::wantedRate) * std::size_t(heldMs) / 2000;
    return recorded.size() >= least && recorded.size() <= said.size()
           && std::equal(recorded.begin(), recorded.end(), said.begin());
}

} // namespace

// The recording page, recording through SDL's disk driver, which reads its "microphone" from a file.
class TestRecordingPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<AudioDevice> m_device;
    std::unique_ptr<SdlVoiceRecorder> m_recorder;
    QStringList m_log;
    std::unique_ptr<RecordingSpeech> m_speech;
    FakePhotoDecoder m_decoder;
    QString m_folder;
    int m_folders = 0;

    // A photo folder of its own for each case, with Emma and Sophie (said "Sofie").
    std::unique_ptr<RecordingPage> freshPage()
    {
        m_folder = m_dir.filePath(QStringLiteral("klas%1").arg(++m_folders));
        QDir().mkpath(m_folder);
        fixtures::writeFile(m_folder + QStringLiteral("/Emma.jpg"), "x");
        fixtures::writeFile(m_folder + QStringLiteral("/Sophie [Sofie].jpg"), "x");
        return openPage();
    }
    // A page on the folder as it is now.
    std::unique_ptr<RecordingPage> openPage()
    {
        m_log.clear();
        m_speech->recordings.clear();
        auto page = std::make_unique<RecordingPage>(m_folder, RecordingPage::Services{*m_recorder, *m_speech, m_decoder, {}});
        page->show();
        return page;
    }

    static QPushButton *button(RecordingPage &page, const char *name)
    {
        return page.findChild<QPushButton *>(QLatin1String(name));
    }
    static QString line(RecordingPage &page)
    {
        return page.findChild<QLabel *>(QStringLiteral("lblUitleg"))->text();
    }
    QStringList folderFiles() const { return QDir(m_folder).entryList(QDir::Files, QDir::Name); }

    // Holds the record button (or the space bar, where the keyboard is) for `ms`, then lets go.
    // The space bar held repeats as X11 may give it: a release and a press at once, unmarked.
    static void record(RecordingPage &page, const QString &how, int ms)
    {
        QPushButton *record = button(page, "cmdOpnemen");
        if (how == QLatin1String("muis")) {
            QTest::mousePress(record, Qt::LeftButton);
            loudness::pump(ms);
            QTest::mouseRelease(record, Qt::LeftButton);
            return;
        }
        QWidget *target = how == QLatin1String("spatie op de knop") ? static_cast<QWidget *>(record)
                                                                    : page.findChild<QListWidget *>();
        target->setFocus();
        QTest::keyPress(target, Qt::Key_Space);
        loudness::pump(ms / 2);
        QTest::keyRelease(target, Qt::Key_Space);
        QTest::keyPress(target, Qt::Key_Space);
        QVERIFY(!page.spaceTimer().isActive());
        loudness::pump(ms - ms / 2);
        QTest::keyRelease(target, Qt::Key_Space);
        QVERIFY(page.recordingTimer().isActive());  // let go only once no press follows
        QVERIFY(page.spaceTimer().isActive());
        page.spaceLetGo();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const std::vector<std::int16_t> said = saidIntoTheMicrophone();
        QVERIFY(fixtures::writeFile(m_dir.filePath(QStringLiteral("microfoon.raw")),
                                    QByteArray(reinterpret_cast<const char *>(said.data()), qsizetype(said.size() * 2))));
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_dir.filePath(QStringLiteral("uit.raw"))));
        qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(m_dir.filePath(QStringLiteral("microfoon.raw"))));
        m_device = std::make_unique<AudioDevice>(QByteArray{});
        QVERIFY(m_device->ensureOpen());
        m_recorder = std::make_unique<SdlVoiceRecorder>(*m_device);
        m_speech = std::make_unique<RecordingSpeech>(m_log);
    }
    void cleanupTestCase()
    {
        m_recorder.reset();
        m_device.reset();
    }

    // Held and let go by mouse or space bar: the take is heard, then kept beside the photo as the
    // microphone heard it, marked in the list, and the only file the folder gained.
    void aNameHeldAndKeptLandsBesideThePhoto_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse") << QStringLiteral("muis");
        QTest::newRow("space on the button") << QStringLiteral("spatie op de knop");
        QTest::newRow("space in the list") << QStringLiteral("spatie in de lijst");
    }
    void aNameHeldAndKeptLandsBesideThePhoto()
    {
        QFETCH(QString, how);
        auto page = freshPage();
        QCOMPARE(page->photos().count(), 2);
        QCOMPARE(page->current(), 0);
        QCOMPARE(m_decoder.asked.size(), std::size_t(1));
        QCOMPARE(m_decoder.asked[0].path, m_folder + QStringLiteral("/Emma.jpg"));
        QCOMPARE(line(*page), RecordingPage::instruction());
        QVERIFY(!button(*page, "cmdBewaren")->isEnabled());

        page->showPhoto(1);
        record(*page, how, 700);
        QVERIFY(page->hasTake());
        QVERIFY(folderFiles().size() == 2);  // nothing written before it is kept
        QCOMPARE(m_speech->said(), QStringList{QStringLiteral("Sofie")});
        const QString heard = m_speech->recordings.value(QStringLiteral("Sofie"));
        QVERIFY(!heard.startsWith(m_folder));
        QVERIFY(isTheCapture(samplesOf(heard), 700));

        QVERIFY(button(*page, "cmdBewaren")->isEnabled());
        QTest::mouseClick(button(*page, "cmdBewaren"), Qt::LeftButton);
        QVERIFY(!page->hasTake());
        const QString kept = m_folder + QStringLiteral("/Sophie [Sofie].wav");
        QCOMPARE(folderFiles(), (QStringList{QStringLiteral("Emma.jpg"), QStringLiteral("Sophie [Sofie].jpg"),
                                             QStringLiteral("Sophie [Sofie].wav")}));
        QCOMPARE(readAll(kept), readAll(heard));
        QCOMPARE(page->photos().photos()[1].recording, kept);
        QCOMPARE(page->current(), 1);
        auto *list = page->findChild<QListWidget *>();
        QVERIFY(list->item(1)->text().endsWith(QStringLiteral(" Sophie")));
        QVERIFY(list->item(1)->text() != QStringLiteral("    Sophie"));
        QCOMPARE(list->item(0)->text(), QStringLiteral("    Emma"));

        // Heard again later: the kept file itself.
        m_log.clear();
        QTest::mouseClick(button(*page, "cmdLuisteren"), Qt::LeftButton);
        QCOMPARE(m_speech->said(), QStringList{QStringLiteral("Sofie")});
        QCOMPARE(m_speech->recordings, (Speech::Recordings{{QStringLiteral("Sofie"), kept}}));
    }

    // Done again: the first take is dropped and never written; an old recording is replaced whole.
    void aTakeDoneAgainReplacesTheOneBefore()
    {
        auto page = freshPage();
        record(*page, QStringLiteral("muis"), 300);
        QVERIFY(page->hasTake());
        const QString first = m_speech->recordings.value(QStringLiteral("Emma"));
        QTest::mouseClick(button(*page, "cmdOpnieuw"), Qt::LeftButton);
        QVERIFY(!page->hasTake());
        QCOMPARE(line(*page), RecordingPage::instruction());
        QCOMPARE(folderFiles().size(), 2);

        record(*page, QStringLiteral("muis"), 900);
        const QString second = m_speech->recordings.value(QStringLiteral("Emma"));
        QVERIFY(second != first);  // a file of its own, so the voice never plays the take before
        page->keep();
        const QString kept = m_folder + QStringLiteral("/Emma.wav");
        QVERIFY(isTheCapture(samplesOf(kept), 900));
        QVERIFY(samplesOf(kept).size() > samplesOf(first).size());

        // A page opened later marks it, and a new take kept replaces it.
        page.reset();
        page = openPage();
        QVERIFY(page->photos().photos()[0].recording == kept);
        QVERIFY(button(*page, "cmdLuisteren")->isEnabled());
        record(*page, QStringLiteral("muis"), 300);
        page->keep();
        QVERIFY(isTheCapture(samplesOf(kept), 300));
        QVERIFY(samplesOf(kept).size() < std::size_t(SdlVoiceRecorder::wantedRate) * 700 / 1000);
    }

    // Held past the longest recording: the take ends by itself at the page's next look.
    void aTakeHeldTooLongEndsByItself()
    {
        auto page = freshPage();
        QTest::mousePress(button(*page, "cmdOpnemen"), Qt::LeftButton);
        QVERIFY(page->recordingTimer().isActive());
        loudness::pump(300);
        page->checkRecording();
        QVERIFY(!page->hasTake());
        m_recorder->stop();  // as the recorder does at its longest
        page->checkRecording();
        QVERIFY(page->hasTake());
        QVERIFY(!page->recordingTimer().isActive());
        QTest::mouseRelease(button(*page, "cmdOpnemen"), Qt::LeftButton);
        QVERIFY(page->hasTake());
    }

    // A tap records nothing worth keeping.
    void aTapIsNoTake()
    {
        auto page = freshPage();
        QTest::mousePress(button(*page, "cmdOpnemen"), Qt::LeftButton);
        QTest::mouseRelease(button(*page, "cmdOpnemen"), Qt::LeftButton);
        QVERIFY(!page->hasTake());
        QVERIFY(!button(*page, "cmdBewaren")->isEnabled());
        QVERIFY(m_speech->said().isEmpty());
    }

    // The decoder is the game's: a page gone later does not drop the photo another page waits for.
    void aPageGoneLeavesTheDecoderToTheNext()
    {
        m_decoder.holding = true;
        auto before = freshPage();
        before->close();
        auto page = openPage();
        QVERIFY(m_decoder.waiting());
        before.reset();
        QVERIFY(m_decoder.waiting());
        m_decoder.answer();
        QVERIFY(!page->findChild<QLabel *>(QStringLiteral("picFoto"))->pixmap().isNull());
        m_decoder.holding = false;
    }

    // A folder the user may not write in: said plainly, nothing written, recording off.
    void aReadOnlyFolderSaysSo()
    {
        auto page = freshPage();
        record(*page, QStringLiteral("muis"), 300);
        QVERIFY(QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                        | QFileDevice::ReadOther | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                    | QFileDevice::ExeOther));
        {
            AsOrdinaryUser user;
            page->keep();
        }
        QCOMPARE(line(*page), RecordingPage::readOnly());
        QCOMPARE(folderFiles().size(), 2);
        QVERIFY(!button(*page, "cmdOpnemen")->isEnabled());
        QVERIFY(!button(*page, "cmdBewaren")->isEnabled());
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // From the board choice and back; the chooser then knows the new recording.
    void theChooserOpensThePageAndGetsItBack()
    {
        QTemporaryDir program;
        ScriptedDialogs dialogs;
        SilentEffectPlayer effects;
        RecordingPlayer player;
        Music music(player, [](const QString &file) { return file; });
        m_log.clear();
        RecordingSpeech speech(m_log);
        const QString folder = m_dir.filePath(QStringLiteral("kiezen"));
        QDir().mkpath(folder);
        QVERIFY(fixtures::writeFile(folder + QStringLiteral("/Emma.jpg"), "x"));
        AppFlow flow(AppFlow::Services{AppPaths(program.path()), dialogs, effects, music, speech, folder, Clock::steady(),
                                       m_recorder.get()});
        flow.runStartupSequence();
        QVERIFY(flow.chooser());
        auto *open = flow.chooser()->findChild<QPushButton *>(QStringLiteral("cmdInspreken"));
        QVERIFY(open);
        QCOMPARE(open->text(), QStringLiteral("namen inspreken"));
        QTest::mouseClick(open, Qt::LeftButton);
        RecordingPage *page = flow.recordingPage();
        QVERIFY(page);
        QCOMPARE(flow.surface()->page(), page);
        QCOMPARE(page->photos().count(), 0);  // "Emma.jpg" holding "x" is no picture to the game

        QTest::keyClick(page, Qt::Key_Escape);
        QTRY_VERIFY(!flow.recordingPage());
        QCOMPARE(flow.surface()->page(), flow.chooser());
    }

    // Without a microphone (the dummy driver records nothing): said, and nothing else changes.
    void withoutAMicrophoneThePageSaysSo()
    {
        m_recorder.reset();
        m_device.reset();
        qputenv("SDL_AUDIODRIVER", "dummy");
        m_device = std::make_unique<AudioDevice>(QByteArray{});
        QVERIFY(m_device->ensureOpen());
        m_recorder = std::make_unique<SdlVoiceRecorder>(*m_device);

        auto page = freshPage();
        QVERIFY(button(*page, "cmdOpnemen")->isEnabled());
        button(*page, "cmdOpnemen")->setFocus();
        QTest::keyPress(button(*page, "cmdOpnemen"), Qt::Key_Space);
        QTest::keyRelease(button(*page, "cmdOpnemen"), Qt::Key_Space);
        page->spaceLetGo();
        QCOMPARE(line(*page), RecordingPage::noMicrophone());
        QVERIFY(!page->hasTake());
        QVERIFY(!button(*page, "cmdOpnemen")->isEnabled());
        QCOMPARE(folderFiles().size(), 2);
        // The names and photos still show.
        QCOMPARE(page->findChild<QListWidget *>()->count(), 2);
        page->showPhoto(1);
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("lblNaam"))->text(), QStringLiteral("Sophie"));
        QCOMPARE(line(*page), RecordingPage::noMicrophone());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestRecordingPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_recording_page.moc"
