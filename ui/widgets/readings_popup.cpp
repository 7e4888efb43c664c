/*
 * Shows guessed readings of a byte table as a list, each row with a picture and a descriptive
 * line, and tells which row was taken. The constructor adds the rows in the order of the readings,
 * so a row number is also an index into that vector, which chosen() relies on. The bytes are
 * needed only during construction, when the pictures are drawn; the popup keeps neither the span
 * nor the vector.
 */
#include "ui/widgets/readings_popup.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>

#include "core/glyph/byte_layout.h"
#include "core/hex/byte_text.h"
#include "ui/text/translated.h"

namespace dotforge::ui {
namespace {

// The first glyphs of the reading side by side, white on black as the editor grid shows them,
// scaled to a height that a list shows well.
QPixmap FirstGlyphs(std::span<const std::uint8_t> bytes, const GuessCandidate& reading) {
    constexpr int kHeight = 48, kWidth = 160, kGap = 2;
    const std::size_t shown = std::min<std::size_t>(reading.glyphs, 4);
    // The largest whole scale whose height fits: 16 rows give 3, and 7 rows give 6, or 42 pixels.
    // The inner max prevents a division by zero; the outer keeps glyphs taller than 48 rows at
    // scale 1, cut off at the bottom.
    const int scale = std::max(1, kHeight / std::max(1, reading.height));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(60, 60, 60));
    QPainter painter(&image);
    int left = 0;
    // Stops early when the width runs out. At scale 3 a 16 x 16 glyph takes 48 + 2 pixels, so four
    // start at 0, 50, 100 and 150, and the last is cut at 160.
    for (std::size_t g = 0; g < shown && left < kWidth; ++g) {
        const GlyphPlane glyph = GlyphOfTable(bytes, reading, g);
        for (int y = 0; y < glyph.height() && y * scale < kHeight; ++y)
            for (int x = 0; x < glyph.width() && left + x * scale < kWidth; ++x)
                painter.fillRect(left + x * scale, y * scale, scale, scale,
                                 glyph.isLit(x, y) ? Qt::white : Qt::black);
        left += glyph.width() * scale + kGap;
    }
    // Painting has to end before the image is converted.
    painter.end();
    return QPixmap::fromImage(image);
}

}  // namespace

QString DescribeReading(const GuessCandidate& reading) {
    QString text =
        QStringLiteral("%1 x %2, %3, %4")
            .arg(reading.width)
            .arg(reading.height)
            .arg(Translated(LayoutName(reading.layout.layout)))
            .arg(Translated(reading.layout.order == BitOrder::Msb ? "msb first" : "lsb first"));
    if (HasPartialBytes(reading.layout.layout, reading.width, reading.height) &&
        reading.layout.layout != Layout::Packed && reading.layout.partial == PartialByte::High)
        text += Translated(", partial bytes high");
    text += reading.glyphs == 1 ? Translated(": 1 glyph")
                                : Translated(": %1 glyphs").arg(reading.glyphs);
    // Sizes that show the same pixels, padding aside: the glyphs are right whichever is taken.
    QStringList same;
    // With 5 x 8 and 6 x 8 in the list, the line ends in " (or 5 x 8, 6 x 8: same pixels)".
    for (const auto& [width, height] : reading.samePixels)
        same << QStringLiteral("%1 x %2").arg(width).arg(height);
    if (!same.isEmpty())
        text += Translated(" (or %1: same pixels)").arg(same.join(QStringLiteral(", ")));
    return text;
}

ReadingsPopup::ReadingsPopup(std::span<const std::uint8_t> bytes,
                             const std::vector<GuessCandidate>& readings, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("readingsPopup"));
    setWindowTitle(Translated("Readings of the pasted bytes"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("readingsList"));
    list_->setIconSize({160, 48});
    list_->setSpacing(2);
    list_->setWordWrap(true);
    for (const GuessCandidate& reading : readings) {
        auto* item = new QListWidgetItem(QIcon(FirstGlyphs(bytes, reading)),
                                         DescribeReading(reading), list_);
        item->setToolTip(
            QString::fromStdString("dotforge-cli hex2glyph " +
                                   ReadBackOptions(reading.layout, reading.width, reading.height)));
    }
    // Preselects the first reading, so that OK takes it at once; in an empty list no row becomes
    // current.
    list_->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(620, 400);
}

std::optional<std::size_t> ReadingsPopup::chosen() const {
    // The row is checked as well as the result, because OK can be pressed on an empty list, where
    // currentRow() is -1 and the cast would make it a huge index.
    if (result() != QDialog::Accepted || list_->currentRow() < 0) return std::nullopt;
    return static_cast<std::size_t>(list_->currentRow());
}

}  // namespace dotforge::ui
