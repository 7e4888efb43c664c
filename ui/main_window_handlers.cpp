#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextCursor>
#include <QUndoStack>

#include "core/glyph_to_hex.h"
#include "core/hex_to_glyph.h"
#include "core/image_to_hex.h"
#include "core/png_reader.h"
#include "ui/dimension_field.h"
#include "ui/error_boundary.h"
#include "ui/glyph_commands.h"
#include "ui/glyph_model.h"
#include "ui/grid_metrics.h"
#include "ui/grid_view.h"
#include "ui/hex_text_area.h"
#include "ui/image_conversion.h"
#include "ui/main_window.h"
#include "ui/png_message.h"
#include "ui/preview_surface.h"

// The window's handlers: what its buttons, fields and grids do.

namespace dotforge::ui {
namespace {

// The one local file a drag carries, if that is what it carries.
QString DraggedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// How many UTF-16 code units the UTF-8 bytes make, without decoding them into a copy.
qsizetype Utf16Length(std::string_view utf8) {
    qsizetype units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

// The token as written from where a bad item starts: a quoted item to its closing quote, any
// other to the next comma or blank.
qsizetype TokenLength(const QString& text, qsizetype at) {
    qsizetype end = at;
    if (end < text.size() && text[end] == u'"') {
        end = text.indexOf(u'"', end + 1);
        return end < 0 ? text.size() - at : end + 1 - at;
    }
    while (end < text.size() && text[end] != u',' && text[end].unicode() > 0x20) ++end;
    return end - at;
}

// What the status bar says of an item that stopped an import.
QString Described(const HexItemError& error) {
    constexpr qsizetype kShown = 40;
    QString item = QString::fromStdString(error.item);
    const bool cut = error.cut || item.size() > kShown;
    item = u'"' + item.left(kShown) + (cut ? QStringLiteral("...") : QString()) + u'"';
    return QStringLiteral(
               "Hex -> Glyph: item %1, %2, at line %3, column %4, %5; the glyph is "
               "unchanged")
        .arg(error.index + 1)
        .arg(item)
        .arg(error.line)
        .arg(error.column)
        .arg(error.fault == HexItemError::Fault::TooLarge
                 ? QStringLiteral("is too large: items hold values below 2^64")
                 : QStringLiteral("is not a hex number"));
}

// The longest hex text that Glyph -> Hex writes.
constexpr std::size_t kMaxHexTextBytes = std::size_t{64} << 20;

// A busy cursor for as long as it lives.
struct BusyCursor {
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

void MainWindow::layoutGrids() {
    const int columns = columnsField_->value();
    const int rows = rowsField_->value();
    glyph_->setDimensions(columns, rows);
    const GridMetrics metrics = FitGrid(columns, rows, editorGrid_->size());
    editorGrid_->setCellSize(metrics.cellSize);
    previewSurface_->setImage(&imageSource());
    previewSurface_->setGrid(glyph_->columns(), glyph_->rows());
    previewSurface_->setSurfaceSize(metrics.previewSize);
    previewSurface_->update();
}

void MainWindow::drawPreview() {
    previewSurface_->setImage(&imageSource());
    previewSurface_->setGrid(glyph_->columns(), glyph_->rows());
    previewSurface_->setSurfaceSize(
        {glyph_->columns() * (editorGrid_->cellSize() + 1), previewSurface_->height()});
    previewSurface_->repaint();
}

void MainWindow::openImage() {
    // The file image becomes the image source first, whatever follows: a cancelled dialog too.
    isFile_ = true;
    previewSurface_->setImage(&fileImage_);
    const QString path = chooseImageFile_(this);
    if (path.isEmpty()) return;
    loadImageFile(path);
}

void MainWindow::loadImageFile(const QString& path) {
    PngReadResult read;
    {
        BusyCursor busy;
        read = ReadPngFile(QFile::encodeName(path).toStdString());
    }
    fileImage_ = std::move(read.image);
    if (!read.ok()) throw UserError(PngErrorMessage(read.error));
    drawPreview();
}

void MainWindow::pasteImage() {
    isFile_ = false;
    previewSurface_->setImage(&pastedImage_);
    // Qt offers any picture on the clipboard as an image: PNG, BMP or an X pixmap alike.
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) return;
    pastedImage_ = OpaqueRasterFrom(image);
    drawPreview();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    // A dropped file is opened as Open Image opens a chosen one.
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    ErrorBoundary::run([&] {
        isFile_ = true;
        previewSurface_->setImage(&fileImage_);
        loadImageFile(path);
    });
}

void MainWindow::clearGlyph() {
    undoStack_->push(
        new ChangePlane(*glyph_, QStringLiteral("Clear"), [this] { glyph_->clear(); }));
}

void MainWindow::reverseGlyph() {
    undoStack_->push(
        new ChangePlane(*glyph_, QStringLiteral("Reverse"), [this] { glyph_->reverse(); }));
}

void MainWindow::editorPressed(Qt::MouseButton button) {
    // Every left press toggles the current cell, which the press has just moved (or not).
    if (button == Qt::LeftButton)
        undoStack_->push(new ToggleCell(*glyph_, editorGrid_->currentCell()));
}

void MainWindow::dimensionEdited(DimensionField* field) {
    if (showingFieldTexts_) return;
    ResizePlane::Texts after{columnsField_->text(), rowsField_->text()};
    undoStack_->push(new ResizePlane(
        *glyph_, field == columnsField_ ? 0 : 1, field->editSession(), fieldTexts_, after,
        [this] {
            layoutGrids();
            glyph_->clear();
            drawPreview();
        },
        [this](const ResizePlane::Texts& texts) { showFieldTexts(texts); }));
    fieldTexts_ = std::move(after);
}

void MainWindow::showFieldTexts(const ResizePlane::Texts& texts) {
    showingFieldTexts_ = true;
    columnsField_->setText(texts.columns);
    rowsField_->setText(texts.rows);
    showingFieldTexts_ = false;
    fieldTexts_ = texts;
    layoutGrids();
    drawPreview();
}

void MainWindow::glyphToHex() {
    const std::string prefix = prefixField_->text().toStdString();
    // The prefix field takes any text; one pasted in by mistake (a whole file, say) would make a
    // text of gigabytes, written before every one of up to 2,048 bytes.
    const std::size_t tokens = static_cast<std::size_t>(glyph_->rows()) *
                               static_cast<std::size_t>((glyph_->columns() + 7) / 8);
    if (tokens * (prefix.size() + 3) > kMaxHexTextBytes)
        throw UserError(QStringLiteral("The hex text would take %1 MB: the prefix of %2 characters "
                                       "is too long")
                            .arg(tokens * (prefix.size() + 3) >> 20)
                            .arg(prefixField_->text().size()));
    const std::string hex = GlyphToHex(glyph_->plane(), prefix);
    hexText_->setText(QString::fromStdString(hex));
}

void MainWindow::hexToGlyph() {
    const QString text = hexText_->text();
    const std::string bytes = text.toStdString();
    const std::string prefix = prefixField_->text().toStdString();
    GlyphPlane imported = glyph_->plane();
    if (const std::optional<HexItemError> error = HexToGlyph(bytes, prefix, imported)) {
        // The glyph stays as it was; say why, and show the item in the text.
        const qsizetype at = Utf16Length(std::string_view(bytes).substr(0, error->offset));
        hexText_->selectRange(at, TokenLength(text, at));
        hexText_->setFocus(Qt::OtherFocusReason);
        statusBar()->showMessage(Described(*error), kStatusMessageMilliseconds);
        return;
    }
    undoStack_->push(new ChangePlane(*glyph_, QStringLiteral("Hex -> Glyph"),
                                     [this, imported] { glyph_->assign(imported); }));
}

void MainWindow::imageToHex() {
    hexText_->setText(QString::fromStdString(
        ImageToHex(imageSource(), columnsField_->value(), rowsField_->value())));
}

void MainWindow::copyText() {
    QGuiApplication::clipboard()->setText(hexText_->text());
}

void MainWindow::pasteText() {
    // The clipboard's text up to a first NUL, if any; no text at all empties the area.
    QString text = QGuiApplication::clipboard()->text();
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0) text.truncate(nul);
    if (text != hexText_->text()) hexText_->setText(text);
}

}  // namespace dotforge::ui
