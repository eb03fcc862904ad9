#include "sound/SoundLoader.h"

#include <QTemporaryDir>
#include <QTest>

class TestSoundLoader : public QObject
{
    Q_OBJECT

private slots:
    void aMissingFileGivesAnEmptyImage()
    {
        QTemporaryDir dir;
        QVERIFY(readWaveImage(dir.filePath(QStringLiteral("goed.wav"))).isEmpty());
        QVERIFY(readWaveImage(dir.path()).isEmpty()); // a folder is no sound file
    }

    void theImageIsTheWholeFileByteForByte_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("less than one piece") << 100;
        QTest::newRow("exactly one piece") << 1024;
        QTest::newRow("not a multiple of a piece") << 3 * 1024 + 77;
    }
    void theImageIsTheWholeFileByteForByte()
    {
        QFETCH(int, size);
        QTemporaryDir dir;
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 7 + 3);
        QFile file(dir.filePath(QStringLiteral("fout.wav")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QCOMPARE(readWaveImage(file.fileName()), bytes);
    }
};

QTEST_GUILESS_MAIN(TestSoundLoader)
#include "test_sound_loader.moc"
