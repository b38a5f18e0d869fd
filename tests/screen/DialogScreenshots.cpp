// Pictures of the shell's dialogs in German on a real X display, kept as test artefacts.
#include "../support/WindowTest.h"

#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

class DialogScreenshots : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        QFile german(QStringLiteral(SOURCE_DATA "/languages/de/language.ini"));
        ASSERT_TRUE(german.open(QIODevice::ReadOnly));
        home.write(QStringLiteral("language.ini"), german.readAll());
        writeSettings();
        home.write(QStringLiteral("channels.txt"), kChannels);
        transport.setReply("version", "release 1.2.0, 17.12.2005");
        QDir().mkpath(QStringLiteral(TEST_ARTIFACTS));
    }

    // Saves what the screen shows of the dialog; false when it shows nothing.
    static bool save(QDialog& dialog, const char* name)
    {
        if (!QTest::qWaitForWindowExposed(&dialog))
            return false;
        QTest::qWait(300); // painted, not just mapped
        const QImage picture = dialog.screen()->grabWindow(dialog.winId()).toImage();
        const QString file = QStringLiteral(TEST_ARTIFACTS "/") + QLatin1String(name);
        if (picture.isNull() || !picture.save(file))
            return false;
        // A blank picture has one colour all over.
        const QRgb first = picture.pixel(0, 0);
        for (int y = 0; y < picture.height(); y += 4)
            for (int x = 0; x < picture.width(); x += 4)
                if (picture.pixel(x, y) != first)
                    return true;
        return false;
    }
};

TEST_F(DialogScreenshots, Preferences)
{
    open();
    bool saved = false;
    whenDialogShows([&saved](QDialog& dialog) {
        saved = save(dialog, "preferences-de.png");
        dialog.reject();
    });
    action("prefs")->trigger();
    EXPECT_TRUE(saved);
}

TEST_F(DialogScreenshots, About)
{
    open();
    bool saved = false;
    whenDialogShows([this, &saved](QDialog& dialog) {
        auto* text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("oversion"));
        EXPECT_TRUE(settleUntil([text] { return text->toPlainText().contains(QStringLiteral("release")); }));
        saved = save(dialog, "about-de.png");
        dialog.close();
    });
    action("mabout")->trigger();
    EXPECT_TRUE(saved);
}

} // namespace
