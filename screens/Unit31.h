#pragma once

#include "core/forms/Form.h"
#include "core/presentation/ScreenDescription.h"

#include <optional>
#include <string_view>

// The presentations: five slide-show titles on plates, each handed to the desktop's own
// program, and a way back.
class TForm31 final : public platform::Form {
public:
    TForm31();
    static const presentation::ScreenDescription<TForm31>& description();

    void Label6Click();
    void Label1Click();
    void Label2Click();
    void Label3Click();
    void Label28Click();
    void Label4Click();

private:
    void openSlideShow(std::string_view literal);
    void handOver(const QString& path, const std::optional<QString>& program);
};
