/*
 * Shows the session's open font as a grid of glyphs to choose from, with a line on the current
 * glyph and a typed sample set in the font at two sizes. The session is held const, and what is
 * shown is read from it again whenever it signals a change. Choice runs both ways: the session's
 * shown glyph comes in through setCurrentGlyph, and a moved current index goes out as glyphChosen.
 * Both the glyph line and the sample check that a font is open before reading it, so they can be
 * refreshed at any time and go blank when there is nothing to show.
 */
#include "ui/widgets/table_panel.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>

#include "core/font/font_sample.h"
#include "ui/document/edit_session.h"
#include "ui/document/font_document.h"
#include "ui/text/translated.h"
#include "ui/views/glyph_cell_delegate.h"
#include "ui/views/glyph_table_model.h"

namespace dotforge::ui {
namespace {

// The longest sample text, which keeps its picture small whatever the font.
constexpr int kSampleCharacters = 120;
// The zoomed sample's zoom.
constexpr int kSampleZoom = 2;

// Lit pixels come out white and the rest black.
QPixmap PixmapOf(const GlyphBitmap& bitmap, int zoom) {
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        // Format_RGB32 keeps each pixel as one 32-bit QRgb, which is what lets the line be written
        // through this cast.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x)
            line[x] = bitmap.at(x, y) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    // scaled() picks the nearest pixel by default, so dots keep hard edges: at zoom 2 a 60 x 8
    // bitmap becomes 120 x 16, each dot a 2 x 2 block.
    return QPixmap::fromImage(image.scaled(image.size() * zoom));
}

}  // namespace

TablePanel::TablePanel(const EditSession& session, QWidget* parent)
    : QFrame(parent),
      session_(session),
      font_(&session.font()),
      model_(new GlyphTableModel(session, this)),
      delegate_(new GlyphCellDelegate(this)),
      view_(new GlyphListView(this)),
      glyphInfo_(new QLabel(this)),
      sampleField_(new QLineEdit(this)),
      sampleActual_(new QLabel(this)),
      sampleZoomed_(new QLabel(this)) {
    setObjectName(QStringLiteral("tablePanel"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    view_->setObjectName(QStringLiteral("tableView"));
    view_->setViewMode(QListView::IconMode);
    view_->setFlow(QListView::LeftToRight);
    view_->setWrapping(true);
    view_->setResizeMode(QListView::Adjust);
    view_->setMovement(QListView::Static);
    // The view may now take one item's size for all of them, so the delegate has to give every
    // glyph the same size.
    view_->setUniformItemSizes(true);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setSpacing(1);
    view_->setItemDelegate(delegate_);
    // setModel gives the view a new selection model, and the last connection below listens to that
    // object: this has to come first, and a later setModel would leave the connection on the old
    // one.
    view_->setModel(model_);
    glyphInfo_->setObjectName(QStringLiteral("glyphInfo"));
    glyphInfo_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    sampleField_->setObjectName(QStringLiteral("sampleField"));
    sampleField_->setPlaceholderText(Translated("Sample text"));
    sampleField_->setMaxLength(kSampleCharacters);
    sampleActual_->setObjectName(QStringLiteral("sampleActual"));
    sampleZoomed_->setObjectName(QStringLiteral("sampleZoomed"));
    // A long sample is cut at the panel's edge rather than widening the panel, which would take
    // the room of the window's own regions.
    for (QLabel* sample : {sampleActual_, sampleZoomed_}) {
        sample->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        sample->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(view_, 1);
    layout->addWidget(glyphInfo_);
    layout->addWidget(sampleField_);
    layout->addWidget(sampleActual_);
    layout->addWidget(sampleZoomed_);
    connect(sampleField_, &QLineEdit::textChanged, this, &TablePanel::showSample);
    connect(&session_, &EditSession::glyphsChanged, this, [this](int first, int count) {
        showSample();
        // The sample may use any glyph, so it is redrawn for every change; the glyph line only
        // when the current glyph is in the range. First 10 with count 3 covers 10, 11 and 12.
        if (currentGlyph() >= first && currentGlyph() < first + count) showGlyphInfo();
    });

    // The model starts again first; the glyph shown is selected again when the session says
    // which it is, just after.
    connect(&session_, &EditSession::tableRestarted, this, [this] {
        // The new cell goes to the delegate before the layout, which takes the item sizes from it.
        if (font_->isOpen()) delegate_->setCell({font_->cell().width, font_->cell().height});
        view_->doItemsLayout();
        showSample();
        showGlyphInfo();
    });
    connect(&session_, &EditSession::shownGlyphChanged, this, &TablePanel::setCurrentGlyph);
    // Choosing the glyph shown again asks nothing of the session: it shows it already.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                showGlyphInfo();
                // With no current glyph left the line is cleared, but nothing is reported.
                if (current.isValid()) Q_EMIT glyphChosen(current.row());
            });
}

void TablePanel::setCurrentGlyph(int index) {
    if (index < 0 || index >= model_->rowCount()) return;
    const QModelIndex item = model_->index(index);
    // Leaves a selection of several glyphs alone: with 3 to 7 selected and 7 current, a call with
    // 7 changes nothing. A glyph that is current but was deselected goes on and is selected again.
    if (view_->currentIndex() == item && view_->selectionModel()->isSelected(item)) return;
    // When this moves the current index, the constructor's connection runs as it does for a click:
    // the glyph line is refreshed and glyphChosen goes out.
    view_->selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    view_->scrollTo(item);
}

int TablePanel::currentGlyph() const {
    // An invalid index has row -1, so -1 means that there is no current glyph.
    return view_->currentIndex().row();
}

std::vector<int> TablePanel::selectedGlyphs() const {
    std::vector<int> glyphs;
    for (const QModelIndex& index : view_->selectionModel()->selectedIndexes())
        glyphs.push_back(index.row());
    // The selection model promises no order: 9 selected before 2 still gives 2, 9.
    std::sort(glyphs.begin(), glyphs.end());
    if (glyphs.empty() && currentGlyph() >= 0) glyphs.push_back(currentGlyph());
    return glyphs;
}

void TablePanel::showGlyphInfo() {
    const int index = currentGlyph();
    // The index comes from the view and the glyph from the font, so it is checked against the font
    // before glyph() is asked.
    if (!font_->isOpen() || index < 0 || index >= font_->glyphCount()) {
        glyphInfo_->clear();
        return;
    }
    const QModelIndex item = model_->index(index);
    const TableGlyph& glyph = font_->glyph(index);
    QString info = item.data(GlyphTableModel::kCodeRole).toString();
    if (const QString character = item.data(Qt::DisplayRole).toString(); !character.isEmpty())
        info += QStringLiteral(" ") + character;
    // The baseline shown is the cell's height plus its yOffset: height 16 with yOffset -4 gives
    // 12.
    info += Translated("  ·  %1 x %2, advance %3, baseline %4")
                .arg(font_->cell().width)
                .arg(font_->cell().height)
                .arg(glyph.advance)
                .arg(font_->cell().height + font_->cell().yOffset);
    glyphInfo_->setText(info);
}

void TablePanel::showSample() {
    const QString text = sampleField_->text();
    // Starts as an empty bitmap, so a closed font ends in the same clearing branch as an empty
    // text or a failed rendering.
    Result<GlyphBitmap> sample = GlyphBitmap();
    if (font_->isOpen() && !text.isEmpty()) sample = RenderText(font_->table(), text.toStdString());
    if (text.isEmpty() || !sample.ok() || sample->empty()) {
        sampleActual_->clear();
        sampleZoomed_->clear();
        return;
    }
    sampleActual_->setPixmap(PixmapOf(*sample, 1));
    // The labels' fixed height policy follows their pixmaps, so the view's height changes once the
    // layout has run. The scroll below is queued to come after that, and is dropped if the view is
    // destroyed first.
    sampleZoomed_->setPixmap(PixmapOf(*sample, kSampleZoom));
    // The sample takes room from the view: the current glyph stays in sight.
    QMetaObject::invokeMethod(
        view_, [this] { view_->scrollTo(view_->currentIndex()); }, Qt::QueuedConnection);
}

}  // namespace dotforge::ui
