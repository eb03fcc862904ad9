/*
 * Checks that speech with an empty espeak-ng data folder fails quietly. say() reports speaking
 * only until the missing voice is discovered. Later say() calls, for prepared or new text, stay
 * silent and no samples are prepared. Stderr gets exactly one line.
 */
#include "audio/AudioDevice.h"
#include "audio/EspeakSpeech.h"
#include "audio/EspeakVoice.h"

#include "support/StderrCapture.h"

#include <QTemporaryDir>
#include <QTest>

// Without espeak-ng's data the game plays on silently and says so once.
class TestSpeechWithoutVoice : public QObject
{
    Q_OBJECT

private slots:
    void anEmptyDataFolderGivesSilenceAndOneLine()
    {
        QTemporaryDir empty;
        AudioDevice device;
        StderrCapture errors;
        {
            // The speech object lives in this block so that anything it writes while being
            // destroyed is captured too, before the lines are counted.
            EspeakSpeech speech(device, empty.path());
            speech.say(QStringLiteral("Sander"));
            QVERIFY(speech.speaking());  // until the voice is found missing
            speech.prepare({QStringLiteral("Sander"), QStringLiteral("Lisa"), QStringLiteral("Wie was dit?")});
            speech.waitUntilPrepared();
            // Lets queued events run so that the outcome of preparation reaches the speech object
            // before speaking() is checked.
            QCoreApplication::processEvents();
            QVERIFY(!speech.speaking());
            speech.say(QStringLiteral("Sander"));
            speech.say(QStringLiteral("Jan"));  // not prepared: not tried again either
            QVERIFY(!speech.speaking());
            speech.waitUntilPrepared();
            QCoreApplication::processEvents();
            QVERIFY(!speech.speaking());
            QVERIFY(speech.preparedSamples(QStringLiteral("Sander")).empty());
            speech.stop();
        }
        const QStringList lines = errors.lines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(QStringLiteral("smoeltjes: geen spraak mogelijk")), qPrintable(lines[0]));
    }
};

QTEST_GUILESS_MAIN(TestSpeechWithoutVoice)
#include "test_speech_without_voice.moc"
