#pragma once

#include <string_view>
#include <vector>

namespace screens {

// A page that a screen opens of its own, relative to the content root: each viewer's
// document, then the lecture theses' opening page and topics, in registry order.
struct TextbookPage {
    std::string_view screen; // "Form17"
    std::string_view caption; // the screen's window caption
    std::string_view document;
    int topic = 0; // the lecture theses' topic caption that opens it, 1 to 11; 0 for none
};

std::vector<TextbookPage> textbookPages();

} // namespace screens
