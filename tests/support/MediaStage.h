#pragma once

// The media-player component on a form of its own, for the tests of the component and of
// the layers under it.

#include "core/desktop/Error.h"
#include "core/forms/Form.h"
#include "core/forms/Panel.h"
#include "media/MediaLayer.h"
#include "player/MediaPlayer.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace testing {

// What the player raised, as the program would catch it: its message, empty if nothing.
inline QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const platform::Error& e) {
        return e.message();
    }
    return {};
}

// The bar's state as "play/pause", each "on" or "off".
inline QString bar(const platform::MediaPlayer& p)
{
    return QStringLiteral("%1/%2").arg(p.isButtonEnabled(platform::MediaPlay) ? "on" : "off",
        p.isButtonEnabled(platform::MediaPause) ? "on" : "off");
}

// A form with a panel to show video in and the player, as a screen lays them out.
struct Stage {
    platform::Form form{QStringLiteral("Stage")};
    platform::Panel* panel;
    platform::MediaPlayer* player;
    Stage()
    {
        form.setBorderStyle(platform::BorderStyle::None);
        form.setClientSize(QSize(500, 400));
        form.setDesignedPosition(QPoint(0, 0));
        panel = &form.add<platform::Panel>(QStringLiteral("pnl1"));
        panel->setBounds(QRect(100, 50, 400, 300));
        player = &form.add<platform::MediaPlayer>(QStringLiteral("mp1"));
        player->setBounds(QRect(10, 10, 57, 30));
    }
    QWidget* video() const { return player->mediaLayer().videoOutput(); }

    // The player back at the component's defaults on `layer`, with `clip` named and not
    // open, showing in the panel.
    Stage& fresh(std::unique_ptr<platform::MediaLayer> layer, const QString& clip)
    {
        platform::MediaPlayer& p = *player;
        p.setMediaLayer(std::move(layer));
        p.setDisplay(panel);
        p.setFileName(clip);
        p.setAutoRewind(true);
        p.setVisibleButtons(platform::AllMediaButtons);
        p.setOpenTimeout(5000);
        p.onNotify = nullptr;
        return *this;
    }
};

// What a suite of the player's tests keeps for all its test functions: the application on
// fakes, a main form, a folder holding an (empty) clip file, and one stage.
struct StageSuite {
    std::unique_ptr<TestApp> t;
    platform::Form* mainForm = nullptr;
    QTemporaryDir dir;
    QString clip; // an existing file, named until a test names its own
    // One stage serves the tests; Stage::fresh() gives it back its defaults.
    std::unique_ptr<Stage> stage;

    // For initTestCase(); false if the clip file could not be made.
    [[nodiscard]] bool setUpSuite()
    {
        t = std::make_unique<TestApp>();
        mainForm = new platform::Form(QStringLiteral("Main"));
        clip = dir.filePath(QStringLiteral("clip.avi"));
        QFile f(clip);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        stage = std::make_unique<Stage>();
        return true;
    }
    // For cleanupTestCase().
    void tearDownSuite()
    {
        stage.reset();
        delete mainForm;
        mainForm = nullptr;
        t.reset();
    }
};

} // namespace testing
