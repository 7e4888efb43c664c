#pragma once

#include <QIcon>

namespace dotforge::app {

// The program's icon, from the PNGs drawn for each size (the small ones are simplified drawings,
// so they are not scaled down from the large one).
QIcon ProgramIcon();

}  // namespace dotforge::app
