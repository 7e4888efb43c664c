#pragma once

#include <QString>
#include <string_view>

namespace dotforge::ui {

// One of the window's sentences, or one of the core's, in the language of the window's
// translations (English when there is none).
QString Translated(std::string_view english);

}  // namespace dotforge::ui
