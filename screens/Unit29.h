#pragma once

#include "core/forms/Form.h"
#include "core/presentation/ScreenDescription.h"

#include <string_view>

namespace platform {
class MediaPlayer;
}

// The video lessons: ten clip titles on plates down the left side, each played inside the
// large panel on the right; a pause picture, the player's own play and pause buttons, and
// a way back that also stops the clip. Which clip is open, and how it stands, is the
// player's state alone.
class TForm29 final : public platform::Form {
public:
    TForm29();
    static const presentation::ScreenDescription<TForm29>& description();

    void FormCreate();
    void Label1Click();
    void Label2Click();
    void Label3Click();
    void Label4Click();
    void Label5Click();
    void Label6Click();
    void Label7Click();
    void Label8Click();
    void Label9Click();
    void Label10Click();
    void image2Click();
    void image2DblClick();
    void image3Click();
    void image3MouseMove();

    platform::MediaPlayer& mp1() const;

private:
    void playClip(std::string_view literal);
};
