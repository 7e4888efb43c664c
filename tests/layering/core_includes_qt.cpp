// Compiled with the core's include paths only: Qt is not among them.
#include <QWidget>
