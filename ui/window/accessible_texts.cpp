/*
 * Gives the window's controls their accessible names and descriptions from one table keyed by
 * object name. DescribeControls goes through the table, finds each object under the window and
 * sets the translated texts on it. It works on the widgets that exist when it is called, so they
 * must be built and have their object names by then.
 */
#include "ui/window/accessible_texts.h"

#include <QWidget>

#include "ui/text/translated.h"

namespace dotforge::ui {
namespace {

// The texts are kept untranslated, which lets the table be constexpr; they are translated when
// they are applied.
struct ControlText {
    const char* object;
    const char* name;  // null for a button, named by its caption
    const char* description;
};

// Each object string has to equal the name its widget was given, such as "tableView" or
// "glyphInfo" in the table panel, so renaming a widget means changing its row too. The description
// of "sampleZoomed" says twice the size, which holds while that panel's kSampleZoom is 2.
constexpr ControlText kControls[] = {
    {"columnsField", "Columns", "The glyph's width in cells"},
    {"rowsField", "Rows", "The glyph's height in cells"},
    {"clearButton", nullptr, "Makes every cell of the glyph dark"},
    {"reverseButton", nullptr, "Toggles every cell of the glyph"},
    {"editorGrid", "Editor grid",
     "The glyph, one cell per pixel: a click toggles a cell, a drag with the right button "
     "paints, the context menu holds the drawing operations"},
    {"openImageButton", nullptr, "Opens a picture to trace or to turn into pixels"},
    {"pasteImageButton", nullptr, "Takes the picture on the clipboard"},
    {"previewSurface", "Preview", "The picture under a grid of the glyph's cells"},
    {"thumbnailGrid", "Thumbnail", "The glyph at the zoom chosen under it"},
    {"zoomSlider", "Zoom", "The thumbnail's cell size, 1 to 10 pixels"},
    {"pictureArea", "Picture settings and display target",
     "How a picture becomes pixels, and how the glyph is written as bytes"},
    {"fitChoice", "Fit", "How the picture fits the glyph"},
    {"methodChoice", "Pixels", "How the picture's colours become dark and lit cells"},
    {"levelSlider", "Level", "The threshold between dark and lit"},
    {"autoLevelBox", nullptr, "Takes the threshold from the picture"},
    {"invertBox", nullptr, "Swaps dark and lit in the picture's pixels"},
    {"showPixelsBox", nullptr, "Shows the picture's pixels in the preview"},
    {"imageToGlyphButton", nullptr, "Puts the picture's pixels into the glyph"},
    {"targetChoice", "Display", "The display the bytes are for"},
    {"layoutChoice", "Layout", "How the glyph's cells are laid out in bytes"},
    {"bitOrderChoice", "Bit order", "Which bit of a byte holds the first cell"},
    {"partialChoice", "Partial byte", "Where the cells of a byte that is not full go"},
    {"formatChoice", "Format", "How the bytes are written as text"},
    {"arrayNameField", "Array name", "The name of the C array written"},
    {"progmemBox", nullptr, "Puts the array in program memory"},
    {"perLineField", "Bytes per line", "How many bytes a line of the text holds"},
    {"prefixField", "Hex prefix", "Written before every byte, such as 0x"},
    {"glyphToHexButton", nullptr, "Writes the glyph as bytes into the hex text"},
    {"hexToGlyphButton", nullptr, "Reads the hex text into the glyph"},
    {"copyButton", nullptr, "Copies the hex text to the clipboard"},
    {"pasteButton", nullptr, "Puts the clipboard's text into the hex text"},
    {"imageToHexButton", nullptr, "Writes the picture's pixels as bytes into the hex text"},
    {"hexText", "Hex text", "Bytes as text: the glyph written, or bytes to read"},
    {"tableView", "Glyphs", "Every glyph of the table open: the one chosen is edited"},
    {"glyphInfo", "Current glyph", "The code, cell, advance and baseline of the glyph edited"},
    {"sampleField", "Sample text", "A text to set in the font under the glyphs"},
    {"sampleActual", "Sample at full size", "The sample text set in the font"},
    {"sampleZoomed", "Sample zoomed", "The sample text set in the font, twice the size"},
};

}  // namespace

void DescribeControls(QWidget& window) {
    for (const ControlText& control : kControls) {
        // The search goes through all levels below the window and finds hidden widgets too, so the
        // table panel's controls are reached before a table is open. One widget is returned for a
        // name, so names must be unique within the window.
        auto* widget = window.findChild<QWidget*>(QString::fromLatin1(control.object));
        // A row without a widget is passed over, and the rest are still applied.
        if (widget == nullptr) continue;
        // With no accessible name set, Qt gives a button's own text, so its spoken name follows
        // the caption.
        if (control.name != nullptr) widget->setAccessibleName(Translated(control.name));
        widget->setAccessibleDescription(Translated(control.description));
    }
}

}  // namespace dotforge::ui
