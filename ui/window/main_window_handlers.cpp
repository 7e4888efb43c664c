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
#include <functional>
#include <optional>

#include "core/error/error.h"
#include "core/font/font_formats.h"
#include "core/guess/glyph_guess.h"
#include "core/guess/table_hints.h"
#include "core/hex/byte_text.h"
#include "core/hex/glyph_to_hex.h"
#include "core/hex/hex_import.h"
#include "ui/document/file_input.h"
#include "ui/document/glyph_commands.h"
#include "ui/document/glyph_document.h"
#include "ui/document/image_conversion.h"
#include "ui/views/grid_metrics.h"
#include "ui/views/grid_view.h"
#include "ui/views/preview_surface.h"
#include "ui/widgets/dimension_field.h"
#include "ui/widgets/dimension_value.h"
#include "ui/widgets/hex_text_area.h"
#include "ui/widgets/picture_settings_panel.h"
#include "ui/widgets/target_panel.h"
#include "ui/window/background_guess.h"
#include "ui/window/busy_cursor.h"
#include "ui/window/error_boundary.h"
#include "ui/window/main_window.h"
#include "ui/window/window_messages.h"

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

// The longest hex text that Glyph -> Hex writes.
constexpr std::size_t kMaxHexTextBytes = std::size_t{64} << 20;
// The readings of a pasted table that the user picks from.
constexpr std::size_t kReadingsShown = 6;

// A list of hex numbers into plane, at its size, in the target's layout.
Status ReadList(const std::string& text, const std::string& prefix, const HexTarget& target,
                GlyphPlane& plane) {
    if (target.layout == TargetInfo(DisplayTarget::Rows).layout)
        return HexToGlyph(text, prefix, plane);
    HexImport list(prefix, HexSyntax{},
                   GlyphBytes(target.layout.layout, plane.width(), plane.height()));
    list.feed(text);
    const Status read = list.finish();
    if (read.ok()) UnpackGlyph(list.bytes(), target.layout, plane);
    return read;
}

// The glyph that Hex -> Glyph reads, with the layout it comes in and whether its size is its own
// (the text's or a reading's) rather than the size fields'.
struct ReadGlyph {
    GlyphPlane plane;
    std::optional<ByteLayout> layout;
    bool ownSize = false;
};

// The readings that guess finds, or nothing when the user stopped it.
using RankReadings = std::function<std::optional<std::vector<GuessCandidate>>(
    std::span<const std::uint8_t> bytes, const GuessOptions& options)>;
using ReadingPick = std::function<std::optional<std::size_t>(
    std::span<const std::uint8_t> bytes, const std::vector<GuessCandidate>& readings)>;

// Source text (a C array, an X bitmap) as the tool reads it. A size and layout that the text
// states are the glyph's. A size without a layout, or no size and more or fewer bytes than the
// current glyph takes (a table, a picture of another size), leaves the choice to pick among the
// readings that guess finds (rank), those that fit what the text says first; none picked, or the
// ranking stopped, is no glyph.
Result<std::optional<ReadGlyph>> ReadSource(const std::string& text, const std::string& prefix,
                                            const HexTarget& target, const GlyphPlane& current,
                                            const RankReadings& rank, const ReadingPick& pick) {
    HexImport source(prefix, HexSyntax{true, {}}, HexImport::kMaxBytes);
    source.feed(text);
    if (const Status read = source.finish(); !read.ok()) return read.error();
    const HexSourceFacts& facts = source.facts();
    const TableHints hints = ReadTableHints(text);
    const int width = facts.width > 0 ? facts.width : hints.width.value_or(0);
    const int height = facts.height > 0 ? facts.height : hints.height.value_or(0);
    ReadGlyph glyph{current, facts.xbm ? std::optional(kXbmLayout) : hints.layout, false};
    glyph.ownSize =
        width > 0 && height > 0 && width <= GlyphPlane::kMaxSide && height <= GlyphPlane::kMaxSide;
    if (glyph.ownSize) glyph.plane = GlyphPlane(width, height);
    const ByteLayout layout = glyph.layout.value_or(target.layout);
    const std::size_t have =
        std::min<std::size_t>((source.bitCount() + 7) / 8, HexImport::kMaxBytes);
    const bool oneGlyph =
        have == GlyphBytes(layout.layout, glyph.plane.width(), glyph.plane.height());
    if (!(glyph.ownSize && glyph.layout) && have > 0 && (glyph.ownSize || !oneGlyph)) {
        const std::span<const std::uint8_t> table(source.bytes().data(), have);
        GuessOptions options;
        options.top = kReadingsShown;
        options.hints = hints;
        const std::optional<std::vector<GuessCandidate>> ranked = rank(table, options);
        if (!ranked) return std::optional<ReadGlyph>();
        const std::vector<GuessCandidate>& readings = *ranked;
        if (!readings.empty()) {
            const std::optional<std::size_t> choice = pick(table, readings);
            if (!choice || *choice >= readings.size()) return std::optional<ReadGlyph>();
            const GuessCandidate& reading = readings[*choice];
            return std::optional(ReadGlyph{GlyphOfTable(table, reading, 0), reading.layout, true});
        }
    }
    UnpackGlyph(source.bytes(), layout, glyph.plane);
    return std::optional(glyph);
}

}  // namespace

void MainWindow::layoutGrids() {
    const GlyphDocument::SizeTexts& texts = document_->sizeTexts();
    const GridMetrics metrics =
        FitGrid(DimensionValue(texts.columns), DimensionValue(texts.rows), editorGrid_->size());
    editorGrid_->setCellSize(metrics.cellSize);
    previewSurface_->setImage(&previewImage());
    previewSurface_->setGrid(document_->columns(), document_->rows());
    previewSurface_->setSurfaceSize(metrics.previewSize);
    previewSurface_->update();
}

void MainWindow::drawPreview() {
    previewSurface_->setImage(&previewImage());
    previewSurface_->setGrid(document_->columns(), document_->rows());
    previewSurface_->setSurfaceSize(
        {document_->columns() * (editorGrid_->cellSize() + 1), previewSurface_->height()});
    previewSurface_->repaint();
}

void MainWindow::openImage() {
    // The file image becomes the image source first, whatever follows: a cancelled dialog too.
    document_->setImageSource(GlyphDocument::ImageSource::File);
    const QString path = chooseImageFile_(this);
    if (path.isEmpty()) return;
    loadImageFile(path);
}

void MainWindow::loadImageFile(const QString& path) {
    std::optional<Result<RasterImage>> read;
    {
        BusyCursor busy;
        read.emplace(ReadPictureFile(path));
    }
    // A file that cannot be read leaves no picture.
    document_->setFileImage(read->ok() ? std::move(read->value()) : RasterImage());
    if (!read->ok()) throw UserError(FileFault(path, read->error()));
    drawPreview();
}

void MainWindow::pasteImage() {
    document_->setImageSource(GlyphDocument::ImageSource::Pasted);
    // Qt offers any picture on the clipboard as an image: PNG, BMP or an X pixmap alike.
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) {
        statusBar()->showMessage(Translated("Paste Image: the clipboard holds no picture"),
                                 kStatusMessageMilliseconds);
        return;
    }
    document_->setPastedImage(OpaqueRasterFrom(image));
    drawPreview();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    ErrorBoundary::run([&] { openDroppedFile(path); });
}

void MainWindow::openDroppedFile(const QString& path) {
    // A font file opens as a table; a picture opens as Open Image opens a chosen one; a text or
    // C file comes into the hex text area as Paste brings the clipboard's text.
    if (const std::optional<FontFormat> format = FontFormatOfName(path.toStdString());
        format && FormatInfo(*format).endingsAreOwn) {
        openFont(path);
        return;
    }
    if (IsPictureFile(path)) {
        document_->setImageSource(GlyphDocument::ImageSource::File);
        loadImageFile(path);
        return;
    }
    const Result<QString> text = ReadTextFile(path);
    if (!text.ok()) throw UserError(FileFault(path, text.error()));
    if (*text != hexText_->text()) hexText_->setText(*text);
}

void MainWindow::changePlane(const QString& name, const GlyphPlane& after) {
    pushEdit(new ChangePlane(*document_, name, document_->plane(), after));
}

void MainWindow::clearGlyph() {
    GlyphPlane cleared = document_->plane();
    cleared.clear();
    changePlane(QStringLiteral("Clear"), cleared);
}

void MainWindow::reverseGlyph() {
    GlyphPlane reversed = document_->plane();
    reversed.reverse();
    changePlane(QStringLiteral("Reverse"), reversed);
}

void MainWindow::dimensionEdited(DimensionField* field) {
    const bool columns = field == columnsField_;
    GlyphDocument::SizeTexts texts = document_->sizeTexts();
    QString& text = columns ? texts.columns : texts.rows;
    // A field that shows the document's size has only followed it (undo, redo).
    if (field->text() == text) return;
    text = field->text();
    // Every new size clears the glyph.
    GlyphPlane plane = document_->plane();
    plane.setDimensions(DimensionValue(texts.columns), DimensionValue(texts.rows));
    plane.clear();
    pushEdit(new ResizeGlyph(*document_, columns ? 0 : 1, field->editSession(),
                             {document_->sizeTexts(), document_->plane()}, {texts, plane}));
}

void MainWindow::showSize() {
    columnsField_->setText(document_->sizeTexts().columns);
    rowsField_->setText(document_->sizeTexts().rows);
    layoutGrids();
    drawPreview();
}

void MainWindow::glyphToHex() {
    const std::string prefix = prefixField_->text().toStdString();
    const HexTarget& target = document_->hexTarget();
    // The prefix field takes any text; one pasted in by mistake (a whole file, say) would make a
    // text of gigabytes, written before every one of up to 131,072 bytes.
    const std::size_t tokens =
        GlyphBytes(target.layout.layout, document_->columns(), document_->rows());
    if (target.format == ByteFormat::List && tokens * (prefix.size() + 3) > kMaxHexTextBytes) {
        Error error;
        error.code = ErrorCode::HexTextTooLong;
        error.value = tokens * (prefix.size() + 3) >> 20;
        error.expected = static_cast<std::uint64_t>(prefixField_->text().size());
        throw UserError(WindowMessage(error));
    }
    hexText_->setText(QString::fromStdString(hexOf(document_->plane(), prefix)));
}

void MainWindow::showCellByte(std::optional<QPoint> cell) {
    if (!cell || cell->x() >= document_->columns() || cell->y() >= document_->rows()) {
        cellByteLabel_->clear();
        return;
    }
    const ByteLayout& layout = document_->hexTarget().layout;
    const BitPosition at =
        CellBit(layout, document_->columns(), document_->rows(), cell->x(), cell->y());
    const std::vector<std::uint8_t> bytes = PackGlyph(document_->plane(), layout);
    cellByteLabel_->setText(
        Translated("%1, %2: byte %3 = 0x%4, bit %5")
            .arg(cell->x())
            .arg(cell->y())
            .arg(at.byte)
            .arg(QString::number(bytes[at.byte], 16).toUpper().rightJustified(2, QLatin1Char('0')))
            .arg(at.bit));
}

std::string MainWindow::hexOf(const GlyphPlane& plane, const std::string& prefix) const {
    const HexTarget& target = document_->hexTarget();
    if (target.isClassic()) return GlyphToHex(plane, prefix);
    return GlyphBytesText(plane, target.textOptions(prefix));
}

void MainWindow::hexToGlyph() {
    const QString text = hexText_->text();
    const std::string bytes = text.toStdString();
    const std::string prefix = prefixField_->text().toStdString();
    const HexTarget& target = document_->hexTarget();
    // A list is read as the window always read it, hex digits four bits each; what is not a list
    // (a C array, an X bitmap) or what the format says is source is read as the tool reads it,
    // C literals whole bytes each.
    Status read;
    ReadGlyph glyph{document_->plane(), std::nullopt, false};
    if (target.format == ByteFormat::List) read = ReadList(bytes, prefix, target, glyph.plane);
    if (target.format != ByteFormat::List || !read.ok()) {
        const Result<std::optional<ReadGlyph>> source = ReadSource(
            bytes, prefix, target, glyph.plane,
            [this](std::span<const std::uint8_t> table, const GuessOptions& options) {
                return GuessWhileWaiting(this, table, options, guessQuiet_);
            },
            [this](std::span<const std::uint8_t> table,
                   const std::vector<GuessCandidate>& readings) {
                return chooseReading_(this, table, readings);
            });
        if (source.ok()) {
            // None taken of the readings offered, or their ranking stopped: everything stays as
            // it was.
            if (!source->has_value()) return;
            glyph = **source;
            read = Status();
        } else if (read.ok()) {
            // Only a text that was no list says why it was not read; a list's error comes first.
            read = source.error();
        }
    }
    if (!read.ok()) {
        // The glyph stays as it was; say why, and show the item in the text.
        const Error& error = read.error();
        const qsizetype at = Utf16Length(std::string_view(bytes).substr(0, error.offset));
        hexText_->selectRange(at, TokenLength(text, at));
        hexText_->setFocus(Qt::OtherFocusReason);
        statusBar()->showMessage(HexItemMessage(error), kStatusMessageMilliseconds);
        return;
    }
    // A message about an earlier import no longer holds.
    statusBar()->clearMessage();
    // Glyph -> Hex writes back in the layout the text came in.
    if (glyph.layout && *glyph.layout != target.layout)
        document_->setHexTarget(target.withLayout(*glyph.layout));
    const GlyphPlane& plane = glyph.plane;
    if (glyph.ownSize &&
        (plane.width() != document_->columns() || plane.height() != document_->rows())) {
        // The size fields show the text's size, in the same step to undo.
        const GlyphDocument::SizeTexts texts{QString::number(plane.width()),
                                             QString::number(plane.height())};
        pushEdit(new ResizeGlyph(*document_, 0, -1, {document_->sizeTexts(), document_->plane()},
                                 {texts, plane}));
        return;
    }
    changePlane(QStringLiteral("Hex -> Glyph"), plane);
}

GlyphPlane MainWindow::sourcePixels() {
    const GlyphDocument::SizeTexts& size = document_->sizeTexts();
    Result<GlyphPlane> pixels =
        oneBits_.glyph(document_->sourceImage(), DimensionValue(size.columns),
                       DimensionValue(size.rows), document_->pictureSettings());
    if (!pixels.ok()) throw UserError(WindowMessage(pixels.error()));
    return std::move(*pixels);
}

const RasterImage& MainWindow::previewImage() {
    const RasterImage& source = document_->sourceImage();
    if (!pictureSettings_->showsPixels() || source.empty()) return source;
    const GlyphDocument::SizeTexts& size = document_->sizeTexts();
    const PixelsKey key{&source, DimensionValue(size.columns), DimensionValue(size.rows),
                        document_->pictureSettings()};
    if (pixelsKey_ && *pixelsKey_ == key) return pixelsImage_;
    pixelsKey_.reset();
    // A picture that cannot be made into pixels (memory) is shown as it is; the conversions
    // report the error.
    const Result<GlyphPlane> made =
        oneBits_.glyph(source, key.columns, key.rows, document_->pictureSettings());
    if (!made.ok()) return source;
    const GlyphPlane& pixels = *made;
    pixelsImage_ = RasterImage(pixels.width(), pixels.height());
    pixels.forEachCell([&](int column, int row) {
        const std::uint8_t level = pixels.isLit(column, row) ? 0 : 255;
        pixelsImage_.setPixel(column, row, {level, level, level});
    });
    pixelsKey_ = key;
    return pixelsImage_;
}

void MainWindow::showPreviewImage() {
    previewSurface_->setImage(&previewImage());
    previewSurface_->update();
}

void MainWindow::imageToHex() {
    std::optional<GlyphPlane> pixels;
    {
        BusyCursor busy;
        pixels.emplace(sourcePixels());
    }
    // Always "0x", whatever the prefix field holds, as B/W Image -> Hex always wrote.
    hexText_->setText(QString::fromStdString(hexOf(*pixels, "0x")));
}

void MainWindow::imageToGlyph() {
    std::optional<GlyphPlane> pixels;
    {
        BusyCursor busy;
        pixels.emplace(sourcePixels());
    }
    changePlane(Translated("Image -> Glyph"), *pixels);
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
