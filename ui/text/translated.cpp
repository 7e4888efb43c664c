#include "ui/text/translated.h"

#include <QCoreApplication>
#include <string>

namespace dotforge::ui {

// The translations' context for every sentence the window shows.
constexpr char kContext[] = "dotforge";

QString Translated(std::string_view english) {
    const std::string source(english);
    return QCoreApplication::translate(kContext, source.c_str());
}

}  // namespace dotforge::ui
