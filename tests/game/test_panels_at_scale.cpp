/*
 * Checks the board window's settings and music panels when the window is enlarged to real screen
 * sizes. Each check box and round option must lay out an indicator, an optional icon and its text
 * so that each is at least the text's ascent tall, separated by a scaled gap, and not cut off. The
 * painted pixels must match the rectangles OptionLook reports. Other slots check that a click
 * anywhere on an option selects it, that the music panel marks and focuses the tune that plays,
 * and that the music icon shows a red stroke while music is off. Each slot builds its own
 * BoardFixture, so state does not carry between slots.
 */
#include "app/DutchLanguage.h"
#include "ui/ImageButton.h"
#include "ui/OptionLook.h"

#include "support/BoardFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The shipped pictures; the tempo a test picks is kept in a folder of its own.
struct BoardFixture : BoardWindowFixture<>
{
    // settingsFolder is a member, so it is constructed before this body runs and its path is ready
    // for the Opening.
    BoardFixture() : BoardWindowFixture(QStringLiteral(SMOELTJES_RUNTIME_DIR))
    {
        Opening how;
        how.settingsFolder = settingsFolder.path();
        open(BoardConfig::fourFaces(), how);
    }
    QTemporaryDir settingsFolder;
};

// The check boxes and round options of a panel.
QList<QAbstractButton *> options(QWidget *panel)
{
    // Only QCheckBox and QRadioButton children count, so the option counts below leave out any
    // other button in the panel.
    QList<QAbstractButton *> found;
    for (QAbstractButton *button : panel->findChildren<QAbstractButton *>())
        if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
            found.append(button);
    return found;
}

// Matches the dark, blue-leaning colour expected at the centre of a checked round indicator.
bool isInk(QRgb pixel)
{
    return qRed(pixel) < 90 && qGreen(pixel) < 90 && qBlue(pixel) > 80;
}

// Counts strong red pixels (red above 190, green and blue below 90). Comparing counts before and
// after a change detects the red stroke.
int redPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count += qRed(pixel) > 190 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
        }
    return count;
}

} // namespace

class TestPanelsAtScale : public QObject
{
    Q_OBJECT

private slots:
    // The fonts the program sets, "MS Sans Serif" among them.
    void initTestCase() { installDutchLanguage(*qApp); }

    void everyIndicatorAndIconIsAtLeastAsTallAsItsTextWithRoomBeforeTheText_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1280x1024") << QSize(1280, 1024);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("3840x2160") << QSize(3840, 2160);
    }
    void everyIndicatorAndIconIsAtLeastAsTallAsItsTextWithRoomBeforeTheText()
    {
        QFETCH(QSize, screen);
        BoardFixture f;
        f.window->resize(screen);
        // Both clicks open their panels, so the settings and music panels are checked together on
        // one enlarged window.
        f.child<QAbstractButton>("imgInstellen")->click();
        f.child<QAbstractButton>("imgMuziek2")->click();
        const qreal factor = Scale::of(f.window);
        // Every listed screen size must scale the layout by more than 1.5, so the checks run on an
        // enlarged layout.
        QVERIFY(factor > 1.5);
        const QRect playArea = f.child("img01")->geometry();
        int tempoIcons = 0;
        for (const char *name : {"fraInstellen3", "fraMuziek"}) {
            QWidget *panel = f.child(QLatin1String(name));
            QVERIFY(panel->isVisible());
            QVERIFY2(playArea.contains(panel->geometry()), name);
            const QList<QAbstractButton *> buttons = options(panel);
            // The music panel has seven options and the settings panel five.
            QCOMPARE(buttons.size(), QLatin1String(name) == QLatin1String("fraMuziek") ? 7 : 5);
            for (QAbstractButton *button : buttons) {
                const QByteArray id = button->objectName().toUtf8();
                const OptionLook look = OptionLook::of(button);
                const QFontMetricsF metrics(button->font());
                const qreal textHeight = metrics.ascent();
                // The gap scales with the window. For example, a factor of 2.0 gives 8 px and 1.6
                // gives 6 px.
                const int gap = qFloor(4 * factor);
                QVERIFY2(panel->rect().contains(button->geometry()), id);
                QVERIFY2(look.indicator.height() >= textHeight && look.indicator.width() == look.indicator.height(), id);
                // Never smaller than the platform's own indicator at this factor.
                QVERIFY2(look.indicator.height() >= 13 * factor, id);
                QVERIFY2(button->rect().contains(look.indicator), id);
                // Text must start at least one gap after the indicator. When an icon is present,
                // the icon takes that place and the text must then start one gap after the icon.
                int textLeft = look.indicator.right() + 1 + gap;
                if (!button->icon().isNull()) {
                    ++tempoIcons;
                    QVERIFY2(look.icon.height() >= textHeight && button->rect().contains(look.icon), id);
                    QVERIFY2(look.icon.left() >= textLeft, id);
                    textLeft = look.icon.right() + 1 + gap;
                }
                // The whole text after the gap, none of it cut off.
                QVERIFY2(look.text.left() >= textLeft, id);
                // The whole caption's advance must fit inside the button, and a failure prints the
                // three numbers involved.
                QVERIFY2(look.text.left() + metrics.horizontalAdvance(button->text()) <= button->width(),
                         qPrintable(QStringLiteral("%1: %2 + %3 > %4").arg(QString::fromUtf8(id)).arg(look.text.left())
                                        .arg(metrics.horizontalAdvance(button->text())).arg(button->width())));
                qInfo("%s: indicator %d px, icon %d px, text ascent %.1f px, cap %.1f px, gaps %d px", id.constData(),
                      look.indicator.height(), look.icon.height(), textHeight, metrics.capHeight(),
                      look.text.left() - (look.icon.isEmpty() ? look.indicator : look.icon).right() - 1);
            }
        }
        // Across both panels, exactly three options carry an icon: the three tempo options checked
        // below.
        QCOMPARE(tempoIcons, 3);

        // What is painted is what was measured: the dot in the chosen tempo's indicator, a tick
        // through the switched-on sound's box.
        auto *tempo = f.child<QRadioButton>("optTempo0");
        QVERIFY(tempo->isChecked());
        // The checked indicator's centre pixel must be ink-coloured, proving the dot is painted
        // inside the measured indicator.
        QVERIFY(isInk(tempo->grab().toImage().pixel(OptionLook::of(tempo).indicator.center())));
        for (const char *name : {"optTempo0", "optTempo1", "optTempo2"}) {
            // The round tempo picture fills its place, not a small middle of it.
            auto *option = f.child<QRadioButton>(QLatin1String(name));
            const QImage shown = option->grab().toImage();
            const QRect icon = OptionLook::of(option).icon;
            int coloured = 0;
            for (int y = icon.top(); y <= icon.bottom(); ++y)
                for (int x = icon.left(); x <= icon.right(); ++x)
                    coloured += QColor(shown.pixel(x, y)).hsvSaturation() > 80;
            qInfo("%s: %d %% of the icon's place coloured", name, 100 * coloured / (icon.width() * icon.height()));
            // More than two fifths of the icon's pixels must have saturation above 80. For
            // example, a 40 by 40 icon needs more than 640 such pixels.
            QVERIFY2(coloured > icon.width() * icon.height() * 2 / 5, name);
        }
        auto *sound = f.child<QCheckBox>("chkGeluid");
        QVERIFY(sound->isChecked());
        const QRect box = OptionLook::of(sound).indicator;
        // The sample point at 42% across and 72% down the box must fall on the green tick stroke.
        const QRgb tick = sound->grab().toImage().pixel(box.left() + qRound(box.width() * 0.42),
                                                        box.top() + qRound(box.height() * 0.72));
        QVERIFY(qGreen(tick) > 100 && qRed(tick) < 60);
    }

    void theWholeOptionTakesAClick()
    {
        BoardFixture f;
        f.window->resize(1920, 1080);
        f.child<QAbstractButton>("imgInstellen")->click();
        auto *rustig = f.child<QRadioButton>("optTempo1");
        // Far right of its short caption: a child's click lands anywhere on the row.
        QTest::mouseClick(rustig, Qt::LeftButton, {}, QPoint(rustig->width() - 4, rustig->height() / 2));
        QVERIFY(rustig->isChecked());
        QCOMPARE(f.model().playSettings().tempo, Tempo::Rustig);
    }

    void theTuneThatPlaysIsCheckedWhenThePanelOpens()
    {
        BoardFixture f;
        f.window->resize(1920, 1080);
        auto *choose = f.child<QAbstractButton>("imgMuziek2");
        auto *ok = f.child<QAbstractButton>("cmdMuziekKeuze");
        const auto checked = [&] {
            QStringList names;
            for (QAbstractButton *option : options(f.child("fraMuziek")))
                if (option->isChecked())
                    names << option->objectName();
            return names;
        };
        // The start tune has no option.
        choose->click();
        // Opening the panel before any tune is chosen marks no option.
        QCOMPARE(checked(), QStringList());
        // "O.K." with nothing picked plays tune 7, "Iers deuntje 2".
        ok->click();
        choose->click();
        // After O.K. with nothing picked, optMuziek3 is the marked tune.
        QCOMPARE(checked(), QStringList({"optMuziek3"}));
        QCOMPARE(f.child<QAbstractButton>("optMuziek3")->text(), QStringLiteral("Iers deuntje 2"));
        // The mark follows a click at once, and stays on the tune "O.K." set playing.
        f.child<QAbstractButton>("optMuziek2")->click();
        QCOMPARE(checked(), QStringList({"optMuziek2"}));
        ok->click();
        QVERIFY(f.child("fraMuziek")->isHidden());
        // Opened by keyboard, the keyboard lands on the tune that plays.
        f.window->activateWindow();
        // Keyboard focus needs an active window, so the test waits for activation before pressing
        // a key.
        QVERIFY(QTest::qWaitForWindowActive(f.window));
        choose->setFocus(Qt::TabFocusReason);
        QTest::keyClick(choose, Qt::Key_Space);
        QCOMPARE(checked(), QStringList({"optMuziek2"}));
        // Opening the panel by keyboard moves focus onto the marked option, not only the check
        // mark.
        QCOMPARE(QApplication::focusWidget(), f.child<QWidget>("optMuziek2"));
        f.child<QAbstractButton>("cmdMuziekKeuze")->click();

        // The settings panel too: opened by keyboard, the next key switches its first switch.
        auto *settings = f.child<QAbstractButton>("imgInstellen");
        settings->setFocus(Qt::TabFocusReason);
        QTest::keyClick(settings, Qt::Key_Space);
        QVERIFY(f.child("fraInstellen3")->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.child<QWidget>("chkGeluid"));
    }

    void theMusicIconIsStruckThroughWhileTheMusicIsOff()
    {
        BoardFixture f;
        f.window->resize(1920, 1080);
        auto *icon = f.child<ImageButton>("imgMuziek");
        const int redWhenOn = redPixels(icon->grab().toImage());
        f.window->showMusicOn(false);
        QVERIFY(icon->isCrossedOut());
        QCOMPARE(icon->accessibleDescription(), QStringLiteral("muziek uit"));
        QCOMPARE(icon->accessibleName(), QStringLiteral("MUZIEK : aan / uit"));
        // A stroke as wide as a tenth of the icon, corner to corner.
        QVERIFY(redPixels(icon->grab().toImage()) > redWhenOn + icon->width() * icon->width() / 20);
        f.window->showMusicOn(true);
        // Switching music back on removes every added red pixel and returns the count to exactly
        // its earlier value.
        QCOMPARE(redPixels(icon->grab().toImage()), redWhenOn);
        QCOMPARE(icon->accessibleDescription(), QStringLiteral("muziek aan"));
    }
};

QTEST_MAIN(TestPanelsAtScale)
#include "test_panels_at_scale.moc"
