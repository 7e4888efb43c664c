#pragma once

#include <QFont>

namespace dotforge::ui {

// The window's font: Tahoma with characters 11 pixels high (8 points at 96 dpi). Debian's
// fonts-wine ships a Tahoma-metric font outside fontconfig's folders; it is registered with Qt
// when present, otherwise a sans-serif font of the same pixel size stands in. Characters that the
// font lacks, such as Japanese ones, come from Qt's font fallback.
QFont WindowFont();

}  // namespace dotforge::ui
